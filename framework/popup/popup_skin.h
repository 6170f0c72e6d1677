#pragma once
// The look of the framework's default popups: the palette of the art brief and procedural
// sprites (rounded card, header band, button, circle, soft shadow), drawn once per renderer.
//
// Sprites are white (or grey-rimmed white) and tinted by the image colour, so one button
// sprite serves the pink and the lilac buttons, and its rim comes out a darker shade of the
// tint. Without a renderer (NullBackend) every sprite is empty and images draw as plain
// rectangles. Main thread only.
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Zintra::Framework {

struct PopupPalette {
    static constexpr Engine::Color HEADER = Engine::Color::FromBytes(179, 146, 227);      // lavender (active tab)
    static constexpr Engine::Color BACKGROUND = Engine::Color::FromBytes(244, 238, 252);  // soft lilac
    static constexpr Engine::Color PRIMARY = Engine::Color::FromBytes(255, 128, 170);     // warm pink
    static constexpr Engine::Color SECONDARY = Engine::Color::FromBytes(196, 174, 238);   // lilac
    static constexpr Engine::Color TEXT = Engine::Color::FromBytes(70, 40, 90);           // deep plum
    static constexpr Engine::Color OUTLINE = Engine::Color::FromBytes(70, 40, 90);
    static constexpr Engine::Color DIM = Engine::Color::FromBytes(46, 26, 64, 153);       // plum at 60 %
    static constexpr Engine::Color SHADOW = Engine::Color::FromBytes(70, 40, 90, 90);
};

class PopupSkin {
public:
    static constexpr float CARD_RADIUS = 56;     // canvas units
    static constexpr float BUTTON_RADIUS = 44;
    static constexpr float SHADOW_BLUR = 36;

    static Engine::Sprite Card();      // white rounded rectangle, 9-sliced
    static Engine::Sprite Button();    // white with a grey rim, 9-sliced
    static Engine::Sprite Bar();       // small pill for the close cross
    static Engine::Sprite Circle();    // white disc
    static Engine::Sprite Shadow();    // soft shadow (tint it), 9-sliced
    static Engine::Sprite Star();      // five-pointed star
};

}  // namespace Zintra::Framework
