/*
 * Writes a localised, filled-in text into the Text beside it. Enabling, a language switch and the
 * setters all lead to Refresh, which looks the key up anew and then fills the placeholders. The
 * subscription lasts from OnEnable to OnDisable.
 */
#include "game/ui/localized_text.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "platform/core/log.h"
#include "platform/locale/localization.h"

namespace Game {

// The subscription and the warning flag are left at their defaults: the copy subscribes in its own
// OnEnable, and its callback captures the copy, not the original.
LocalizedText::LocalizedText(const LocalizedText& other)
    : Component(other), _key(other._key), _arguments(other._arguments) {}

void LocalizedText::setKey(std::string key) {
    _key = std::move(key);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::setArguments(std::vector<std::string> arguments) {
    _arguments = std::move(arguments);
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (_key.empty()) return;
    auto* text = GetComponent<Engine::UI::Text>();
    if (!text) {
        if (!_reportedNoText) Platform::Log::Warning("LocalizedText on " + gameObject().Path() + " has no Text to write");
        _reportedNoText = true;
        return;
    }
    text->setText(Platform::FormatText(Platform::Localization::Main().Get(_key), _arguments));
}

void LocalizedText::OnEnable() {
    _localeChanged = Platform::Localization::Main().AddLocaleChanged([this](std::string_view) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() { _localeChanged.Reset(); }

void LocalizedText::WriteState(nlohmann::json& out) const {
    Component::WriteState(out);
    out["localeKey"] = _key;
}

}  // namespace Game
