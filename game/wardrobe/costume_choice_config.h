#pragma once
// The authored data of the costume-choice screen (assets/config/CostumeChoiceConfig.json):
// the tab order, the slots whose tabs only the free wardrobe shows, the slots a battle outfit
// must fill, and the timings of the colour-option panel. Slots are written by name
// ("Earring_R"); an unknown name is skipped with one log line. A missing or malformed asset
// gives the defaults below (logged once). Read-only; main thread only.
#include <string>
#include <vector>

#include "engine/tween/ease.h"
#include "framework/singletons/asset_singleton.h"
#include "game/catalogue/costume_type.h"

namespace Game {

class CostumeChoiceConfig : public Zintra::Framework::AssetSingleton<CostumeChoiceConfig> {
public:
    // The asset, or an object with the defaults.
    static const CostumeChoiceConfig& Get();

    // Tab order (every slot once when not authored).
    std::vector<CostumeType> tabs() const;
    std::vector<CostumeType> wardrobeOnly() const;
    std::vector<CostumeType> pkRequired() const;

    // Colour-option opening animation (seconds).
    float colorBackgroundStartHeight() const { return _colorBackgroundStartHeight; }
    float colorBackgroundDuration() const { return _colorBackgroundDuration; }
    Engine::Ease colorBackgroundEase() const { return _colorBackgroundEase; }
    float colorItemDelay() const { return _colorItemDelay; }
    float colorItemDuration() const { return _colorItemDuration; }
    float colorItemDelayBetween() const { return _colorItemDelayBetween; }
    Engine::Ease colorItemEase() const { return _colorItemEase; }

    // Slot names to slots, unknown names logged (with `what` naming the list) and skipped.
    static std::vector<CostumeType> ToTypes(const std::vector<std::string>& names, const char* what);

    template <class V>
    void Fields(V& v) {
        v("_tabs", _tabs);
        v("_wardrobeOnly", _wardrobeOnly);
        v("_pkRequired", _pkRequired);
        v("_colorBackgroundStartHeight", _colorBackgroundStartHeight);
        v("_colorBackgroundDuration", _colorBackgroundDuration);
        v("_colorBackgroundEase", _colorBackgroundEase);
        v("_colorItemDelay", _colorItemDelay);
        v("_colorItemDuration", _colorItemDuration);
        v("_colorItemDelayBetween", _colorItemDelayBetween);
        v("_colorItemEase", _colorItemEase);
    }

private:
    std::vector<std::string> _tabs;
    std::vector<std::string> _wardrobeOnly{"Background", "BackgroundSolid", "BackgroundGradient", "BackgroundDecor"};
    std::vector<std::string> _pkRequired{"Hair", "Eyes", "Mouth"};
    float _colorBackgroundStartHeight = 0;
    float _colorBackgroundDuration = 0.25f;
    Engine::Ease _colorBackgroundEase = Engine::Ease::OutSine;
    float _colorItemDelay = 0.1f;
    float _colorItemDuration = 0.2f;
    float _colorItemDelayBetween = 0.05f;
    Engine::Ease _colorItemEase = Engine::Ease::OutBack;
};

}  // namespace Game
