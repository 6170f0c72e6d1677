/*
 * Turns one catalogue item into a pressable list cell. The setters and UpdateUnlock record flags,
 * and Apply pushes them onto the mark and badge objects. The picture has a separate life:
 * CreatePicture runs on enabling or on a Bind while active, ReleasePicture on disabling. A press
 * does not change the selection here; it posts a request on ChoiceBus, and the marks follow when
 * the item list calls SetSelected.
 */
#include "game/wardrobe/costume_choice_item.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/ui_node.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/core/game_state_manager.h"
#include "game/progression/ads_helper.h"
#include "game/rig/costume_pictures.h"
#include "game/ui/widget_skin.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_item_equip.h"
#include "platform/device/vibration.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Game {

bool IsNeverEmptySlot(CostumeType type) {
    switch (type) {
        case CostumeType::BodyColor:
        case CostumeType::Cheekbone:
        case CostumeType::Mouth:
        case CostumeType::Hair:
        case CostumeType::Eyes: return true;
        default: return false;
    }
}

// A holder of 200 by 150 canvas units under a canvas scale of 1.5 gives 300 pixels.
float PictureDrawnPixels(const Engine::UI::RectTransform& holder) {
    const Engine::UI::Canvas* canvas = holder.rootCanvas();
    if (!canvas) return 0;
    const Engine::Vec2 size = holder.rect().size();
    return std::max(size.x, size.y) * canvas->scale();
}

void CostumeChoiceItem::setParts(const Parts& p) {
    _root = p.root;
    _objBGNormal = p.bgNormal;
    _objBGSelected = p.bgSelected;
    _objSelected = p.selected;
    _objRecommend = p.recommend;
    _objUnlockAd = p.unlockAd;
    _objUnlockCoin = p.unlockCoin;
    _txtCoin = p.coinText;
    _objRender = p.render;
}

void CostumeChoiceItem::Awake() {
    if (auto* b = gameObject().GetComponent<Engine::UI::Button>())
        Hold(b->onClick.Connect(Engine::Delegate<>::From<&CostumeChoiceItem::Btn_OnClick>(*this)));
    Apply();
}

void CostumeChoiceItem::OnEnable() { CreatePicture(); }

void CostumeChoiceItem::OnDisable() { ReleasePicture(); }

void CostumeChoiceItem::Bind(const Costume* costume, bool selected) {
    _costume = costume;
    _selected = selected;
    // Entries are reused for other items, so a recommend mark left by the previous item must not
    // carry over.
    _recommend = false;
    // An inactive entry makes no picture here; OnEnable makes it later. The item list relies on
    // this by binding first and activating afterwards.
    if (gameObject().activeInHierarchy()) CreatePicture();
    UpdateUnlock();
}

CostumePrice CostumeChoiceItem::costumePrice() const {
    if (!_costume) return CostumePrice::free();
    const CostumePrice price = _costume->price();
    // Only the offer changes, not the saved price: in the wardrobe a locked coin item therefore
    // gets the advert badge from UpdateUnlock and no coin text.
    if (GameStateManager::isWardrobe() && price.type() == CostumePrice::Type::Coin) return CostumePrice::reward();
    return price;
}

void CostumeChoiceItem::UpdateUnlock() {
    if (!_costume || _costume->isUnlocked()) {
        _badgeAd = _badgeCoin = false;
    } else {
        const CostumePrice price = costumePrice();
        _badgeAd = price.type() == CostumePrice::Type::Reward;
        _badgeCoin = price.type() == CostumePrice::Type::Coin;
        if (Engine::UI::Text* t = _txtCoin.Get(); t && _badgeCoin) t->setText(std::to_string(price.value()));
    }
    Apply();
}

void CostumeChoiceItem::SetSelected(bool selected) {
    _selected = selected;
    Apply();
}

void CostumeChoiceItem::SetRecommend(bool on) {
    _recommend = on;
    Apply();
}

void CostumeChoiceItem::SetInteractable(bool on) {
    if (auto* b = gameObject().GetComponent<Engine::UI::Button>()) b->setInteractable(on);
}

