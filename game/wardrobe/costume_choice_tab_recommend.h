#pragma once
// The recommendation pop-up of a tab: the tab's picture and the pictures of a few items of its
// slot, drawn at random (a shuffled copy of the slot's list; place k shows item k, places
// beyond the number of items are hidden). Main thread only.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "game/catalogue/costume_type.h"

namespace Game {

class CostumePictures;

class CostumeChoiceTabRecommend final : public Zintra::Framework::UIPopupBehaviour {
public:
    void setImgTab(Engine::UI::Image* image) { _imgTab = image; }
    void setItemRoots(std::vector<Engine::Ref<Engine::GameObject>> roots) { _itemRoots = std::move(roots); }
    const std::vector<Engine::Ref<Engine::GameObject>>& itemRoots() const { return _itemRoots; }

    // Fills the pop-up for `type` with item pictures drawn by `pictures` (none: plain discs in
    // the items' colours); uses the live CostumeManager and Engine::Random.
    void Construct(CostumeType type, const Engine::Sprite& tabPicture, std::shared_ptr<const CostumePictures> pictures = nullptr);

private:
    Engine::Ref<Engine::UI::Image> _imgTab;
    std::vector<Engine::Ref<Engine::GameObject>> _itemRoots;
};

}  // namespace Game
