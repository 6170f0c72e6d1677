/*
 * Fills, tints, shows and hides three image layers behind a character. Each Set call prepares its
 * layer's content before showing it, and the matching Unset hides the layer, except that the main
 * one goes back to the default picture if there is one. Pictures are looked up anew on each call,
 * from the given set or else the shared rig's.
 */
#include "game/rig/character_background.h"

#include "engine/core/game_object.h"
#include "game/rig/character_rig.h"

namespace Game {

// The result is borrowed from whoever holds the pictures; use it within the call and do not store
// it.
const CostumePictures* CharacterBackground::Pictures() const {
    if (_pictures) return _pictures.get();
    auto rig = CharacterRig::Shared();
    return rig ? rig->pictures().get() : nullptr;
}

void CharacterBackground::Show(Engine::UI::Image* image, bool visible) {
    if (image) image->gameObject().SetActive(visible);
}

void CharacterBackground::SetBackground(const Costume* item) {
    Engine::UI::Image* main = _imgMain.Get();
    if (!item || !main) return;
    if (item->type() == CostumeType::BackgroundSolid) {
        // The old picture has to go, or the item's colour would only tint it.
        main->setSprite({});
        main->setColor(item->color());
    } else {
        const CostumePictures* pictures = Pictures();
        std::optional<Engine::Sprite> picture = pictures ? pictures->BackgroundPicture(item->skin()) : std::nullopt;
        if (picture) {
            main->setSprite(std::move(*picture));
            // White undoes the tint a solid colour or swatch may have left on this image.
            main->setColor(Engine::Color::White());
        } else {
            // No art for it: its swatch colour still tells the items apart.
            main->setSprite({});
            main->setColor(item->color());
        }
    }
    // An earlier UnsetBackground without a default picture may have hidden the layer.
    Show(main, true);
}

void CharacterBackground::UnsetBackground() {
    Engine::UI::Image* main = _imgMain.Get();
    if (!main) return;
    if (_sprBackgroundDefault) {
        main->setSprite(*_sprBackgroundDefault);
        main->setColor(Engine::Color::White());
        Show(main, true);
    } else {
        Show(main, false);
    }
}

void CharacterBackground::SetBackgroundGradient(const Costume* item) {
    Engine::UI::Image* gradient = _imgGradient.Get();
    if (!item || !gradient) return;
    // Only the tint changes; the gradient's shape is the sprite the image already has.
    gradient->setColor(item->color());
    Show(gradient, true);
}

void CharacterBackground::UnsetBackgroundGradient() { Show(_imgGradient.Get(), false); }

void CharacterBackground::SetBackgroundDecor(const Costume* item) {
    Engine::UI::Image* decor = _imgDecor.Get();
    if (!item || !decor) return;
    const CostumePictures* pictures = Pictures();
    std::optional<Engine::Sprite> picture = pictures ? pictures->BackgroundPicture(item->skin()) : std::nullopt;
    // Without a picture there is nothing to lay over the background.
    if (picture) {
        decor->setSprite(std::move(*picture));
        decor->setColor(Engine::Color::White());
    }
    // When no picture is found the layer keeps its previous sprite, but hidden, so the last
    // decoration does not linger on screen.
    Show(decor, picture.has_value());
}

void CharacterBackground::UnsetBackgroundDecor() { Show(_imgDecor.Get(), false); }

}  // namespace Game