void CostumeChoiceItem::Apply() {
    auto set = [this](const Engine::Ref<Engine::GameObject>& ref, bool on) {
        // Objects already in the wanted state are left alone, so calling Apply again after a
        // single flag change switches only what differs.
        if (Engine::GameObject* go = ref.Get(); go && go->activeSelf() != on) go->SetActive(on);
    };
    set(_objBGNormal, !_selected);
    set(_objBGSelected, _selected);
    set(_objSelected, _selected);
    set(_objRecommend, _recommend);
    set(_objUnlockAd, _badgeAd);
    set(_objUnlockCoin, _badgeCoin);
    set(_objRender, _costume != nullptr);
}

void CostumeChoiceItem::CreatePicture() {
    // Bind and OnEnable can both ask for the same item's picture; the second request ends here. If
    // the picture object has gone or shows another item, the work goes on.
    if (_costumeObj && _pictureOf == _costume) return;
    if (!CostumeExtensions::IsValid(_costume)) return ReleasePicture();
    Engine::GameObject* root = _root.Get();
    if (!root) return;
    // An entry moved to another item keeps its picture object and shows the new picture in it.
    Engine::GameObject* existing = _costumeObj.Get();
    Engine::UI::UINode picture = existing ? Engine::UI::UINode(*existing) : Engine::UI::UINode::Create(*root, "Picture");
    // A reused picture may still have the inset of a swatch disc, so it is stretched again before
    // its rect is measured. Measuring first would choose the picture set from the smaller size.
    picture.Stretch();
    std::optional<Engine::Sprite> sprite =
        _pictures ? _pictures->ItemPicture(_costume->skin(), PictureDrawnPixels(picture.rect())) : std::nullopt;
    Engine::UI::Image* image = picture.Get<Engine::UI::Image>();
    if (!image) image = &picture.AddImage();
    if (sprite) {
        image->setSprite(*sprite);
        // Clears the tint a swatch may have left on the reused image, which would otherwise colour
        // the sprite.
        image->setColor(Engine::Color::White());
        image->setPreserveAspect(true);
    } else {
        // No picture: the item's swatch colour on a soft disc.
        picture.Stretch(30, 30, 30, 30);
        image->setSprite(WidgetSkin::Circle());
        image->setColor(_costume->color());
        image->setPreserveAspect(false);
    }
    image->setRaycastTarget(false);
    _costumeObj = &picture.go();
    _pictureOf = _costume;
}

void CostumeChoiceItem::ReleasePicture() {
    Engine::GameObject* picture = _costumeObj.Get();
    // Both fields are reset before the null check, so the next CreatePicture starts afresh even if
    // the object was already destroyed.
    _costumeObj = {};
    _pictureOf = nullptr;
    if (!picture) return;
    // The sprite goes now, not with the object at the end of the frame: its page may be freed
    // before the next tab's pages are read.
    if (auto* image = picture->GetComponent<Engine::UI::Image>()) image->setSprite({});
    Engine::Destroy(*picture);
}

void CostumeChoiceItem::Btn_OnClick() {
    if (!_costume) return;
    Platform::Vibration::VibrateMedium();
    // An advert is considered only when an owned item is about to be put on, not for taking one
    // off or for pressing a locked one.
    if (_costume->isUnlocked() && !_selected && AdsHelper::IsInterstitialDue()) {
        if (Zintra::Sdk::RemoteConfig::CONFIG().costumeChoiceItemPopup()) {
            if (auto* popup = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceItemEquip>(EQUIP_POPUP)) {
                popup->Construct(_costume, _pictures);
                // The advert waits until the pop-up closes, but the choice does not: the record at
                // the end of this method is posted in the same call.
                popup->onClosed.AddListener(popup, "inter", [] { AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Button_Item); });
            }
        } else {
            AdsHelper::ShowInterstitial(AdsInterPlacement::Costume_Choice_Button_Item);
        }
    }
    // This check comes after the vibration, so a press that changes nothing is still felt.
    if (_selected && IsNeverEmptySlot(_costume->type())) return;
    // _selected is still the old state here. It changes only when the list answers a confirm or
    // unconfirm record, so a request that is not confirmed leaves the marks as they were.
    ChoiceBus::Post(EventCostumeChoiceItem(_costume, !_selected));
}

void CostumeChoiceItem::WriteState(nlohmann::json& out) const {
    out["skin"] = _costume ? _costume->skin() : "";
    out["selected"] = _selected;
    out["badge"] = _badgeAd ? "ad" : _badgeCoin ? "coin" : "";
}

}  // namespace Game
