/*
 * Offers the colour variants of a picked item and lets the player unlock and choose one. An item
 * event gives the panel its list, Rebuild decides whether to show, and each option button receives
 * a variant and a pooled picture. A granted press posts a confirm event, and the buttons listen to
 * it to move the selection mark. Variants are compared by address, so events must carry the same
 * Costume objects as the list.
 */
#include "game/wardrobe/costume_choice_color_option.h"

#include <optional>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_manager.h"
#include "framework/popup/ui_popup_helper.h"
#include "game/rig/costume_pictures.h"
#include "game/ui/widget_skin.h"
#include "game/wardrobe/choice_bus.h"
#include "game/wardrobe/costume_choice_config.h"
#include "game/wardrobe/costume_choice_item.h"
#include "game/wardrobe/costume_choice_unlock_preview.h"

namespace Game {

// ---- option button ----

void CostumeChoiceColorOptionItem::Awake() {
    UIButtonAdReward::Awake();
    Hold(Zintra::Framework::Listen<&CostumeChoiceColorOptionItem::StaticBus_CostumeChoiceItemColorConfirm>(*this));
}

void CostumeChoiceColorOptionItem::Construct(const Costume* variant, Engine::GameObject* picture, bool selected) {
    _config = variant;
    if (picture) {
        picture->SetParent(&gameObject());
        picture->SetSiblingIndex(0);
        // Pictures are made 500 units square by the panel, so a scale of 0.2 shows them at 100
        // units within the button.
        picture->transform().setLocalScale({0.2f, 0.2f, 1});
        if (auto* rt = picture->GetComponent<Engine::UI::RectTransform>()) rt->setAnchoredPosition({0, 0});
        picture->SetActive(true);
    }
    SetSelected(selected);
    // A null variant hides the badge, as there is nothing to unlock.
    if (auto* lock = _objNotUnlocked.Get()) lock->SetActive(variant && !variant->isUnlocked());
}

void CostumeChoiceColorOptionItem::SetSelected(bool selected) {
    _selected = selected;
    if (auto* go = _objSelected.Get()) go->SetActive(selected);
}

void CostumeChoiceColorOptionItem::HandleRewarded(bool isRewarded) {
    UIButtonAdReward::HandleRewarded(isRewarded);
    if (!isRewarded || !_config) return;
    if (auto* lock = _objNotUnlocked.Get()) lock->SetActive(false);
    // Owned variants also get here, because _isSkip lets their press pass without an advert. This
    // check keeps the unlock, preview and sound to the first time.
    if (!_config->isUnlocked()) {
        _config->data().Unlock();   // reports UnlockCostume
        if (auto* preview = Zintra::Framework::UIPopupHelper::Create<CostumeChoiceUnlockPreview>(_popupCostumeUnlock))
            preview->Construct(_config, _pictures);
        Zintra::Framework::AudioManager::Play(Zintra::Framework::AudioConfig::Load(_sfxUnlock));
    }
    // Posted for owned and newly unlocked variants alike. This button does not mark itself here;
    // its own listener does so along with the others.
    ChoiceBus::Post(EventCostumeChoiceItemColorConfirm(_config));
}

void CostumeChoiceColorOptionItem::StaticBus_CostumeChoiceItemColorConfirm(const EventCostumeChoiceItemColorConfirm& e) {
    // Options switched off by Rebuild are passed over; Construct sets their mark when they are
    // next used.
    if (gameObject().activeInHierarchy()) SetSelected(e.costumeConfig() == _config);
}

// ---- opening animation ----

void CostumeChoiceColorOptionAnimation::setParts(Engine::UI::RectTransform* background, std::vector<Engine::UI::RectTransform*> items) {
    _rtBackground = background;
    _tfItems.clear();
    for (auto* rt : items) _tfItems.emplace_back(rt);
}

void CostumeChoiceColorOptionAnimation::Play() {
    if (!_sequence.IsActive()) {
        const CostumeChoiceConfig& config = CostumeChoiceConfig::Get();
        _sequence = Engine::Sequence::Create();
        // Keeps the sequence after it has finished, so later calls skip the building and only
        // restart it.
        _sequence.SetAutoKill(false);
        if (Engine::UI::RectTransform* bg = _rtBackground.Get()) {
            const float width = bg->sizeDelta().x;
            // The tween names only its end size, so the starting height must be set first. Both
            // ends use the same width, which leaves only the height moving.
            bg->setSizeDelta({width, config.colorBackgroundStartHeight()});
            _sequence.Insert(0, Engine::UI::TweenSizeDelta(*bg, {width, 330}, config.colorBackgroundDuration())
                                    .SetEase(config.colorBackgroundEase()));
        }
        for (size_t i = 0; i < _tfItems.size(); ++i) {
            Engine::UI::RectTransform* rt = _tfItems[i].Get();
            if (!rt) continue;
            rt->gameObject().transform().setLocalScale({0, 0, 1});
            // Each option starts a fixed gap after the one before it. With the default delay of
            // 0.1 and gap of 0.05, option 0 starts at 0.1 s and option 2 at 0.2 s. A missing
            // option still uses up its turn.
            const float at = config.colorItemDelay() + static_cast<float>(i) * config.colorItemDelayBetween();
            _sequence.Insert(at, Engine::TweenLocalScale(rt->gameObject().transform(), 1.0f, config.colorItemDuration())
                                     .SetEase(config.colorItemEase()));
        }
        _sequence.SetLink(gameObject());
    }
    _sequence.Restart();
}

// ---- panel ----

void CostumeChoiceColorOption::setItems(std::vector<CostumeChoiceColorOptionItem*> items) {
    _items.clear();
    for (auto* item : items) _items.emplace_back(item);
}

void CostumeChoiceColorOption::Awake() {
    Hold(Zintra::Framework::Listen<&CostumeChoiceColorOption::StaticBus_CostumeChoiceItemColor>(*this));
    Hold(Zintra::Framework::Listen<&CostumeChoiceColorOption::StaticBus_CostumeChoiceUnlock>(*this));
    // Hides only after subscribing: the events must reach the panel while it is inactive, since
    // Rebuild is what shows it again.
    gameObject().SetActive(false);
}

void CostumeChoiceColorOption::StaticBus_CostumeChoiceItemColor(const EventCostumeChoiceItemColor& e) {
    // Every record carries a list of its own (records are made fresh for each post), so each
    // post is a different list and rebuilds.
    _costumeConfigs = e.costumeConfigs();
    _costumeConfig = e.costumeConfig();
    Rebuild();
}

void CostumeChoiceColorOption::StaticBus_CostumeChoiceUnlock(const EventCostumeChoiceUnlock& e) {
    // The null check matters before any item has been shown, when _costumeConfig is null and an
    // event without a costume would otherwise match it.
    if (e.isSuccess() && e.costumeConfig() && e.costumeConfig() == _costumeConfig) Rebuild();
}

// Returns the variant's picture, making it on first request and keeping it under the skin key. An
// invalid variant gives null, which Construct accepts.
Engine::GameObject* CostumeChoiceColorOption::Picture(const Costume* variant) {
    if (!CostumeExtensions::IsValid(variant)) return nullptr;
    // An entry whose reference no longer leads to an object counts as missing and is replaced
    // below.
    if (auto it = _costumeObjectPool.find(variant->skin()); it != _costumeObjectPool.end() && it->second) return it->second.Get();
    Engine::UI::UINode picture = Engine::UI::UINode::Create(gameObject(), "Picture").Size(500, 500);
    std::optional<Engine::Sprite> sprite =
        _pictures ? _pictures->ItemPicture(variant->skin(), PictureDrawnPixels(picture.rect())) : std::nullopt;
    // Without a picture for the skin, a circle in the variant's own colour takes its place.
    if (sprite) picture.AddImage(*sprite).setPreserveAspect(true);
    else picture.AddImage(WidgetSkin::Circle(), variant->color());
    // Keeps the picture from catching presses meant for the button it sits on.
    picture.Get<Engine::UI::Image>()->setRaycastTarget(false);
    _costumeObjectPool[variant->skin()] = &picture.go();
    return &picture.go();
}

void CostumeChoiceColorOption::Rebuild() {
    if (_costumeConfigs.empty() || !_costumeConfig || !_costumeConfig->isUnlocked()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    if (auto* anim = _animation.Get()) anim->Play();
    for (size_t k = 0; k < _items.size(); ++k) {
        CostumeChoiceColorOptionItem* item = _items[k].Get();
        if (!item) continue;
        // Buttons past the end of the list are switched off. With 6 buttons and 4 variants,
        // buttons 4 and 5 hide.
        const bool used = k < _costumeConfigs.size();
        item->gameObject().SetActive(used);
        if (!used) continue;
        const Costume* variant = _costumeConfigs[k];
        // The button needs the pictures itself, to pass them to the unlock preview.
        item->setPictures(_pictures);
        item->Construct(variant, Picture(variant), variant == _costumeConfig);
    }
}

}  // namespace Game
