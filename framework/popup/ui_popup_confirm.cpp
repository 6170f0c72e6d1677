/*
 * Turns a press of either button, or any other way of closing, into one bool that starts as false
 * and reaches the stored callback when the popup object is destroyed.
 */
#include "framework/popup/ui_popup_confirm.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Zintra::Framework {

using Engine::Delegate;

void UIPopupConfirm::Construct(std::string header, std::string content, std::function<void(bool)> onConfirm) {
    if (Engine::UI::Text* t = _txtHeader.Get()) t->setText(std::move(header));
    if (Engine::UI::Text* t = _txtContent.Get()) t->setText(std::move(content));
    _onConfirm = std::move(onConfirm);
}

void UIPopupConfirm::Awake() {
    UIPopupBehaviour::Awake();
    _confirmed = false;
    if (Engine::UI::Button* b = _btnNo.Get()) Hold(b->onClick.Connect(Delegate<>::From<&UIPopupConfirm::BtnNo_OnClick>(*this)));
    if (Engine::UI::Button* b = _btnYes.Get()) Hold(b->onClick.Connect(Delegate<>::From<&UIPopupConfirm::BtnYes_OnClick>(*this)));
    Hold(onClosed.Connect(Delegate<>::From<&UIPopupConfirm::HandleClosed>(*this)));
}

void UIPopupConfirm::BtnNo_OnClick() { ForceClose(); }

void UIPopupConfirm::BtnYes_OnClick() {
    // Only a press that really closes the popup may turn the answer into a yes.
    if (!CanClose()) return;
    // Set before ForceClose, because closing can destroy the popup within that call and
    // HandleClosed then reads the answer.
    _confirmed = true;
    ForceClose();
}

void UIPopupConfirm::HandleClosed() {
    if (!_onConfirm) return;
    // Emptied before the call, so a callback that leads back here finds nothing to run a second
    // time.
    auto callback = std::move(_onConfirm);
    _onConfirm = nullptr;
    callback(_confirmed);
}

}  // namespace Zintra::Framework
