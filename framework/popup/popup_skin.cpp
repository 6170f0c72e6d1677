/*
 * Draws the popup sprites the first time one is wanted and hands out copies from one static set.
 * Each accessor goes through Sprites(), which returns the cached set while it still belongs to the
 * current renderer and otherwise redraws all six sprites in one batch. Without a render backend
 * Sprites() yields null, and the accessor turns that into an empty sprite.
 */
#include "framework/popup/popup_skin.h"

#include "engine/render/render_backend.h"
#include "engine/ui/procedural_sprites.h"

namespace Zintra::Framework {

namespace {

using Engine::UI::ProceduralSprites;

struct SkinSprites {
    Engine::Sprite card, button, bar, circle, shadow, star;
};

// The sprites of the current renderer; made again when the renderer changed (tests make one
// per fixture), detected by the textures' own renderer link.
const SkinSprites* Sprites() {
    static SkinSprites s_sprites;
    static Engine::Renderer* s_for = nullptr;
    Engine::RenderBackend* backend = Engine::RenderBackend::Current();
    if (!backend) return nullptr;
    Engine::Renderer& renderer = backend->renderer();
    // A new renderer can land at the old one's address, so the address alone proves nothing; the
    // card's texture must also name this renderer. The card is tested before its texture is read,
    // and it stands for the whole set: if it is empty, the next call draws everything again.
    const bool fresh = s_for == &renderer && s_sprites.card && s_sprites.card.texture->renderer() == &renderer;
    if (fresh) return &s_sprites;
    s_for = &renderer;

    ProceduralSprites::Shape card;
    // Two corners plus 8 units of straight middle for the slices to stretch: 56 * 2 + 8 = 120.
    card.width = card.height = static_cast<int>(PopupSkin::CARD_RADIUS * 2 + 8);
    card.radius = PopupSkin::CARD_RADIUS;
    card.softness = 1.5f;

    ProceduralSprites::Shape button;
    button.width = button.height = static_cast<int>(PopupSkin::BUTTON_RADIUS * 2 + 8);
    button.radius = PopupSkin::BUTTON_RADIUS;
    button.borderWidth = 5;
    button.border = Engine::Color(0.80f, 0.80f, 0.80f, 1);
    button.softness = 1.5f;

    ProceduralSprites::Shape bar;
    bar.width = 24;
    bar.height = 24;
    // Half of the 24-unit side, so the ends are full half circles.
    bar.radius = 12;

    // The blur needs room outside the corners on both sides: (56 + 36) * 2 + 8 = 192.
    const int shadowSize = static_cast<int>((PopupSkin::CARD_RADIUS + PopupSkin::SHADOW_BLUR) * 2 + 8);
    // Drawn at once on worker threads, then uploaded.
    std::vector<ProceduralSprites::Job> jobs{
        ProceduralSprites::RoundedRectJob(card, "popup.card", &s_sprites.card),
        ProceduralSprites::RoundedRectJob(button, "popup.button", &s_sprites.button),
        ProceduralSprites::RoundedRectJob(bar, "popup.bar", &s_sprites.bar),
        ProceduralSprites::CircleJob(128, Engine::Color::White(), 0, Engine::Color::White(), "popup.circle", &s_sprites.circle),
        ProceduralSprites::SoftShadowJob(shadowSize, shadowSize, PopupSkin::CARD_RADIUS, PopupSkin::SHADOW_BLUR,
                                         Engine::Color::White(), "popup.shadow", &s_sprites.shadow),
        ProceduralSprites::StarJob(96, 5, 0.45f, Engine::Color::White(), "popup.star", &s_sprites.star),
    };
    // The jobs hold pointers into the static set, so the results land there directly.
    ProceduralSprites::MakeAll(renderer, jobs);
    return &s_sprites;
}

}  // namespace

Engine::Sprite PopupSkin::Card() {
    const SkinSprites* s = Sprites();
    return s ? s->card : Engine::Sprite{};
}

Engine::Sprite PopupSkin::Button() {
    const SkinSprites* s = Sprites();
    return s ? s->button : Engine::Sprite{};
}

Engine::Sprite PopupSkin::Bar() {
    const SkinSprites* s = Sprites();
    return s ? s->bar : Engine::Sprite{};
}

Engine::Sprite PopupSkin::Circle() {
    const SkinSprites* s = Sprites();
    return s ? s->circle : Engine::Sprite{};
}

Engine::Sprite PopupSkin::Shadow() {
    const SkinSprites* s = Sprites();
    return s ? s->shadow : Engine::Sprite{};
}

}  // namespace Zintra::Framework

namespace Zintra::Framework {

Engine::Sprite PopupSkin::Star() {
    const SkinSprites* s = Sprites();
    return s ? s->star : Engine::Sprite{};
}

}  // namespace Zintra::Framework
