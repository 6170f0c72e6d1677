#pragma once
// Base of the interactive controls (button, slider, input field): an interactable switch, the
// visual state (normal, highlighted, pressed, disabled) and its transition on a target graphic.
//
// A control takes input only when it is interactable and every CanvasGroup above allows
// interaction (IsInteractable()). Transitions: None, or ColorTint, which cross-fades the target
// graphic's state tint to the state's colour (times colorMultiplier) over fadeDuration seconds
// of real time. The target graphic defaults to the Graphic on the same object.
// Main thread only.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"

namespace Engine::UI {

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;   // seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return _interactable; }
    void setInteractable(bool v);
    // Own switch and the groups above.
    bool IsInteractable() const;

    Transition transition() const { return _transition; }
    void setTransition(Transition t);
    const ColorBlock& colors() const { return _colors; }
    void setColors(const ColorBlock& c);
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g);

    State currentState() const;
    static const char* StateName(State s);

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    // query: "interactable" (effective), "state".
    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void EvaluateAndTransition(bool instant);
    bool isPointerInside() const { return _pointerInside; }
    bool isPointerDown() const { return _pointerDown; }

private:
    bool _interactable = true;
    Transition _transition = Transition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _target;
    bool _pointerInside = false, _pointerDown = false;
    bool _lastInteractable = true;
    State _shown = State::Normal;
};

}  // namespace Engine::UI
