#pragma once
// The common library's component singleton, which also answers attribute-driven events (it is
// an EventComponent). CRTP: class ShopPopup : public SingletonTemplate<ShopPopup>.
//
// INSTANCE(), under a lock:
//   1. an object named like T's class name in the loaded scenes (active objects), else
//   2. when T declares `static constexpr TemplateAttribute TEMPLATE{"name", siblingIndex}`:
//      the Engine::Template `name` (T's class name when empty), placed under the object
//      "PopupCanvas", else "Canvas", with local scale 1, local position 0 and that sibling
//      index (-1: last); a missing template is logged as an error, else
//   3. a new empty object.
// The object takes T's class name; a root object is kept across scene changes (one placed
// under a canvas lives and dies with that canvas). T is added when the object lacks it.
// The lock does not make the engine calls thread-safe: use it from the main thread.
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/template.h"
#include "engine/core/type_name.h"
#include "framework/legacy/event_component.h"
#include "platform/core/log.h"

namespace Zintra::Framework {

struct TemplateAttribute {
    std::string_view name;   // template name; empty: the class name
    int siblingIndex = -1;   // place under the canvas; -1: last
};

template <class T>
concept HasTemplateAttribute = requires {
    { T::TEMPLATE } -> std::convertible_to<const TemplateAttribute&>;
};

namespace Detail {
// The first active object named `name`, depth first over the loaded scenes.
Engine::GameObject* FindObjectNamed(std::string_view name);
}  // namespace Detail

template <class T>
class SingletonTemplate : public EventComponent {
public:
    static bool IsAwake() { return static_cast<bool>(_instance); }

    static T* INSTANCE() {
        std::lock_guard lock(_lock);
        if (T* t = _instance.Get()) return t;
        const std::string typeName = Engine::ShortTypeName<T>();
        Engine::GameObject* object = Detail::FindObjectNamed(typeName);
        if constexpr (HasTemplateAttribute<T>) {
            if (!object) object = LoadTemplate(typeName);
        }
        if (!object) {
            Engine::Scene* scene = Engine::SceneManager::ActiveScene();
            if (!scene) scene = &Engine::SceneManager::PersistentScene();
            object = &scene->CreateRoot(typeName);
        }
        object->setName(typeName);
        if (!object->parent()) Engine::SceneManager::DontDestroyOnLoad(*object);
        T* component = object->template GetComponent<T>();
        if (!component) component = &object->template AddComponent<T>();
        _instance = component;
        return component;
    }

    // The instance, moved under `parent` when one is given.
    static T* Load(Engine::GameObject* parent = nullptr) {
        T* t = INSTANCE();
        t->SetParent(parent);
        return t;
    }
    void SetParent(Engine::GameObject* parent) {
        if (parent) this->gameObject().SetParent(parent);
    }
    virtual void Reset() {}

private:
    static Engine::GameObject* LoadTemplate(const std::string& typeName) {
        const std::string name = T::TEMPLATE.name.empty() ? typeName : std::string(T::TEMPLATE.name);
        std::unique_ptr<Engine::GameObject> tree;
        try {
            tree = Engine::Template::Build(name);
        } catch (const std::exception& e) {
            Platform::Log::Error("SingletonTemplate<" + typeName + ">: cannot load the template '" + name + "': " + e.what());
            return nullptr;
        }
        Engine::GameObject* canvas = Detail::FindObjectNamed("PopupCanvas");
        if (!canvas) canvas = Detail::FindObjectNamed("Canvas");
        Engine::GameObject* placed = nullptr;
        if (canvas) {
            placed = &canvas->AddChild(std::move(tree), T::TEMPLATE.siblingIndex);
            placed->transform().setLocalScale({1, 1, 1});
            placed->transform().setLocalPosition({0, 0, 0});
        } else {
            Engine::Scene* scene = Engine::SceneManager::ActiveScene();
            if (!scene) scene = &Engine::SceneManager::PersistentScene();
            placed = &scene->AddRoot(std::move(tree));
        }
        return placed;
    }

    static inline Engine::Ref<T> _instance;
    static inline std::recursive_mutex _lock;
};

}  // namespace Zintra::Framework
