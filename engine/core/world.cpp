/*
 * Runs the life cycle of components in the loaded scenes: waking, enabling, starting, frame
 * updates, application events and destruction. Refresh works out whether an object is active and
 * has RefreshComponent call Awake, OnEnable or OnDisable to match. Newly enabled components queue
 * in s_pendingStart until RunPendingStarts, and the update phases skip those not yet started.
 * Callbacks can destroy objects, so walks recheck their targets by id or Ref. Destroys requested
 * during a frame or a deferral wait in s_pendingDestroy for ProcessDestroys. These queues are
 * shared and unlocked, so calls must stay on one thread.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "platform/core/log.h"

namespace Engine {
namespace {
std::vector<Ref<Component>> s_pendingStart;
std::vector<ObjectId> s_pendingDestroy;
// Reused per phase so a frame allocates nothing once warmed up.
std::vector<Component*> s_snapshot;
std::vector<ObjectId> s_snapshotIds;

void Collect(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.componentCount(); ++i) {
        Component& c = go.component(i);
        if (c.isActiveAndEnabled()) {
            s_snapshot.push_back(&c);
            s_snapshotIds.push_back(c.id());
        }
    }
    for (size_t i = 0; i < go.childCount(); ++i) Collect(go.child(i));
}

void Snapshot() {
    s_snapshot.clear();
    s_snapshotIds.clear();
    for (Scene* s : SceneManager::LoadedScenes())
        for (size_t i = 0; i < s->rootCount(); ++i) Collect(s->root(i));
}

template <class F>
void CallEach(F&& f) {
    Snapshot();
    // Copy: callbacks may run nested phases (a quit during an update) that reuse the buffers.
    std::vector<Component*> items = s_snapshot;
    std::vector<ObjectId> ids = s_snapshotIds;
    for (size_t i = 0; i < items.size(); ++i) {
        // The pointer may already dangle, so it is only compared, and not dereferenced unless its
        // id still leads to it.
        if (Object::Find(ids[i]) != items[i]) continue;   // destroyed meanwhile
        f(*items[i]);
    }
}
}  // namespace

// Sets each flag before its callback, so a nested refresh from inside Awake or OnEnable does not
// run it a second time.
void World::RefreshComponent(Component& c) {
    if (!c._gameObject || c._destroyed) return;
    GameObject& go = *c._gameObject;
    const Ref<Component> self(c);
    const Ref<GameObject> owner(go);
    if (go.IsLive() && go._activeInHierarchy && !c._awoken) {
        c._awoken = true;
        {
            DestroyDeferral defer;
            c.Awake();
        }
        // The deferral has closed by now and may have carried out a destroy, so go and c can be
        // used only if both Refs still hold.
        if (!self || !owner) return;
    }
    const bool should = go.IsLive() && go._activeInHierarchy && c._enabled && c._awoken && !c._destroyed;
    if (should && !c._enableCalled) {
        // An object asked to go (by its own Awake, say) is not enabled on its way out.
        if (go._destroyRequested) return;
        c._enableCalled = true;
        {
            DestroyDeferral defer;
            c.OnEnable();
        }
        // A component enabled, disabled and enabled again before its Start is queued twice;
        // RunPendingStarts checks _started, so Start still runs once.
        if (self && !c._started) s_pendingStart.push_back(self);
    } else if (!should && c._enableCalled) {
        c._enableCalled = false;
        DestroyDeferral defer;
        c.OnDisable();
    }
}

void World::Refresh(GameObject& go) {
    const bool parentActive = go._parent ? go._parent->_activeInHierarchy : true;
    const bool wasActive = go._activeInHierarchy;
    go._activeInHierarchy = go._activeSelf && parentActive;
    const Ref<GameObject> self(go);
    for (size_t i = 0; i < go._components.size(); ++i) {
        RefreshComponent(*go._components[i]);
        if (!self) return;
    }
    // Routines stop when the object turns inactive; disabling a single component does not stop
    // them here.
    if (wasActive && !go._activeInHierarchy)
        for (auto& c : go._components) RoutineScheduler::Main().StopHost(c->id());
    if (go._children.empty()) return;
    // Children may re-parent or destroy themselves while waking: walk a snapshot.
    std::vector<Ref<GameObject>> children;
    children.reserve(go._children.size());
    for (auto& c : go._children) children.emplace_back(*c);
    for (auto& c : children) {
        GameObject* child = c.Get();
        if (child && child->_parent == &go) Refresh(*child);
        if (!self) return;
    }
}

void World::RunPendingStarts() {
    // Index loop: a Start may enable further components, which start in this same pass.
    for (size_t i = 0; i < s_pendingStart.size(); ++i) {
        Component* c = s_pendingStart[i].Get();
        // One disabled before its Start is passed over but stays queued, since the clean-up below
        // removes only dead and started entries.
        if (!c || c->_started || !c->_enableCalled) continue;
        c->_started = true;
        DestroyDeferral defer;
        c->Start();
    }
    s_pendingStart.erase(std::remove_if(s_pendingStart.begin(), s_pendingStart.end(),
                                        [](const Ref<Component>& r) {
                                            Component* c = r.Get();
                                            return !c || c->_started;
                                        }),
                         s_pendingStart.end());
}

void World::FixedUpdate() {
    CallEach([](Component& c) {
        // Checked again at the call, because an earlier callback in this phase may have disabled
        // the component.
        if (c._started && c._enableCalled) c.FixedUpdate();
    });
}

void World::Update() {
    CallEach([](Component& c) {
        if (c._started && c._enableCalled) c.Update();
    });
}

void World::LateUpdate() {
    CallEach([](Component& c) {
        if (c._started && c._enableCalled) c.LateUpdate();
    });
}

namespace {
// Unlike Collect, takes disabled components too: application events reach awoken components
// whether or not they are enabled.
void CollectActive(GameObject& go, std::vector<Ref<Component>>& out) {
    if (!go.activeInHierarchy()) return;
    for (size_t i = 0; i < go.componentCount(); ++i) out.emplace_back(go.component(i));
    for (size_t i = 0; i < go.childCount(); ++i) CollectActive(go.child(i), out);
}

template <class F>
void Broadcast(F&& f) {
    std::vector<Ref<Component>> targets;
    for (Scene* s : SceneManager::LoadedScenes())
        for (size_t i = 0; i < s->rootCount(); ++i) CollectActive(s->root(i), targets);
    // Held over the whole loop, so destroys requested by a handler wait until the other targets
    // have been told.
    DestroyDeferral defer;
    for (auto& r : targets)
        if (Component* c = r.Get()) f(*c);
}
}  // namespace

void World::ApplicationPause(bool paused) {
    Broadcast([paused](Component& c) {
        if (c._awoken && !c._destroyed) c.OnApplicationPause(paused);
    });
}

void World::ApplicationFocus(bool hasFocus) {
    Broadcast([hasFocus](Component& c) {
        if (c._awoken && !c._destroyed) c.OnApplicationFocus(hasFocus);
    });
}

void World::ApplicationQuit() {
    Broadcast([](Component& c) {
        if (c._awoken && !c._destroyed) c.OnApplicationQuit();
    });
}

void World::CloseDeferral() {
    // Only the outermost deferral acts: from depth 2 to 1 nothing happens, from 1 to 0 the queue
    // runs. During a frame the queue is left for a later ProcessDestroys.
    if (--s_deferDepth == 0 && !s_frameRunning && !s_pendingDestroy.empty()) ProcessDestroys();
}

void World::RequestDestroy(Object& object) {
    if (!s_frameRunning && s_deferDepth == 0) {
        // Outside a frame (tests, shutdown) there is no end of frame to wait for.
        if (auto* go = dynamic_cast<GameObject*>(&object)) DestroyImmediate(*go);
        else if (auto* c = dynamic_cast<Component*>(&object)) DestroyImmediate(*c);
        return;
    }
    s_pendingDestroy.push_back(object.id());
}

void World::ProcessDestroys() {
    // Index loop: OnDestroy handlers may ask for more destructions.
    for (size_t i = 0; i < s_pendingDestroy.size(); ++i) {
        Object* o = Object::Find(s_pendingDestroy[i]);
        if (!o) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) DestroyImmediate(*go);
        else if (auto* c = dynamic_cast<Component*>(o)) DestroyImmediate(*c);
    }
    s_pendingDestroy.clear();
}

void World::TearDown(Component& c) {
    if (c._destroyed) return;
    // Set before the callbacks: it ends a nested tear-down of c and makes RefreshComponent return
    // at once.
    c._destroyed = true;
    RoutineScheduler::Main().StopHost(c.id());
    try {
        if (c._enableCalled) {
            c._enableCalled = false;
            c.OnDisable();
        }
        if (c._awoken) c.OnDestroy();
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("exception while destroying ") + c.TypeName() + ": " + e.what());
    }
    // Its handlers are not called from here on, not even by a dispatch under way.
    c._subscriptions.Reset();
}

void World::TearDown(GameObject& go) {
    if (go._destroying) return;
    go._destroying = true;
    go._destroyRequested = true;
    // Children first, each in reverse order, then this object's components.
    for (size_t i = go._children.size(); i-- > 0;)
        if (i < go._children.size()) TearDown(*go._children[i]);
    // Counts down without wrapping: size 3 visits 2, 1, 0. The inner test skips an index that a
    // handler made stale by shrinking the list.
    for (size_t i = go._components.size(); i-- > 0;)
        if (i < go._components.size()) TearDown(*go._components[i]);
}

}  // namespace Engine
