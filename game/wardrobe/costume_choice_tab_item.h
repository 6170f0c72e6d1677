#pragma once
// One tab of the slot bar: active colour while its slot is listed (EventCostumeChoiceTabItem),
// inactive otherwise. A press lists its slot; then, when an interstitial is due, either the
// recommendation pop-up opens (remote setting costumeChoiceTabPopup) and the interstitial
// Costume_Choice_Button_Tab follows when it closes, or that interstitial is shown at once.
// Subscribes when created, unsubscribes when destroyed. Main thread only.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "game/catalogue/events.h"

namespace Game {

class CostumePictures;

class CostumeChoiceTabItem : public Engine::Component {
public:
    static constexpr Engine::Color s_colorActive = Engine::Color::FromBytes(179, 146, 227, 255);
    static constexpr Engine::Color s_colorDeactive = Engine::Color::FromBytes(214, 209, 227, 255);
    static constexpr const char* RECOMMEND_POPUP = "CostumeChoiceTabRecommend";

    void setImages(Engine::UI::Image* background, Engine::UI::Image* icon) {
        _imgBG = background;
        _imgIcon = icon;
    }
    void Construct(CostumeType type) { _costumeType = type; }
    // What draws the item pictures of the tab's recommendation pop-up (none: plain discs).
    void setPictures(std::shared_ptr<const CostumePictures> pictures) { _pictures = std::move(pictures); }
    CostumeType costumeType() const { return _costumeType; }
    bool isActive() const { return _active; }

    void Btn_OnClick();
    void StaticBus_CostumeChoiceTabItem(const EventCostumeChoiceTabItem& e);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::UI::Image> _imgBG, _imgIcon;
    CostumeType _costumeType = CostumeType::Unset;
    std::shared_ptr<const CostumePictures> _pictures;
    bool _active = false;
};

}  // namespace Game
