#pragma once
// Save block Game.DataMaster: general flags and timers.
//
// tutorialPK() defaults, when the file never held it, to whether the player has already played
// a battle (DataPlayer::matchCount() > 0), so loading this block may load DataPlayer too.
// The date getters convert from and to the stored ticks on each access; a stored 0 is the year
// 1, so the first daily reward is ready at once. Main thread only.
#include <cstdint>

#include "framework/persistence/z_data_block.h"
#include "game/core/dates.h"

namespace Game {

class DataMaster : public Zintra::Framework::ZDataBlock<DataMaster> {
public:
    template <class T>
    using Value = Zintra::Framework::ZValue<T>;

    // Debug panel toggles.
    static Value<bool>& uiHidden() { return instance()._uiHidden; }
    static Value<bool>& adRewardSkip() { return instance()._adRewardSkip; }
    // No interstitial and no banner adverts; mirrored into the advert layer.
    static Value<bool>& adInterSkip() { return instance()._adInterSkip; }
    // Index of the next reward costume (kept, not read by the game).
    static Value<int>& rewardCostumeIndex() { return instance()._rewardCostumeIndex; }
    // True until the first home start.
    static Value<bool>& gameFirstOpen() { return instance()._gameFirstOpen; }
    // The battle tutorial was shown.
    static Value<bool>& tutorialPK() { return instance()._tutorialPK; }

    // When the last daily reward was claimed.
    static DateTime dailyRewardTime() { return Dates::FromTicks(instance()._dailyRewardTime.value()); }
    static void setDailyRewardTime(DateTime date) { instance()._dailyRewardTime = Dates::ToTicks(date); }
    // Daily rewards claimed so far (never reset).
    static int dailyRewardIndex() { return instance()._dailyRewardIndex; }
    static void setDailyRewardIndex(int index) { instance()._dailyRewardIndex = index; }
    // Start of the shop's free-coin refresh window, and claims made in it.
    static DateTime shopRewardCoinTime() { return Dates::FromTicks(instance()._shopRewardCoinTime.value()); }
    static void setShopRewardCoinTime(DateTime date) { instance()._shopRewardCoinTime = Dates::ToTicks(date); }
    static int shopRewardCoinIndex() { return instance()._shopRewardCoinIndex; }
    static void setShopRewardCoinIndex(int index) { instance()._shopRewardCoinIndex = index; }
    // The rating pop-up was shown once.
    static bool ratingDone() { return instance()._ratingDone; }
    static void setRatingDone(bool done) { instance()._ratingDone = done; }

    template <class V>
    void Fields(V& v) {
        v("_adRewardSkip", _adRewardSkip);
        v("_adInterSkip", _adInterSkip);
        v("_gameFirstOpen", _gameFirstOpen);
        v("_uiHidden", _uiHidden);
        v("_dailyRewardTime", _dailyRewardTime);
        v("_dailyRewardIndex", _dailyRewardIndex);
        v("_rewardCostumeIndex", _rewardCostumeIndex);
        v("_ratingDone", _ratingDone);
        v("_tutorialPK", _tutorialPK);
        v("_shopRewardCoinTime", _shopRewardCoinTime);
        v("_shopRewardCoinIndex", _shopRewardCoinIndex);
    }

protected:
    void Init() override;

private:
    Value<bool> _adRewardSkip{false};
    Value<bool> _adInterSkip{false};
    Value<bool> _gameFirstOpen{true};
    Value<bool> _uiHidden{false};
    Value<int64_t> _dailyRewardTime{0};
    int _dailyRewardIndex = 0;
    Value<int> _rewardCostumeIndex{0};
    bool _ratingDone = false;
    Value<bool> _tutorialPK{false};   // default set in Init
    Value<int64_t> _shopRewardCoinTime{0};
    int _shopRewardCoinIndex = 0;
};

}  // namespace Game
