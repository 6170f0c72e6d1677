/*
 * Keeps the drag flag that filters clicks; it changes before the listeners run, so begin-drag
 * handlers see isDragging() true and end-drag handlers see it false.
 */
#include "game/ui/ui_touch_detector.h"

namespace Game {

void UITouchDetector::OnPointerClick(Engine::UI::PointerEventData& e) {
    if (_isDragging) return;
    eventPointerClick.Invoke(e);
}

void UITouchDetector::OnBeginDrag(Engine::UI::PointerEventData& e) {
    _isDragging = true;
    eventBeginDrag.Invoke(e);
}

void UITouchDetector::OnEndDrag(Engine::UI::PointerEventData& e) {
    _isDragging = false;
    eventEndDrag.Invoke(e);
}

}  // namespace Game
