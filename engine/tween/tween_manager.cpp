/*
 * Forwards the static TweenManager calls to the shared TweenPool and ties that pool to the
 * application's frame events. Each hooked event runs a small free function that takes its deltas
 * from Time and calls Update for one update type. Bulk kills collect matching tweens by predicate,
 * then end them through ordinary Tween handles.
 */
#include "engine/tween/tween_manager.h"

#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/tween/tween_pool.h"

namespace Engine {

using namespace detail;

namespace {

TweenPool& Pool() { return TweenPool::Get(); }

void AfterUpdate() { TweenManager::Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime()); }
void AfterLateUpdate() { TweenManager::Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime()); }
// Fixed steps follow game time; one step of fixedDeltaTime game seconds took fixed / timeScale
// real seconds.
void AfterFixedUpdate() {
    const float fixed = Time::fixedDeltaTime();
    const float scale = Time::timeScale();
    // At a time scale of 0.5, a 0.02 s step passes 0.04 s as the real delta; a scale of 0 passes 0
    // instead of dividing by zero.
    TweenManager::Update(UpdateType::Fixed, fixed, scale > 0 ? fixed / scale : 0);
}

template <class Pick>
int KillWhere(Pick pick, bool complete) {
    // Ids are gathered before any kill because callbacks may kill or create tweens during the
    // second loop; tweens they create are not in the list and survive.
    std::vector<TweenId> doomed;
    Pool().ForEachTopLevel([&](TweenSlot& s) {
        if (pick(s)) doomed.push_back(Pool().IdOf(s));
    });
    int killed = 0;
    for (TweenId id : doomed) {
        Tween t(id);
        if (!t.IsActive()) continue;   // a callback of an earlier kill took it already
        t.Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace

void TweenManager::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    Pool().Update(type, deltaTime, unscaledDeltaTime);
}

namespace {
Connections& FrameHooks() {
    static Connections s_hooks;
    return s_hooks;
}
}  // namespace

void TweenManager::InstallFrameHooks() {
    // A non-empty set means the hooks are already connected; connecting again would advance every
    // tween twice per frame.
    if (!FrameHooks().empty()) return;
    FrameHooks() += Application::eventAfterUpdate.Connect(Delegate<>::FromFunction<&AfterUpdate>());
    FrameHooks() += Application::eventAfterLateUpdate.Connect(Delegate<>::FromFunction<&AfterLateUpdate>());
    FrameHooks() += Application::eventAfterFixedUpdate.Connect(Delegate<>::FromFunction<&AfterFixedUpdate>());
}

void TweenManager::RemoveFrameHooks() { FrameHooks().Reset(); }

int TweenManager::KillTweensOf(const void* target, bool complete) {
    // Untagged slots hold a null target, so a null argument would otherwise match all of them.
    if (!target) return 0;
    return KillWhere([target](const TweenSlot& s) { return s.target == target; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenSlot&) { return true; }, complete);
}

bool TweenManager::IsTweening(const void* target) {
    if (!target) return false;
    bool found = false;
    Pool().ForEachTopLevel([&](TweenSlot& s) {
        // A paused tween does not count, even when its tag matches.
        if (s.target == target && (s.flags & TF_PLAYING)) found = true;
    });
    return found;
}

int TweenManager::ActiveCount() { return Pool().LiveCount(); }

Ease TweenManager::defaultEase() { return Pool().defaultEase; }
void TweenManager::setDefaultEase(Ease ease) { Pool().defaultEase = ease; }
bool TweenManager::defaultAutoKill() { return Pool().defaultAutoKill; }
void TweenManager::setDefaultAutoKill(bool autoKill) { Pool().defaultAutoKill = autoKill; }

}  // namespace Engine
