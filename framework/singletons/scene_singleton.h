#pragma once
// A component of which one instance lives for the whole run (CRTP: class X : SceneSingleton<X>).
//
// instance() finds an existing X in the loaded scenes, or creates an object named after X's
// full type name carrying a new X. The first instance to wake up wins; a later one destroys its
// own object. Unless _dontDestroyOnLoad() says otherwise, the instance moves under the
// "Singletons" object and survives scene changes. Once the application quits, instance()
// answers nullptr for the rest of the process. Derived classes that override Awake, OnDestroy
// or OnApplicationQuit call the base version first. Main thread only.
#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"
#include "framework/singletons/cached_component.h"
#include "framework/singletons/singleton_service.h"

namespace Zintra::Framework {

template <class T>
class SceneSingleton : public CachedComponent {
public:
    static T* instance() {
        if (applicationIsQuitting()) return nullptr;
        // A type first asked for after the application quit is not created either.
        if (auto* app = Engine::Application::Current(); app && app->hasQuit()) return nullptr;
        if (T* t = s_instance.Get()) return t;
        if (T* found = Engine::SceneManager::FindObjectOfType<T>(false)) {
            s_instance = found;
            return found;
        }
        Engine::GameObject& go = Engine::SceneManager::PersistentScene().CreateRoot(Engine::FullTypeName<T>());
        T& created = go.AddComponent<T>();   // its Awake runs the creation step
        if (!s_instance) s_instance = &created;
        return s_instance.Get();
    }
    static bool hasInstance() { return static_cast<bool>(s_instance); }
    static bool isDestroyed() { return s_isDestroyed; }
    // True from the quit notification of the run in which it came to the end of that run; a
    // later Engine::Application in the same process (tests) starts afresh.
    static bool applicationIsQuitting() {
        if (!s_applicationIsQuitting) return false;
        auto* app = Engine::Application::Current();
        if (app && app->runId() != s_quitRun) {
            s_applicationIsQuitting = false;
            s_isDestroyed = false;
            return false;
        }
        return true;
    }

    // Forgets the quitting state and the instance (tests that restart the engine in-process).
    static void ResetForTests() {
        s_instance.Reset();
        s_applicationIsQuitting = false;
        s_isDestroyed = false;
    }

protected:
    virtual bool _dontDestroyOnLoad() const { return true; }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* existing = s_instance.Get(); existing && existing != self) {
            Engine::Destroy(gameObject());
            return;
        }
        s_instance = self;
        s_isDestroyed = false;
        if (_dontDestroyOnLoad()) {
            Engine::SceneManager::DontDestroyOnLoad(gameObject());
            gameObject().SetParent(&SingletonService::parentObject());
        }
    }

    // Only the live instance's end counts: a duplicate that destroyed itself in Awake leaves
    // the instance and the "destroyed" mark alone.
    void OnDestroy() override {
        if (s_instance.Get() != static_cast<T*>(this)) return;
        s_instance.Reset();
        s_isDestroyed = true;
    }

    void OnApplicationQuit() override {
        s_instance.Reset();
        s_isDestroyed = true;
        s_applicationIsQuitting = true;
        auto* app = Engine::Application::Current();
        s_quitRun = app ? app->runId() : 0;
    }

private:
    static inline Engine::Ref<T> s_instance;
    static inline bool s_applicationIsQuitting = false;
    static inline uint64_t s_quitRun = 0;   // the run whose quit set the flag
    static inline bool s_isDestroyed = false;
};

}  // namespace Zintra::Framework
