#pragma once
// Save block Game.DataPlayer: the profile and the fashion-battle record.
//
// rankingPointLast() is not saved: the ranking points before the last change, for the ranking
// animation. Loading sets it to the loaded points; every setRankingPoint first copies the old
// points into it. Note that name() here is the player's name; the block's file name is
// ZDataBlock::name(). Main thread only.
#include <string>

#include "framework/persistence/z_data_block.h"

namespace Game {

class DataPlayer : public Zintra::Framework::ZDataBlock<DataPlayer> {
public:
    static constexpr const char* DEFAULT_NAME = "Player";

    static Zintra::Framework::ZValue<std::string>& name() { return instance()._name; }
    static Zintra::Framework::ZValue<int>& avatarIndex() { return instance()._avatarIndex; }

    static int rankingPoint() { return instance()._rankingPoint; }
    static void setRankingPoint(int points);
    static int rankingPointLast() {
        instance();   // loading sets it
        return s_rankingPointLast;
    }

    static int matchWinCount() { return instance()._matchWinCount; }
    static void setMatchWinCount(int count) { instance()._matchWinCount = count; }
    static int matchLoseCount() { return instance()._matchLoseCount; }
    static void setMatchLoseCount(int count) { instance()._matchLoseCount = count; }
    static int matchLoseStreak() { return instance()._matchLoseStreak; }
    static void setMatchLoseStreak(int count) { instance()._matchLoseStreak = count; }
    // Battles played: wins + losses.
    static int matchCount();

    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_avatarIndex", _avatarIndex);
        v("_rankingPoint", _rankingPoint);
        v("_matchWinCount", _matchWinCount);
        v("_matchLoseCount", _matchLoseCount);
        v("_matchLoseStreak", _matchLoseStreak);
    }

protected:
    void Init() override;

private:
    Zintra::Framework::ZValue<std::string> _name{DEFAULT_NAME};
    Zintra::Framework::ZValue<int> _avatarIndex{0};
    int _rankingPoint = 0;
    int _matchWinCount = 0;
    int _matchLoseCount = 0;
    int _matchLoseStreak = 0;

    static inline int s_rankingPointLast = 0;
};

}  // namespace Game
