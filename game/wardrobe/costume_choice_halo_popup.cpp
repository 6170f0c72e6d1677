/*
 * Puts one item's picture into a pop-up and keeps the halo turning. Construct clears the picture
 * place before filling it, and falls back to a tinted disc when no sprite is found; Update
 * advances the halo's angle.
 */
#include "game/wardrobe/costume_choice_halo_popup.h"

#include <cmath>
#include <optional>

#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "game/rig/costume_pictures.h"
#include "game/ui/widget_skin.h"
#include "game/wardrobe/costume_choice_item.h"

namespace Game {

void CostumeChoiceHaloPopup::Construct(const Costume* costume, std::shared_ptr<const CostumePictures> pictures) {
    _costume = costume;
    Engine::GameObject* root = _root.Get();
    if (!root || !CostumeExtensions::IsValid(costume)) return;
    Engine::DestroyChildren(*root);
    Engine::UI::UINode picture = Engine::UI::UINode::Create(*root, "Picture").Stretch();
    std::optional<Engine::Sprite> sprite =
        pictures ? pictures->ItemPicture(costume->skin(), PictureDrawnPixels(picture.rect())) : std::nullopt;
    if (sprite) {
        picture.AddImage(*sprite).setPreserveAspect(true);
    } else {
        picture.Stretch(60, 60, 60, 60);
        picture.AddImage(WidgetSkin::Circle(), costume->color());
    }
    picture.Get<Engine::UI::Image>()->setRaycastTarget(false);
}

// With the default 3 seconds a 0.05 s frame adds 6 degrees, so 358 becomes 364 and wraps to 4.
// Keeping the angle below 360 stops the float from growing until small steps are lost.
void CostumeChoiceHaloPopup::Update() {
    UIPopupBehaviour::Update();
    // Turning clockwise, one circle per spin duration.
    _angle = std::fmod(_angle + 360.0f * Engine::Time::unscaledDeltaTime() / _spinDuration, 360.0f);
    if (Engine::GameObject* halo = _halo.Get()) halo->transform().setLocalEulerAngles({0, 0, -_angle});
}

}  // namespace Game
