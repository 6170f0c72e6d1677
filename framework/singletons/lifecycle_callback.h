#pragma once
// The process-wide hub of the engine's per-frame and application notifications.
//
// Created on first use under the "Singletons" object and kept across scene changes. Every
// notification calls its subscribers in subscription order. On application quit the hub first
// marks itself gone (from then on instance() answers nullptr and nothing re-creates it), then
// raises eventApplicationQuit; subscribers that kept the hub's reference still receive it.
// Main thread only (Add/Remove are thread-safe as for any Engine::Event).
#include "engine/core/event.h"
#include "framework/singletons/scene_singleton.h"

namespace Zintra::Framework {

class LifecycleCallback final : public SceneSingleton<LifecycleCallback> {
public:
    Engine::Event<> eventUpdate;
    Engine::Event<> eventLateUpdate;
    Engine::Event<> OnFixedUpdate;
    Engine::Event<bool> eventApplicationPause;   // true: paused, false: resumed
    Engine::Event<bool> eventApplicationFocus;   // true: gained, false: lost
    Engine::Event<> eventApplicationQuit;

protected:
    void Update() override { eventUpdate.Invoke(); }
    void LateUpdate() override { eventLateUpdate.Invoke(); }
    void FixedUpdate() override { OnFixedUpdate.Invoke(); }
    void OnApplicationPause(bool paused) override { eventApplicationPause.Invoke(paused); }
    void OnApplicationFocus(bool hasFocus) override { eventApplicationFocus.Invoke(hasFocus); }
    void OnApplicationQuit() override {
        SceneSingleton::OnApplicationQuit();   // marks the singleton gone first
        eventApplicationQuit.Invoke();
    }
};

}  // namespace Zintra::Framework
