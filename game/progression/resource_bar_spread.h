#pragma once
// Sits on a ResourceBar's object and turns every EventResourceSpreadStart of the bar's currency
// into a fly-out that ends on the bar: the bar shows the balance from before the reward until
// the icons arrive, then counts up and its target (the icon) pulses.
//
// On an event while the bar is active in the hierarchy and of the event's currency: the bar
// becomes the last of its siblings (except under a layout group, where the order is the layout:
// there it keeps its place); it shows balance - count at once; a copy of spreadTemplate()
// is made under the bar's parent at the bar's sibling index (drawn beneath the bar, above the
// rest) and started from the event's position to the target's canvas position; the previous
// pending count-up is replaced by a new one: after the fly-out's reachEndDelay the bar counts
// to the balance and the target scales to scaleValue and back scaleCount / 2 times. Two rewards
// in a row show the first amount at once and count up only the second.
// Events of another currency, or while the bar is hidden, change nothing on screen.
// Subscribed from waking to destruction; the pending sequence dies with the object.
// Main thread only.
#include <string>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "framework/singletons/cached_component.h"
#include "game/catalogue/events.h"
#include "game/progression/resource_bar.h"

namespace Game {

class ResourceBarSpread final : public Zintra::Framework::CachedComponent {
public:
    ResourceBarSpread() = default;
    ResourceBarSpread(const ResourceBarSpread& other);
    ResourceBarSpread& operator=(const ResourceBarSpread&) = delete;

    Engine::GameObject* target() const { return _target.Get(); }
    void setTarget(Engine::GameObject* target) { _target = target; }
    const std::string& spreadTemplate() const { return _spreadTemplate; }
    void setSpreadTemplate(std::string name) { _spreadTemplate = std::move(name); }

    float scaleValue() const { return _scaleValue; }
    Engine::Ease scaleEase() const { return _scaleEase; }
    float scaleDuration() const { return _scaleDuration; }
    int scaleCount() const { return _scaleCount; }

    ResourceBar* bar() const { return _bar.Get(); }
    // Whether a count-up is pending or the pulse runs.
    bool isPending() const { return _sequence.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSpreadStart(const EventResourceSpreadStart& event);

    Engine::Ref<Engine::GameObject> _target;
    std::string _spreadTemplate = "ResourceSpread";
    float _scaleValue = 1.2f;
    Engine::Ease _scaleEase = Engine::Ease::OutQuart;
    float _scaleDuration = 0.05f;
    int _scaleCount = 8;
    Engine::Ref<ResourceBar> _bar;
    Engine::Vec3 _targetScale{1, 1, 1};
    Engine::Sequence _sequence;
};

}  // namespace Game
