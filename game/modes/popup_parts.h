#pragma once
// Building blocks of the game's own popups (rating, free coins): the card with its shadow and
// lavender header band, outlined labels bound to a localisation key, and the large two-tone
// buttons, in the popup skin of the framework. Main thread only.
#include <string>

#include "engine/core/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace Game::PopupParts {

inline constexpr float HEADER_HEIGHT = 190;
inline constexpr float BUTTON_WIDTH = 360;
inline constexpr float BUTTON_HEIGHT = 150;

// Tints of a button face that is itself tinted (pressed darker, never greyed when disabled).
Engine::UI::ColorBlock ButtonColors();
// A bold, wrapping, best-fit text showing `key` of the localisation tables (empty: no key).
Engine::UI::Text& Label(Engine::UI::UINode node, const std::string& key, float size, Engine::Color colour, bool outlined);
// A button at the bottom of `parent`, centred at `x`, with a darker rim and a `key` label.
Engine::UI::Button& LargeButton(Engine::UI::UINode parent, const std::string& name, const std::string& key,
                                Engine::Color tint, float x);
// The popup's panel "Panel" (width x height, centred) with Shadow, Card, Header and the title
// TxtTitle reading `titleKey`; answers the panel.
Engine::UI::UINode Panel(Engine::UI::UINode popup, float width, float height, const std::string& titleKey);

}  // namespace Game::PopupParts
