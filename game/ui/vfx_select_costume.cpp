/*
 * Answers each confirm event with a pooled effect, unless the cool-down tween from the previous
 * one is still active.
 */
#include "game/ui/vfx_select_costume.h"

#include "engine/core/game_object.h"

namespace Game {

void VFXSelectCostume::Awake() {
    Hold(Zintra::Framework::Listen<&VFXSelectCostume::StaticBus_CostumeChoiceItemConfirm>(*this));
}

void VFXSelectCostume::OnDestroy() { _tween.Kill(); }

void VFXSelectCostume::StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm&) {
    if (_tween.IsActive()) return;
    if (Engine::GameObject* effect = GetPoolObject()) effect->transform().setPosition({0, 0, 0});
    // The empty call is only a timer: its active state is the gate above. It starts even when no
    // effect could be made.
    _tween = Engine::Tween::DelayedCall(COOLDOWN, [] {}, true).SetLink(*this);
}

}  // namespace Game
