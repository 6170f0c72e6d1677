/*
 * Turns presses into effect objects parented to a canvas. Update hands each pointer-down position
 * to Spawn, which takes a pooled object only after the canvas is found and the point converted, so
 * a failed conversion uses none up. Awake holds the bus subscription that hides the effects.
 */
#include "game/ui/vfx_touch.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace Game {

namespace {
}  // namespace

Engine::UI::Canvas* VFXTouch::canvas() const {
    if (Engine::UI::Canvas* c = _canvas.Get()) return c;
    return Engine::UI::Canvas::RootOf(gameObject());
}

void VFXTouch::Awake() { Hold(Zintra::Framework::Listen<&VFXTouch::StaticBus_PhotographCapture>(*this)); }


void VFXTouch::StaticBus_PhotographCapture(const EventPhotographCapture&) { HideAll(); }

void VFXTouch::Update() {
    for (const Engine::PointerEvent& e : Engine::Input::pointerEvents())
        if (e.type == Engine::PointerEvent::Type::Down) Spawn(e.position);
}

Engine::GameObject* VFXTouch::Spawn(Engine::Vec2 screenPoint) {
    Engine::UI::Canvas* c = canvas();
    if (!c) return nullptr;
    auto* canvasRect = c->gameObject().GetComponent<Engine::UI::RectTransform>();
    Engine::Vec2 local;
    if (!canvasRect || !canvasRect->ScreenPointToLocal(screenPoint, local)) return nullptr;
    Engine::GameObject* effect = GetPoolObject();
    if (!effect) return nullptr;
    effect->SetParent(&c->gameObject());
    effect->SetAsLastSibling();
    if (auto* rect = effect->GetComponent<Engine::UI::RectTransform>()) {
        // Pinned at the canvas centre, so the local point is the anchored position.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The anchored position counts from this reference, so it is subtracted: local x 100 with
        // reference x 20 gives 80.
        const Engine::Vec2 reference = rect->anchorReference();
        rect->setAnchoredPosition3D({local.x - reference.x, local.y - reference.y, 0});
    } else {
        effect->transform().setLocalPosition({local.x, local.y, 0});
    }
    // Set on every spawn, as a reused object may still carry the scale of its last use.
    effect->transform().setLocalScale({1, 1, 1});
    return effect;
}

}  // namespace Game
