#include "framework/singletons/auto_destruct_object.h"

namespace Zintra::Framework {

void AutoDestructObject::Destruct() {
    // The notification is raised on this component: it goes only once that is done.
    Engine::DestroyDeferral defer;
    if (_deactiveOnly) gameObjectCached().SetActive(false);
    else Engine::Destroy(gameObjectCached());
    eventDestruct.Invoke();
}

Engine::Routine AutoDestructObject::DestructLater() {
    co_await Engine::RealSeconds(_delay);
    // Cleared before Destruct, because deactivating the object leads to OnDisable, which would
    // otherwise stop the routine still running here.
    _tween = {};
    Destruct();
}

void AutoDestructObject::OnEnable() {
    StopRoutine(_tween);
    _tween = StartRoutine(DestructLater());
}

void AutoDestructObject::OnDisable() {
    StopRoutine(_tween);
    _tween = {};
}

void AutoDestructObject::OnDestroy() {
    StopRoutine(_tween);
    _tween = {};
}

}  // namespace Zintra::Framework
