#pragma once
// The two currencies. The numbers are authored (prices, rewards) and never change.
namespace Game {

enum class ResourceType : int { Coin = 0, Gem = 1 };

}  // namespace Game
