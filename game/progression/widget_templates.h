#pragma once
// Builders of the top bar, registered with Engine::Template, in the look of the art brief
// (WidgetSkin), beside the UI kit's own widgets (ui_templates.h) and the economy's
// (economy_templates.h):
//
//   "UITop"               the top bar: a white card across the top (140 units) with the home
//                          button (BtnHome, pink) and the back button (BtnBack, lilac, hidden) on
//                          the left, the coin and gem counters (ResourceBarCoin, ResourceBarGem:
//                          pills with their icon and a "+" badge that opens a popup) and the
//                          settings button (BtnSettings) on the right; UITop, UILayoutController
//                          on the root. Each counter also carries a ResourceBarSpread: rewards
//                          of its currency fly into its Icon (economy_templates.h)
//
// The popups of the "+" badges are named by TopBarOptions (empty: the badge opens nothing yet).
// Calling Register again replaces the templates. Main thread only.
#include <string>

#include "game/ui/ui_templates.h"

namespace Engine {
class GameObject;
}

namespace Game {

class UITop;

struct TopBarOptions {
    std::string coinPopup;   // template opened by the coin counter's "+" badge
    std::string gemPopup;    // ... and by the gem counter's
};

class WidgetTemplates {
public:
    static constexpr const char* TOP = "UITop";
    static constexpr const char* TOUCH_EFFECT = UITemplates::TOUCH_EFFECT;
    static constexpr const char* SELECT_COSTUME_EFFECT = UITemplates::SELECT_COSTUME_EFFECT;

    // Registers the top bar, the UI kit's templates (UITemplates::Register) and the economy's
    // (EconomyTemplates::Register).
    static void Register(TopBarOptions options = {});

    // Builds the top bar into `root` (the template's builder); answers its UITop.
    static UITop& BuildTop(Engine::GameObject& root, const TopBarOptions& options = {});
};

}  // namespace Game
