/*
 * Keeps one picture fitted over its container. The event handlers, Awake and LateUpdate all go
 * through ShowBackground, which sets the sprite, scales it and records the container size it
 * fitted. LateUpdate compares that record with the current size and fits again only when they
 * differ.
 */
#include "game/rig/background_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Game {
using Zintra::Framework::Listen;

float BackgroundManager::CoverScale(Engine::Vec2 natural, Engine::Vec2 container) {
    if (natural.x <= 0 || natural.y <= 0) return 1;
    float scale = container.x / natural.x;
    // A 1000 x 500 picture in a 1080 x 1920 container first gets 1.08, only 540 high, so the scale
    // becomes 1920 / 500 = 3.84 and the width overhangs.
    if (container.y > natural.y * scale) scale = container.y / natural.y;
    return scale;
}

void BackgroundManager::ShowBackground(const Engine::Sprite& picture) {
    Engine::UI::Image* image = _imgBackground.Get();
    if (!image) return;
    image->setSprite(picture);
    Engine::UI::RectTransform* rect = image->rectTransform();
    Engine::UI::RectTransform* container = rect ? rect->parentRect() : nullptr;
    if (!rect || !container || picture.rect.empty()) return;
    // The natural size in canvas units (what Image::SetNativeSize gives for a loaded picture).
    const Engine::Vec2 natural = picture.size() / (picture.pixelsPerUnit > 0 ? picture.pixelsPerUnit / 100.0f : 1.0f);
    // With both anchors at one point, the size delta is the size itself instead of an addition to
    // the parent's.
    rect->setAnchorMax(rect->anchorMin());
    rect->setSizeDelta(natural);
    const float s = CoverScale(natural, container->size());
    rect->setLocalScale({s, s, 1});
    _fittedTo = container->size();
}

void BackgroundManager::LateUpdate() {
    Engine::UI::Image* image = _imgBackground.Get();
    Engine::UI::RectTransform* rect = image ? image->rectTransform() : nullptr;
    Engine::UI::RectTransform* container = rect ? rect->parentRect() : nullptr;
    if (container && container->size() != _fittedTo && !image->sprite().rect.empty()) {
        // A copy, because ShowBackground sets the sprite of the very image this one comes from.
        const Engine::Sprite shown = image->sprite();
        ShowBackground(shown);
    }
}

void BackgroundManager::StaticBus_HomeStart(const EventHomeStart&) { ShowBackground(_txrHome); }

void BackgroundManager::StaticBus_CostumeChoiceStart(const EventCostumeChoiceStart&) { ShowBackground(_txrGame); }

void BackgroundManager::Awake() {
    Hold(Listen<&BackgroundManager::StaticBus_HomeStart>(*this));
    Hold(Listen<&BackgroundManager::StaticBus_CostumeChoiceStart>(*this));
    ShowBackground(_txrHome);
}

}  // namespace Game
