#pragma once
// The game's compile-time constants.
namespace Game {

class Constant {
public:
    // Days of the daily-reward calendar.
    static constexpr int DAILY_REWARD_COUNT = 7;
};

}  // namespace Game
