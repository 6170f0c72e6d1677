/*
 * Answers a reward announcement by rolling the bar's number back, launching a fly-out copy and
 * queuing the count-up that closes the gap. OnSpreadStart makes its checks first, then the visible
 * changes, then the timeline. Awake has to run before it, as it supplies the bar, the resting
 * scale and the subscription.
 */
#include "game/progression/resource_bar_spread.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/layout_group.h"
#include "framework/events/static_bus.h"
#include "game/progression/resource_spread.h"
#include "platform/core/log.h"

namespace Game {

namespace {
}  // namespace

// Carries over only the settings. The bar, the resting scale and the running sequence stay at
// their defaults, so a copy finds its own in Awake.
ResourceBarSpread::ResourceBarSpread(const ResourceBarSpread& other)
    : Zintra::Framework::CachedComponent(other),
      _target(other._target),
      _spreadTemplate(other._spreadTemplate),
      _scaleValue(other._scaleValue),
      _scaleEase(other._scaleEase),
      _scaleDuration(other._scaleDuration),
      _scaleCount(other._scaleCount) {}

void ResourceBarSpread::Awake() {
    _bar = gameObject().GetComponent<ResourceBar>();
    if (Engine::GameObject* target = _target.Get()) _targetScale = target->transform().localScale();
    Hold(Zintra::Framework::Listen<&ResourceBarSpread::OnSpreadStart>(*this));
}

void ResourceBarSpread::OnDestroy() { _sequence.Kill(); }

void ResourceBarSpread::OnSpreadStart(const EventResourceSpreadStart& event) {
    ResourceBar* bar = _bar.Get();
    if (!bar || !gameObject().activeInHierarchy() || bar->type() != event.resourceType()) return;
    Engine::GameObject* parent = gameObject().parent();
    Engine::GameObject* target = _target.Get();
    // Checked before the bar is touched, so a missing piece leaves its number alone.
    if (!parent || !target || !Engine::Template::Has(_spreadTemplate)) {
        Platform::Log::Warning("ResourceBarSpread on " + gameObject().name() + " lacks its parent, target or template \"" +
                               _spreadTemplate + "\"");
        return;
    }

    // A row that lays out its children in order (the top bar's) would swap the counters the next
    // time it is measured, so there the bar keeps its place; elsewhere it goes on top.
    if (!parent->GetComponent<Engine::UI::LayoutGroup>()) gameObject().SetAsLastSibling();
    // The count is subtracted because the balance is already credited: 1,250 after a gain of 250
    // shows 1,000.
    bar->ForceUpdateValue(bar->value() - event.count());
    Engine::GameObject& copy = Engine::Instantiate(_spreadTemplate, parent);
    // Taking the bar's index moves the bar one place up, which puts the copy directly beneath it.
    copy.SetSiblingIndex(gameObject().siblingIndex());
    auto* spread = copy.GetComponent<ResourceSpread>();
    if (!spread) {
        Platform::Log::Warning("template \"" + _spreadTemplate + "\" has no ResourceSpread");
        Engine::Destroy(copy);
        bar->UpdateValue();
        return;
    }
    spread->Construct(event.startPosition(), target->transform().position(), event.count());

    // A pulse killed midway leaves the target partly scaled, so its scale is reset before the next
    // one starts from it.
    _sequence.Kill();
    target->transform().setLocalScale(_targetScale);
    Engine::Ref<ResourceBar> barRef(bar);
    _sequence = Engine::Sequence::Create();
    _sequence.AppendInterval(spread->config().reachEndDelay());
    _sequence.AppendCallback([barRef] {
        if (ResourceBar* b = barRef.Get()) b->UpdateValue();
    });
    // Each loop is one leg, so the default 8 loops of 0.05 s make four pulses in 0.4 s. An even
    // count ends at the resting scale.
    _sequence.Append(Engine::TweenLocalScale(target->transform(), _targetScale * _scaleValue, _scaleDuration)
                         .SetEase(_scaleEase)
                         .SetLoops(_scaleCount, Engine::LoopType::Yoyo));
    _sequence.SetUpdate(true).SetLink(*this);
}

}  // namespace Game
