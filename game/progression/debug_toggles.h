#pragma once
// The debug panel's switches (see DebugToggle) and its battle-record button.
//
//   DebugToggleAdInterSkip   DataMaster::adInterSkip (no interstitial or banner adverts)
//   DebugToggleAdRewardSkip  DataMaster::adRewardSkip (stored only)
//   DebugToggleTutorial      on = the battle tutorial will run: DataMaster::tutorialPK is the
//                            inverse; turning it on reloads the scene so the tutorial runs again
//   DebugToggleUIHidden      DataMaster::uiHidden (stored only)
//   DebugButtonMatchCount    adds loseCount() and winCount() to the saved battle record, then
//                            posts EventPKComplete
// Main thread only.
#include "game/ui/debug_button.h"

namespace Game {

class DebugToggleAdInterSkip final : public DebugToggle {
public:
    bool isOn() const override;

protected:
    void setIsOn(bool on) override;
};

class DebugToggleAdRewardSkip final : public DebugToggle {
public:
    bool isOn() const override;

protected:
    void setIsOn(bool on) override;
};

class DebugToggleTutorial final : public DebugToggle {
public:
    bool isOn() const override;

protected:
    void setIsOn(bool on) override;
};

class DebugToggleUIHidden final : public DebugToggle {
public:
    bool isOn() const override;

protected:
    void setIsOn(bool on) override;
};

class DebugButtonMatchCount final : public DebugButton {
public:
    int loseCount() const { return _loseCount; }
    int winCount() const { return _winCount; }
    void setCounts(int loseCount, int winCount) {
        _loseCount = loseCount;
        _winCount = winCount;
    }

protected:
    void Button_OnClick() override;

private:
    int _loseCount = 0;
    int _winCount = 0;
};

}  // namespace Game
