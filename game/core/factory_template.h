#pragma once
// The named object templates (Engine::Template builders) shared by many screens: a
// configuration asset, assets/config/FactoryTemplate.json, read on first use and kept for the run.
//
//   { "_uiNotificationText": "UINotificationText", "_debugPopup": "DebugPopup" }
//
// Empty names without the asset (logged once). Main thread only.
#include <string>

#include "framework/singletons/asset_singleton.h"

namespace Game {

class FactoryTemplate : public Zintra::Framework::AssetSingleton<FactoryTemplate> {
public:
    static const FactoryTemplate& Get();

    // The short floating notification text.
    static const std::string& uiNotificationText() { return Get()._uiNotificationText; }
    // The debug panel's pop-up (not used by the game itself).
    static const std::string& debugPopup() { return Get()._debugPopup; }

    template <class V>
    void Fields(V& v) {
        v("_uiNotificationText", _uiNotificationText);
        v("_debugPopup", _debugPopup);
    }

private:
    std::string _uiNotificationText;
    std::string _debugPopup;
};

}  // namespace Game
