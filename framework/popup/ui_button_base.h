#pragma once
// Base of the framework's button components and of most game buttons: listens to one
// Engine::UI::Button and calls the virtual Button_OnClick on every click.
//
// The button is the one on this object, else the first one among its children (inactive ones
// included), looked up when the component wakes; the subscription ends with the component.
// Subclasses that override Awake call the base first. Main thread only.
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "framework/singletons/cached_component.h"

namespace Zintra::Framework {

class UIButtonBase : public CachedComponent {
public:
    // Null before waking, or when no button was found.
    Engine::UI::Button* button() const { return _button.Get(); }

protected:
    void Awake() override;
    virtual void Button_OnClick() {}

private:
    Engine::Ref<Engine::UI::Button> _button;
};

}  // namespace Zintra::Framework
