#pragma once
// Base of the game's text components: the Engine::UI::Text on the same object, looked up the
// first time it is needed (so a builder may add the Text after this component). Without a Text
// the writes do nothing, with one log line per component. Main thread only.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "framework/singletons/cached_component.h"

namespace Game {

class UITextBase : public Zintra::Framework::CachedComponent {
public:
    UITextBase() = default;
    // A copy finds the Text of its own object.
    UITextBase(const UITextBase& other) : Zintra::Framework::CachedComponent(other) {}

    // The Text on this object; nullptr when there is none.
    Engine::UI::Text* text();
    // The shown text ("" without a Text).
    std::string currentText();
    // Writes `value` into the Text.
    void SetText(std::string value);

private:
    Engine::Ref<Engine::UI::Text> _text;
    bool _reportedMissing = false;
};

}  // namespace Game
