#pragma once
// A pool of copies of a template object, handed out as a component T of each copy.
//
// A new copy is a deep copy of a live template object (or a build of a registered template),
// attached under `parent` (nullptr: a root of the active scene); the scene tree owns every copy,
// the pool only holds Engine::Ref<T> handles to the idle ones. By default getting activates the
// copy's object and releasing deactivates it. A copy destroyed by someone else (with its scene,
// say) comes out of Get as an empty Ref; keep the pool beside its copies. Every constructor
// builds a single-threaded pool with the given initial capacity and at most 10000 idle copies.
// Creating a copy throws std::logic_error when the template is gone or its root lacks a T.
// Main thread only.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/type_name.h"
#include "framework/pools/object_pool.h"

namespace Zintra::Framework {

// Where a ComponentPool's copies come from and where they go.
struct PoolTemplate {
    PoolTemplate(const Engine::GameObject& original, Engine::GameObject* parent = nullptr)
        : source(Engine::Ref<Engine::GameObject>(original)), parent(parent) {}
    PoolTemplate(std::string templateName, Engine::GameObject* parent = nullptr)
        : source(std::move(templateName)), parent(parent) {}
    PoolTemplate(const char* templateName, Engine::GameObject* parent = nullptr)
        : source(std::string(templateName)), parent(parent) {}

    std::variant<Engine::Ref<Engine::GameObject>, std::string> source;   // a live object or a template name
    Engine::Ref<Engine::GameObject> parent;                               // empty: the active scene
};

template <class T>
class ComponentPool : public ObjectPool<Engine::Ref<T>> {
    using Base = ObjectPool<Engine::Ref<T>>;

public:
    using ComponentAction = std::function<void(T&)>;

    // Get activates the copy's object, Release deactivates it.
    ComponentPool(PoolTemplate source, int defaultCapacity)
        : Base(Creator(std::move(source), {}), &Activate, &Deactivate, false, true, defaultCapacity,
               Base::DEFAULT_MAX_SIZE) {}

    // `onGet` and `onRelease` replace the activation and deactivation.
    ComponentPool(PoolTemplate source, ComponentAction onGet, ComponentAction onRelease, int defaultCapacity)
        : Base(Creator(std::move(source), {}), Forward(std::move(onGet)), Forward(std::move(onRelease)), false, true,
               defaultCapacity, Base::DEFAULT_MAX_SIZE) {}

    // `onCreate` runs on every new copy's component; no get or release actions.
    ComponentPool(PoolTemplate source, ComponentAction onCreate, int defaultCapacity)
        : Base(Creator(std::move(source), std::move(onCreate)), {}, {}, false, true, defaultCapacity,
               Base::DEFAULT_MAX_SIZE) {}

private:
    static typename Base::CreateAction Creator(PoolTemplate source, ComponentAction onCreate) {
        return [source = std::move(source), onCreate = std::move(onCreate)]() -> Engine::Ref<T> {
            Engine::GameObject* parent = source.parent.Get();
            Engine::GameObject* copy = nullptr;
            if (const auto* name = std::get_if<std::string>(&source.source)) {
                copy = &Engine::Instantiate(*name, parent);
            } else {
                const Engine::GameObject* original = std::get<Engine::Ref<Engine::GameObject>>(source.source).Get();
                if (!original) throw std::logic_error("ComponentPool: the template object was destroyed");
                copy = &Engine::Instantiate(*original, parent);
            }
            T* component = copy->GetComponent<T>();
            if (!component) {
                Engine::DestroyImmediate(*copy);
                throw std::logic_error("ComponentPool: the template has no " + std::string(Engine::TypeNameOf<T>()));
            }
            if (onCreate) onCreate(*component);
            return Engine::Ref<T>(component);
        };
    }

    static typename Base::ItemAction Forward(ComponentAction action) {
        if (!action) return {};
        return [action = std::move(action)](Engine::Ref<T>& ref) {
            if (T* component = ref.Get()) action(*component);
        };
    }

    static void Activate(Engine::Ref<T>& ref) {
        if (T* component = ref.Get()) component->gameObject().SetActive(true);
    }
    static void Deactivate(Engine::Ref<T>& ref) {
        if (T* component = ref.Get()) component->gameObject().SetActive(false);
    }
};

}  // namespace Zintra::Framework
