/*
 * Reads and writes go through text(), which finds the Text on the same object and keeps a
 * reference to it.
 */
#include "game/ui/ui_text_base.h"

#include "platform/core/log.h"

namespace Game {

Engine::UI::Text* UITextBase::text() {
    if (Engine::UI::Text* t = _text.Get()) return t;
    Engine::UI::Text* found = gameObject().GetComponent<Engine::UI::Text>();
    // A miss is stored as null, so the next call searches again and finds a Text added later.
    _text = found;
    if (!found && !_reportedMissing) {
        _reportedMissing = true;
        Platform::Log::Warning(TypeName() + " on " + gameObject().Path() + " has no Text to write into");
    }
    return found;
}

std::string UITextBase::currentText() {
    Engine::UI::Text* t = text();
    return t ? t->text() : std::string();
}

void UITextBase::SetText(std::string value) {
    if (Engine::UI::Text* t = text()) t->setText(std::move(value));
}

}  // namespace Game
