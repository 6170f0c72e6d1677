/*
 * Edits one line of UTF-8 text and shows it through a text component, a placeholder and a caret
 * image. Focus normally follows selection: a press selects the object, OnSelect starts editing,
 * and losing the selection ends it. While focused, Update applies typed text and keys. The caret
 * is stored as a byte offset that must stay on a code point boundary, while callers see it in code
 * points. Changes refresh the visuals before listeners are told.
 */
#include "engine/ui/input_field.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine::UI {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character and never start one.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the bytes that start a character: "é" is two bytes but counts once.
size_t CodePointCount(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// In "aé" (3 bytes) going back from 3 passes the continuation byte at 2 and stops at 1; from 0 it
// stays at 0.
size_t PreviousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

// The counterpart: in "aé" it goes from 1 to 3, and never past the end.
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// Keeps at most `limit` code points (0 = all) and drops control characters.
std::string Clean(std::string_view in, int limit) {
    std::string out;
    size_t count = 0;
    for (size_t i = 0; i < in.size();) {
        const auto lead = static_cast<unsigned char>(in[i]);
        // A sequence cut off at the end of the input is shortened to the bytes that are there.
        const size_t len = std::min(SequenceLength(lead), in.size() - i);
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            // Tested only for characters that would be kept, so dropped control characters don't
            // use up the limit.
            if (limit > 0 && count >= static_cast<size_t>(limit)) break;
            out.append(in.substr(i, len));
            ++count;
        }
        i += len;
    }
    return out;
}

}  // namespace

