/*
 * Puts the given message into the popup's text component, if one is set.
 */
#include "framework/popup/ui_popup_message.h"

#include "engine/ui/text.h"

namespace Zintra::Framework {

void UIPopupMessage::Construct(std::string msg) {
    if (Engine::UI::Text* t = _txtContent.Get()) t->setText(std::move(msg));
}

}  // namespace Zintra::Framework
