#pragma once
// A burst of sparkles when the player confirms a costume item (EventCostumeChoiceItemConfirm):
// a pooled effect object placed at the world origin, where the wardrobe's character stands.
// After each burst a cool-down of COOLDOWN seconds of real time runs, during which further
// confirmations show nothing, so a fast run of taps does not pile effects up. Main thread only.
#include "engine/tween/tween.h"
#include "game/catalogue/events.h"
#include "game/ui/vfx_base.h"

namespace Game {

class VFXSelectCostume final : public VFXBase {
public:
    static constexpr float COOLDOWN = 0.1f;   // seconds, real time

    VFXSelectCostume() = default;
    VFXSelectCostume(const VFXSelectCostume& other) : VFXBase(other) {}

    bool isCoolingDown() const { return _tween.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StaticBus_CostumeChoiceItemConfirm(const EventCostumeChoiceItemConfirm& e);

    Engine::Tween _tween;   // the running cool-down
};

}  // namespace Game
