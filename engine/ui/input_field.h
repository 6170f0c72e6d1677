#pragma once
// A one-line text input. A press on it focuses it (it becomes the selected object); while
// focused it takes Input::textInput() each frame (control characters dropped, cut to
// characterLimit code points when that is above 0) and the editing keys Backspace, Delete,
// Left, Right, Home and End; a caret blinks at the insertion point. Enter, or a press anywhere
// that is not this field (focus loss), ends the edit: onEndEdit(text) fires and the field
// loses focus. onValueChanged(text) fires for every change of the text.
//
// Children it uses: the Text that shows the text (textComponent) and an optional placeholder
// graphic shown while the text is empty. The caret is an Image named "Caret" made under the
// text component when missing. Opening an on-screen keyboard on phones is the platform's
// business (SDL text input is always on on desktops). Main thread only.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace Engine::UI {

class InputField final : public Selectable, public ISelectHandler, public IDeselectHandler {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In code points; 0 = no limit.
    int characterLimit() const { return _limit; }
    void setCharacterLimit(int limit);

    Text* textComponent() const { return _textComponent.Get(); }
    void setTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void setPlaceholder(Graphic* g);
    Color caretColor() const { return _caretColor; }
    void setCaretColor(Color c) { _caretColor = c; }
    float caretWidth() const { return _caretWidth; }
    void setCaretWidth(float units) { _caretWidth = units; }
    // Blinks per second; 0 = always shown.
    float caretBlinkRate() const { return _blinkRate; }
    void setCaretBlinkRate(float r) { _blinkRate = r; }

    bool isFocused() const { return _focused; }
    // Insertion point in code points from the start.
    int caretPosition() const;
    void setCaretPosition(int codePoints);
    void ActivateInputField();
    // Ends the edit (onEndEdit) and drops the focus.
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    // query: "text", "focused", "caret", plus the Selectable's keys.
    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Apply(std::string text, bool notify);
    void Insert(std::string_view utf8);
    void EnsureCaret();
    void UpdateVisuals();

    std::string _text;
    size_t _caret = 0;   // byte offset
    int _limit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Image> _caretImage;
    Color _caretColor = Color::FromBytes(70, 40, 90);
    float _caretWidth = 4;
    float _blinkRate = 0.85f;
    double _blinkStart = 0;
    bool _focused = false;
};

}  // namespace Engine::UI
