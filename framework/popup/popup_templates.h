#pragma once
// The framework's own popup templates, built in code and registered with Engine::Template:
//
//   "PopupConfirm"  UIPopupConfirm: a white rounded card with a lavender header band holding
//                   the title (TxtHeader) and a round close control (BtnClose), the question
//                   (TxtContent) and two large buttons, BtnNo (lilac) and BtnYes (pink)
//   "PopupMessage"  UIPopupMessage: the same card with a star in the header band, the message
//                   (TxtContent), a close control and one large button (BtnOk) that closes it
//
// Both open over a plum dimmer that closes them on a tap, scaling up from 0.3 with OutBack
// while fading in (0.2 s; the dimmer in 0.1 s). The titles and messages are given by the
// caller; the button labels come from `texts`. Calling RegisterDefaults again replaces the two
// templates (after a language change, say). Main thread only.
#include <string>

namespace Zintra::Framework {

struct PopupTemplateTexts {
    std::string yes = "Yes";
    std::string no = "No";
    std::string ok = "OK";
};

class PopupTemplates {
public:
    static void RegisterDefaults(PopupTemplateTexts texts = {});
};

}  // namespace Zintra::Framework
