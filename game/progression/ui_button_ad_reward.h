#pragma once
// Buttons that ask for adverts.
//
// UIButtonAdReward: a press (Click) asks AdsHelper::ShowRewarded for placement() and hands the
// answer to HandleRewarded, which raises eventReward(answer); owners grant their reward only on
// true. When _isSkip() answers true (derived buttons whose reward is free right now) the press
// calls HandleRewarded(true) at once: no advert and no WatchVideo report.
//
// UIButtonAdRewardResource: on a true answer also adds count() coins to the balance and posts
// EventResourceSpreadStart from the button's canvas position, so the coins fly to the top bar.
//
// UIButtonAdInterstitial: a press asks AdsHelper::ShowInterstitial(placement()); the button's
// other effects (closing, navigating) are bound separately and happen whatever the advert does.
//
// Copies (Instantiate) keep the placement and count, not the subscribers. Main thread only.
#include "engine/core/event.h"
#include "framework/popup/ui_button_base.h"
#include "game/progression/ads_placements.h"

namespace Game {

class UIButtonAdReward : public Zintra::Framework::UIButtonBase {
public:
    UIButtonAdReward() = default;
    UIButtonAdReward(const UIButtonAdReward& other);
    UIButtonAdReward& operator=(const UIButtonAdReward&) = delete;

    Engine::Event<bool> eventReward;

    AdsRewardPlacement placement() const { return _placement; }
    void setPlacement(AdsRewardPlacement placement) { _placement = placement; }

    // What a press does; code may call it to press the button at once.
    void Click();


protected:
    void Button_OnClick() override;
    virtual bool _isSkip() const { return false; }
    virtual void HandleRewarded(bool isRewarded);

private:
    AdsRewardPlacement _placement = AdsRewardPlacement::Unset;
};

class UIButtonAdRewardResource : public UIButtonAdReward {
public:
    UIButtonAdRewardResource() = default;
    UIButtonAdRewardResource(const UIButtonAdRewardResource& other) = default;

    // Coins granted by a watched advert.
    int count() const { return _count; }
    void setCount(int count) { _count = count; }

protected:
    void HandleRewarded(bool isRewarded) override;

private:
    int _count = 0;
};

class UIButtonAdInterstitial : public Zintra::Framework::UIButtonBase {
public:
    UIButtonAdInterstitial() = default;
    UIButtonAdInterstitial(const UIButtonAdInterstitial& other)
        : Zintra::Framework::UIButtonBase(other), _placement(other._placement) {}
    UIButtonAdInterstitial& operator=(const UIButtonAdInterstitial&) = delete;

    AdsInterPlacement placement() const { return _placement; }
    void setPlacement(AdsInterPlacement placement) { _placement = placement; }

protected:
    void Button_OnClick() override;

private:
    AdsInterPlacement _placement = AdsInterPlacement::Unset;
};

}  // namespace Game
