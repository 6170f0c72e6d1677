#include "sdk/core/splash_logo.h"

#include <cmath>
#include <future>
#include <string>
#include <vector>

#include "engine/render/text_block.h"
#include "engine/render/text_layout.h"
#include "engine/ui/procedural_sprites.h"

namespace Zintra::Sdk {
namespace {

using Engine::Color;

struct Look {
    Color background, badge, rim, word, outline;
    float outlineWidth;
    const char* name;
};

// The palette of the art brief: lilac, warm pink, teal, gold and deep plum.
Look LookOf(BuildType type) {
    switch (type) {
        case BuildType::HYPER:
            return {Color::FromBytes(64, 200, 210), Color::White(), Color::FromBytes(179, 146, 227),
                    Color::FromBytes(70, 40, 90), Color::White(), 0, "hyper"};
        case BuildType::PUBLISH:
            return {Color::FromBytes(70, 40, 90), Color::FromBytes(255, 196, 64), Color::FromBytes(214, 150, 40),
                    Color::FromBytes(70, 40, 90), Color::FromBytes(255, 236, 180), 5, "publish"};
        case BuildType::CASUAL:
        default:
            return {Color::FromBytes(244, 238, 252), Color::FromBytes(255, 128, 170), Color::FromBytes(214, 90, 140),
                    Color::White(), Color::FromBytes(70, 40, 90), 6, "casual"};
    }
}

// Straight-alpha "over" of one RGBA texel onto another.
void Over(uint8_t* dst, Color src) {
    const float sa = src.a;
    const float da = dst[3] / 255.0f;
    const float oa = sa + da * (1 - sa);
    if (oa <= 0) return;
    const float d[3] = {dst[0] / 255.0f, dst[1] / 255.0f, dst[2] / 255.0f};
    const float s[3] = {src.r, src.g, src.b};
    for (int i = 0; i < 3; ++i) dst[i] = Color::ToByte((s[i] * sa + d[i] * da * (1 - sa)) / oa);
    dst[3] = Color::ToByte(oa);
}

}  // namespace

Color SplashLogo::Background(BuildType type) { return LookOf(type).background; }

Engine::Sprite SplashLogo::Make(Engine::Renderer& renderer, BuildType type) {
    const Look look = LookOf(type);
    Engine::UI::ProceduralSprites::Shape badge;
    badge.width = WIDTH;
    badge.height = HEIGHT;
    badge.radius = 96;
    badge.fill = look.badge;
    badge.borderWidth = 12;
    badge.border = look.rim;
    badge.softness = 1.5f;
    // The badge is drawn on a worker thread while the word is laid out (which opens the font).
    auto badgePixels = std::async(std::launch::async, [badge] { return Engine::UI::ProceduralSprites::RoundedRectPixels(badge); });

    Engine::TextStyle style;
    style.size = 150;
    style.bold = true;
    style.color = look.word;
    style.horizontal = Engine::HorizontalAlign::Center;
    style.vertical = Engine::VerticalAlign::Middle;
    style.wrap = false;
    style.richText = false;
    style.outlineWidth = look.outlineWidth;
    style.outlineColor = look.outline;
    const Engine::TextLayout layout = Engine::LayoutText("Zintra", style, {WIDTH, HEIGHT - 16.0f}, 1);
    std::vector<uint8_t> pixels = badgePixels.get();
    if (Engine::TexturePtr word = Engine::RasteriseText(renderer, layout, style)) {
        const int ox = static_cast<int>(std::lround(layout.bounds.x));
        const int oy = static_cast<int>(std::lround(layout.bounds.y)) + 8;
        for (int y = 0; y < word->height(); ++y)
            for (int x = 0; x < word->width(); ++x) {
                const int dx = ox + x, dy = oy + y;
                if (dx < 0 || dy < 0 || dx >= WIDTH || dy >= HEIGHT) continue;
                Over(&pixels[(static_cast<size_t>(dy) * WIDTH + dx) * 4], word->PixelAt(x, y));
            }
    }
    Engine::TexturePtr texture =
        Engine::Texture::FromRGBA(renderer, WIDTH, HEIGHT, pixels, std::string("zintra/logo/") + look.name);
    Engine::Sprite sprite = Engine::Sprite::FromTexture(texture);
    sprite.name = std::string("zintra_logo_") + look.name;
    return sprite;
}

}  // namespace Zintra::Sdk
