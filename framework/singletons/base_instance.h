#pragma once
// Common-library singletons, kept for screens written against them.
//
// BaseInstance<T>: the last instance to wake up is INSTANCE; INSTANCE creates an object named
// after T's short type name when there is none.
// CommonSingleton<T> ("Singleton" of the common library): created on first use as
// "(Singleton) <full type name>", kept across scene changes, Init() called once; destroying it
// marks the application as quitting so no new instance appears during shutdown. Instance()
// takes a lock, but the engine calls it makes still require the main thread.
#include <mutex>

#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace Zintra::Framework {

template <class T>
class BaseInstance : public Engine::Component {
public:
    static T* INSTANCE() {
        if (T* t = _instance.Get()) return t;
        Engine::Scene* scene = Engine::SceneManager::ActiveScene();
        if (!scene) scene = &Engine::SceneManager::PersistentScene();
        Engine::GameObject& go = scene->CreateRoot(Engine::ShortTypeName<T>());
        T& created = go.AddComponent<T>();
        if (!_instance) _instance = &created;
        return _instance.Get();
    }

protected:
    void Awake() override { _instance = static_cast<T*>(this); }

private:
    static inline Engine::Ref<T> _instance;
};

template <class T>
class CommonSingleton : public Engine::Component {
public:
    static T* Instance() {
        std::lock_guard lock(_lock);
        if (applicationIsQuitting) return nullptr;
        if (T* t = _instance.Get()) return t;
        if (T* found = Engine::SceneManager::FindObjectOfType<T>(true)) {
            _instance = found;
            return found;
        }
        Engine::GameObject& go =
            Engine::SceneManager::PersistentScene().CreateRoot("(Singleton) " + Engine::FullTypeName<T>());
        T& created = go.AddComponent<T>();
        _instance = &created;
        created.Init();
        return &created;
    }
    static inline bool applicationIsQuitting = false;

    virtual void Init() {}

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static inline Engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace Zintra::Framework
