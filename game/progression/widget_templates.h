#pragma once
// Builders of the shared widgets, registered with Engine::Template, in the look of the art brief
// (WidgetSkin):
//
//   "UINotificationText"  the floating message line: a plum pill with white text in the upper
//                          middle of the screen; it never takes a touch
//   "UITop"               the top bar: a white card across the top (140 units) with the home
//                          button (BtnHome, pink) and the back button (BtnBack, lilac, hidden) on
//                          the left, the coin and gem counters (ResourceBarCoin, ResourceBarGem:
//                          pills with their icon and a "+" badge that opens a popup) and the
//                          settings button (BtnSettings) on the right; UITop, UILayoutController
//                          on the root. Each counter also carries a ResourceBarSpread: rewards
//                          of its currency fly into its Icon (economy_templates.h)
//   "VFXTouchEffect"       a lilac ring and a pink sparkle that pop and fade where a touch lands
//   "VFXSelectCostumeEffect"  a burst of gold, pink and teal sparkles
//
// Texts are not part of these templates: the notification line shows what it is given. The
// popups of the "+" badges are named by TopBarOptions (empty: the badge opens nothing yet).
// Calling Register again replaces the templates. Main thread only.
#include <string>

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
    static constexpr const char* TOUCH_EFFECT = "VFXTouchEffect";
    static constexpr const char* SELECT_COSTUME_EFFECT = "VFXSelectCostumeEffect";

    // Registers every template above and the economy's (EconomyTemplates::Register).
    static void Register(TopBarOptions options = {});
    static void RegisterNotificationText(const std::string& name);

    // Builds the top bar into `root` (the template's builder); answers its UITop.
    static UITop& BuildTop(Engine::GameObject& root, const TopBarOptions& options = {});
};

}  // namespace Game
