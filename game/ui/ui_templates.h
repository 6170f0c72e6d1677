#pragma once
// Builders of the UI kit's own widgets, registered with Engine::Template, in the look of the art
// brief (WidgetSkin):
//
//   "UINotificationText"  the floating message line: a plum pill with white text in the upper
//                          middle of the screen; it never takes a touch
//   "VFXTouchEffect"       a lilac ring and a pink sparkle that pop and fade where a touch lands
//   "VFXSelectCostumeEffect"  a burst of gold, pink and teal sparkles
//
// Texts are not part of these templates: the notification line shows what it is given. Calling
// Register again replaces the templates. Main thread only.
#include <string>

namespace Game {

class UITemplates {
public:
    static constexpr const char* TOUCH_EFFECT = "VFXTouchEffect";
    static constexpr const char* SELECT_COSTUME_EFFECT = "VFXSelectCostumeEffect";

    // Registers every template above.
    static void Register();
    static void RegisterNotificationText(const std::string& name);
};

}  // namespace Game
