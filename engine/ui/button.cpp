/*
 * Sends clicks from the pointer and from code through one active-and-interactable check before
 * onClick is raised; presses raise onPressDown under the same condition.
 */
#include "engine/ui/button.h"

#include <nlohmann/json.hpp>

namespace Engine::UI {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Counted first, so listeners already see the new total.
    ++_clicks;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) onPressDown.Invoke();
}

void Button::WriteState(nlohmann::json& out) const {
    Selectable::WriteState(out);
    out["clicks"] = _clicks;
}

}  // namespace Engine::UI
