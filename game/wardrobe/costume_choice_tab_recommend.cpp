/*
 * Fills the pop-up's places with random items of one slot, each as a picture or, where none can be
 * had, a disc in the item's colour. A place is emptied before it is filled, so Construct may run
 * again on the same pop-up.
 */
#include "game/wardrobe/costume_choice_tab_recommend.h"

#include <optional>

#include "engine/core/list_utils.h"
#include "engine/ui/ui_node.h"
#include "game/catalogue/costume_manager.h"
#include "game/rig/costume_pictures.h"
#include "game/ui/widget_skin.h"
#include "game/wardrobe/costume_choice_item.h"

namespace Game {

void CostumeChoiceTabRecommend::Construct(CostumeType type, const Engine::Sprite& tabPicture,
                                          std::shared_ptr<const CostumePictures> pictures) {
    if (Engine::UI::Image* img = _imgTab.Get()) {
        img->setSprite(tabPicture);
        img->setPreserveAspect(true);
    }
    std::vector<const Costume*> items;
    // Without a live manager the list stays empty and the places are all hidden.
    if (CostumeManager* manager = CostumeManager::instance()) items = manager->GetCostumesByType(type);
    Engine::Shuffle(items);
    for (size_t k = 0; k < _itemRoots.size(); ++k) {
        Engine::GameObject* place = _itemRoots[k].Get();
        if (!place) continue;
        // With two items and three places, k = 2 is not below 2, so the third place is hidden.
        const bool used = k < items.size();
        place->SetActive(used);
        if (!used) continue;
        Engine::DestroyChildren(*place);
        const Costume* c = items[k];
        // The node comes first because its inset rect decides the pixel size asked of ItemPicture.
        Engine::UI::UINode picture = Engine::UI::UINode::Create(*place, "Picture").Stretch(12, 12, 12, 12);
        std::optional<Engine::Sprite> sprite =
            pictures ? pictures->ItemPicture(c->skin(), PictureDrawnPixels(picture.rect())) : std::nullopt;
        if (sprite) picture.AddImage(*sprite).setPreserveAspect(true);
        else picture.AddImage(WidgetSkin::Circle(), c->color());
        picture.Get<Engine::UI::Image>()->setRaycastTarget(false);
    }
}

}  // namespace Game