void InputField::setText(std::string text) { Apply(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }

void InputField::Apply(std::string text, bool notify) {
    text = Clean(text, _limit);
    // Compared after cleaning, so text that differs only in dropped or cut characters triggers no
    // event.
    if (text == _text) return;
    _text = std::move(text);
    // The new text may be shorter, or have a character's middle at the old offset; the loop below
    // then steps back to its start.
    _caret = std::min(_caret, _text.size());
    while (_caret > 0 && _caret < _text.size() && IsContinuation(static_cast<unsigned char>(_text[_caret]))) --_caret;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::setCharacterLimit(int limit) {
    _limit = std::max(0, limit);
    // Runs the present text through the new limit; listeners hear of it only if something was cut.
    // A negative limit counts as 0, meaning none.
    Apply(_text, true);
}

void InputField::setTextComponent(Text* text) {
    _textComponent = text;
    if (text) {
        // One line of plain text: tags typed by the player stay as typed.
        text->setWrap(false);
        text->setRichText(false);
    }
    UpdateVisuals();
}

void InputField::setPlaceholder(Graphic* g) {
    _placeholder = g;
    UpdateVisuals();
}

int InputField::caretPosition() const { return static_cast<int>(CodePointCount(std::string_view(_text).substr(0, _caret))); }

void InputField::setCaretPosition(int codePoints) {
    size_t i = 0;
    // Negative positions end up at the start, too large ones at the end.
    for (int n = 0; n < codePoints && i < _text.size(); ++n) i = NextBoundary(_text, i);
    _caret = i;
    _blinkStart = Time::unscaledTimeAsDouble();
    UpdateVisuals();
}

void InputField::ActivateInputField() {
    // Returning when already focused keeps a second press from sending the caret back to the end.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = _text.size();
    _blinkStart = Time::unscaledTimeAsDouble();
    UpdateVisuals();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before the event, so a listener that ends the editing again returns at once and
    // onEndEdit isn't repeated.
    _focused = false;
    UpdateVisuals();
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Update can end the editing without deselecting the object. A press then finds it still
    // selected, so it activates the field directly instead of relying on OnSelect.
    if (EventSystem::currentSelected() == &gameObject()) ActivateInputField();
    else EventSystem::SetSelected(&gameObject());
}

void InputField::OnSelect() { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Insert(std::string_view utf8) {
    const size_t room = _limit > 0 ? static_cast<size_t>(_limit) - std::min(CodePointCount(_text), static_cast<size_t>(_limit)) : 0;
    // A full field must stop here, because Clean reads a limit of 0 as unlimited. With limit 10
    // and 8 characters present, room is 2 and a longer input is cut to two.
    if (_limit > 0 && room == 0) return;
    const std::string piece = Clean(utf8, _limit > 0 ? static_cast<int>(room) : 0);
    if (piece.empty()) return;
    _text.insert(_caret, piece);
    _caret += piece.size();
    _blinkStart = Time::unscaledTimeAsDouble();
    UpdateVisuals();
    onValueChanged.Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Typed text goes in before the keys are handled, so a Backspace in the same frame removes
    // what was just typed. Insert sends its own change event.
    if (!Input::textInput().empty()) Insert(Input::textInput());
    bool edited = false, moved = false;
    if (Input::GetKeyDown(Key::Backspace) && _caret > 0) {
        const size_t from = PreviousBoundary(_text, _caret);
        _text.erase(from, _caret - from);
        _caret = from;
        edited = true;
    }
    if (Input::GetKeyDown(Key::Delete) && _caret < _text.size()) {
        _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
        edited = true;
    }
    if (Input::GetKeyDown(Key::Left)) _caret = PreviousBoundary(_text, _caret), moved = true;
    if (Input::GetKeyDown(Key::Right)) _caret = NextBoundary(_text, _caret), moved = true;
    if (Input::GetKeyDown(Key::Home)) _caret = 0, moved = true;
    if (Input::GetKeyDown(Key::End)) _caret = _text.size(), moved = true;
    if (edited || moved) {
        // Restarting the blink keeps the caret visible right after a key press.
        _blinkStart = Time::unscaledTimeAsDouble();
        UpdateVisuals();
    }
    if (edited) onValueChanged.Invoke(_text);
    if (Input::GetKeyDown(Key::Enter)) {
        DeactivateInputField();
        // Editing has already ended, so a deselection arriving through OnDeselect does nothing
        // more. The check leaves the selection alone if an onEndEdit listener has moved it
        // elsewhere.
        if (EventSystem::currentSelected() == &gameObject()) EventSystem::SetSelected(nullptr);
    }
}

void InputField::Awake() {
    Selectable::Awake();
    EnsureCaret();
    UpdateVisuals();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling a focused field ends the editing like any other way out, including onEndEdit.
    DeactivateInputField();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (_focused) UpdateVisuals();   // the caret blinks
}

// Also called on each visual update, so a text component assigned after Awake still gets its
// caret. An existing child named "Caret" is reused instead of adding a second.
void InputField::EnsureCaret() {
    if (_caretImage) return;
    Text* t = textComponent();
    if (!t) return;
    GameObject* existing = t->gameObject().Find("Caret");
    if (!existing) {
        GameObject& caret = t->gameObject().CreateChild("Caret");
        caret.AddComponent<RectTransform>();
        auto& img = caret.AddComponent<Image>();
        // The caret must not catch presses meant for the field, and stays hidden until there is
        // focus.
        img.setRaycastTarget(false);
        img.setEnabled(false);
        existing = &caret;
    }
    _caretImage = existing->GetComponent<Image>();
}

void InputField::UpdateVisuals() {
    Text* t = textComponent();
    if (t) t->setText(_text);
    if (Graphic* p = _placeholder.Get()) p->setEnabled(_text.empty());
    EnsureCaret();
    Image* caret = _caretImage.Get();
    if (!caret || !t) return;
    bool visible = _focused;
    if (visible && _blinkRate > 0) {
        // At a rate of 2 the period is 0.5 s, with the caret shown for the first 0.25 s. A rate of
        // 0 or less keeps it steady.
        const double period = 1.0 / _blinkRate;
        visible = std::fmod(Time::unscaledTimeAsDouble() - _blinkStart, period) < period / 2;
    }
    caret->setEnabled(visible);
    if (!_focused) return;
    caret->setColor(_caretColor);
    RectTransform* trt = t->rectTransform();
    RectTransform* crt = caret->rectTransform();
    if (!trt || !crt) return;
    const Rect r = trt->rect();
    const TextLayout& layout = t->Layout();
    const float lineHeight = layout.lineHeight > 0 ? layout.lineHeight : t->fontSize() * 1.2f;
    float x = r.x, top = r.y + r.height;
    // Empty text has no line to take a position from, so the alignment is worked out here. In a
    // rect 40 high starting at 0, a caret of 24 centred in it has its top at 20 + 12 = 32.
    if (layout.lines.empty()) {
        if (t->horizontalAlign() == HorizontalAlign::Center) x = r.x + r.width / 2;
        else if (t->horizontalAlign() == HorizontalAlign::Right) x = r.x + r.width;
        if (t->verticalAlign() == VerticalAlign::Middle) top = r.y + r.height / 2 + lineHeight / 2;
        else if (t->verticalAlign() == VerticalAlign::Bottom) top = r.y + lineHeight;
    } else {
        const TextLine& line = layout.lines.front();
        const float start = line.runs.empty() ? line.x : line.runs.front().x;
        const TextStyle style = t->style();
        const FontPtr font = style.font ? style.font : Font::Default(style.bold);
        float width = 0;
        // The text before the caret is measured in font pixels and divided by the scale to get the
        // text's own units.
        if (font && _caret > 0 && layout.scale > 0)
            width = font->MeasureWidth(_text.substr(0, _caret), layout.pixelSize) / layout.scale;
        x = r.x + start + width;
        top = r.y + r.height - line.y;
    }
    const Vec2 centre = r.center();
    // The caret hangs from its top middle, placed relative to the centre of the text's rect. For a
    // rect 200 x 40, the top left corner becomes (-100, 20).
    crt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    crt->setPivot({0.5f, 1});
    crt->setSizeDelta({_caretWidth, lineHeight});
    crt->setAnchoredPosition({x - centre.x, top - centre.y});
}

void InputField::WriteState(nlohmann::json& out) const {
    Selectable::WriteState(out);
    out["text"] = _text;
    out["focused"] = _focused;
    out["caret"] = caretPosition();
}

}  // namespace Engine::UI
