#pragma once
// The picture background behind a character, driven by its background items: a main layer
// (a picture item, or a solid colour), a colour gradient over it and a decoration layer on
// top. The layers are UI images of the screen that shows the character; each is hidden while
// its kind of item is not worn.
//
// Pictures come from the item pictures (CostumePictures): a background item shows its full
// background picture, else its list picture; when it has neither, a main-layer item fills it
// with its swatch colour and a decoration is not shown. Layers that were not given are skipped. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/catalogue/costume.h"
#include "game/rig/costume_pictures.h"

namespace Game {

class CharacterBackground : public Engine::Component {
public:
    // ---- authored ----
    void setImgMain(Engine::UI::Image* image) { _imgMain = image; }
    void setImgDecor(Engine::UI::Image* image) { _imgDecor = image; }
    void setImgGradient(Engine::UI::Image* image) { _imgGradient = image; }
    // Shown untinted when no background item is worn; none: the main layer hides.
    void setSprBackgroundDefault(std::optional<Engine::Sprite> sprite) { _sprBackgroundDefault = std::move(sprite); }
    // Where item pictures are looked up (shared with the rig); none: the shared rig's.
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }

    // A Background item: its picture, untinted. A BackgroundSolid item: no picture, filled
    // with the item's colour. Shows the main layer. Null items are ignored.
    void SetBackground(const Costume* item);
    // The default picture untinted, or the main layer hidden when there is none.
    void UnsetBackground();
    // The gradient layer shown, tinted with the item's colour / hidden.
    void SetBackgroundGradient(const Costume* item);
    void UnsetBackgroundGradient();
    // The decoration layer shown with the item's picture / hidden.
    void SetBackgroundDecor(const Costume* item);
    void UnsetBackgroundDecor();

private:
    const CostumePictures* Pictures() const;
    static void Show(Engine::UI::Image* image, bool visible);

    Engine::Ref<Engine::UI::Image> _imgMain, _imgDecor, _imgGradient;
    std::optional<Engine::Sprite> _sprBackgroundDefault;
    std::shared_ptr<const CostumePictures> _pictures;
};

}  // namespace Game
