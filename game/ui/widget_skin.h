#pragma once
// The look of the game's shared widgets: the palette of the art brief and the sprites of the
// top bar, the notification line, the countdown pill and the touch effects, drawn in code once
// per renderer (cute cartoon icons: flat colours, one highlight, outlines a darker shade of the
// fill, never black).
//
// Tintable sprites (Pill, Card, Circle, RoundButton, Shadow, Sparkle, Ring) are white and take
// the image colour; icons (Coin, Gem, Home, Back, Gear, PlusBadge, Clock) are in full colour
// and are drawn with a white tint. Without a renderer (NullBackend) every sprite is empty and
// images draw as plain rectangles. Main thread only.
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Game {

struct WidgetPalette {
    static constexpr Engine::Color ACTIVE_TAB = Engine::Color::FromBytes(179, 146, 227);
    static constexpr Engine::Color INACTIVE_TAB = Engine::Color::FromBytes(214, 209, 227);
    static constexpr Engine::Color BACKGROUND = Engine::Color::FromBytes(244, 238, 252);
    static constexpr Engine::Color BACKGROUND_LOW = Engine::Color::FromBytes(230, 218, 248);
    static constexpr Engine::Color PANEL = Engine::Color(1, 1, 1, 0.95f);
    static constexpr Engine::Color COUNTER = Engine::Color::FromBytes(241, 235, 252);
    static constexpr Engine::Color PINK = Engine::Color::FromBytes(255, 128, 170);
    static constexpr Engine::Color LILAC = Engine::Color::FromBytes(196, 174, 238);
    static constexpr Engine::Color GOLD = Engine::Color::FromBytes(255, 196, 64);
    static constexpr Engine::Color TEAL = Engine::Color::FromBytes(64, 200, 210);
    static constexpr Engine::Color GREEN = Engine::Color::FromBytes(96, 200, 120);
    static constexpr Engine::Color CORAL = Engine::Color::FromBytes(255, 120, 100);
    static constexpr Engine::Color PLUM = Engine::Color::FromBytes(70, 40, 90);
    static constexpr Engine::Color SOFT_PLUM = Engine::Color::FromBytes(70, 40, 90, 150);
    static constexpr Engine::Color TOAST = Engine::Color::FromBytes(84, 52, 108, 250);
    static constexpr Engine::Color SHADOW = Engine::Color::FromBytes(90, 50, 130, 60);

    // A darker shade of `c` for rims and outlines.
    static constexpr Engine::Color Darker(Engine::Color c, float f = 0.78f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
};

class WidgetSkin {
public:
    static Engine::Sprite Pill();         // white pill with a light rim, 9-sliced
    static Engine::Sprite Card();         // white rounded rectangle, 9-sliced
    static Engine::Sprite Circle();       // white disc
    static Engine::Sprite RoundButton();  // white disc with a grey rim (tint: a darker rim)
    static Engine::Sprite Shadow();       // soft shadow, 9-sliced
    static Engine::Sprite Sparkle();      // four-pointed sparkle
    static Engine::Sprite Ring();         // thin white ring
    static Engine::Sprite Coin();
    static Engine::Sprite Gem();
    static Engine::Sprite Home();
    static Engine::Sprite Back();
    static Engine::Sprite Gear();
    static Engine::Sprite PlusBadge();
    static Engine::Sprite Clock();
};

}  // namespace Game
