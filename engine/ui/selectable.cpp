/*
 * Derives a control's visual state from its flags and tints the target graphic to match. Pointer
 * handlers, setters and lifecycle hooks update the flags and call EvaluateAndTransition, which
 * fades the colour when the state differs from the one last shown. LateUpdate polls the effective
 * interactable value, so a change in a group above is picked up as well.
 */
#include "engine/ui/selectable.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace Engine::UI {

void Selectable::setInteractable(bool v) {
    if (v == _interactable) return;
    _interactable = v;
    // Forgets the press, so switching back on while the pointer is still held does not show
    // Pressed.
    if (!v) _pointerDown = false;
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::setTransition(Transition t) {
    _transition = t;
    // EvaluateAndTransition leaves the graphic alone for None, so the last tint has to be cleared
    // here.
    if (t == Transition::None)
        if (Graphic* g = targetGraphic()) g->CrossFadeColor(Color::White(), 0);
    EvaluateAndTransition(true);
}

void Selectable::setColors(const ColorBlock& c) {
    _colors = c;
    EvaluateAndTransition(true);
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = _target.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::setTargetGraphic(Graphic* g) {
    _target = g;
    EvaluateAndTransition(true);
}

Selectable::State Selectable::currentState() const {
    // The order sets the priority: Disabled beats the pointer states. Pressed needs the pointer
    // inside, so sliding off a held control shows Normal and sliding back shows Pressed again.
    if (!IsInteractable()) return State::Disabled;
    if (_pointerDown && _pointerInside) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

const char* Selectable::StateName(State s) {
    switch (s) {
    case State::Normal: return "normal";
    case State::Highlighted: return "highlighted";
    case State::Pressed: return "pressed";
    case State::Disabled: return "disabled";
    }
    return "normal";
}

void Selectable::EvaluateAndTransition(bool instant) {
    _lastInteractable = IsInteractable();
    const State s = isActiveAndEnabled() ? currentState() : State::Normal;
    const bool changed = s != _shown;
    _shown = s;
    // `instant` forces a new tint even in an unchanged state, which new colours or a new target
    // need.
    if (_transition != Transition::ColorTint || (!changed && !instant)) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    Color c = s == State::Disabled ? _colors.disabled
              : s == State::Pressed ? _colors.pressed
              : s == State::Highlighted ? _colors.highlighted
                                        : _colors.normal;
    // The multiplier scales alpha too: 0.5 with a multiplier of 2 gives 1.
    c = {c.r * _colors.colorMultiplier, c.g * _colors.colorMultiplier, c.b * _colors.colorMultiplier,
         c.a * _colors.colorMultiplier};
    g->CrossFadeColor(c, instant ? 0 : _colors.fadeDuration, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a press cannot outlast its release.
    _pointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() { EvaluateAndTransition(true); }

void Selectable::OnEnable() { EvaluateAndTransition(true); }

void Selectable::OnDisable() {
    // Old pointer flags would otherwise bring the control back highlighted or pressed when it is
    // enabled again.
    _pointerDown = _pointerInside = false;
    EvaluateAndTransition(true);
}

void Selectable::LateUpdate() {
    // Groups above may have changed their interactable switch.
    if (IsInteractable() != _lastInteractable) EvaluateAndTransition(false);
}

void Selectable::WriteState(nlohmann::json& out) const {
    out["interactable"] = IsInteractable();
    out["state"] = StateName(currentState());
}

}  // namespace Engine::UI
