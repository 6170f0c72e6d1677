#pragma once
// A node of the scene tree: a name, a Transform, components and children, all owned.
//
// Ownership: a GameObject owns its components and children (unique_ptr); a Scene owns its root
// objects; nothing else owns an object. Everyone else holds Ref<GameObject> / Ref<T>.
// An object made with Create() is detached: building it (AddComponent, CreateChild) runs no
// lifecycle calls. Attaching it under a live object (or as a scene root) awakens the subtree.
// Destroy() is deferred to the end of the frame; DestroyImmediate() tears down at once.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/core/type_name.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    static std::unique_ptr<GameObject> Create(std::string name);
    explicit GameObject(std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // --- tree ---
    GameObject* parent() const { return _parent; }
    Scene* scene() const { return _scene; }
    // In a loaded scene: lifecycle calls happen.
    bool IsLive() const;
    size_t childCount() const { return _children.size(); }
    // Moves on whenever a child is added, removed or reordered (layouts use it as a dirty flag).
    uint32_t childrenVersion() const { return _childrenVersion; }
    GameObject& child(size_t index) const { return *_children[index]; }
    GameObject& CreateChild(std::string name);
    // Takes ownership of `child` and appends it (or inserts at `index`); awakens it when live.
    GameObject& AddChild(std::unique_ptr<GameObject> child, int index = -1);
    // Moves this object under `newParent` (nullptr: a root of its scene). With `keepWorld` the
    // world position is kept by adjusting the local one.
    void SetParent(GameObject* newParent, bool keepWorld = false);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by a path of names relative to this object ("Panel/BtnOk"); nullptr if none.
    GameObject* Find(std::string_view path) const;
    // The path of names from the scene root ("Game/Home/BtnPK").
    std::string Path() const;

    // --- activity ---
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool isDestroyRequested() const { return _destroyRequested; }

    // --- components ---
    template <class T, class... A>
    T& AddComponent(A&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    size_t componentCount() const { return _components.size(); }
    Component& component(size_t index) const { return *_components[index]; }

    // Deep copy of this object, its components (those that are copyable) and its children, as a
    // detached tree. Refs inside the copy that pointed into this tree point at the copies.
    std::unique_ptr<GameObject> Clone() const;

private:
    friend class World;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(GameObject&);
    friend void DestroyImmediate(GameObject&);
    friend void DestroyImmediate(Component&);
    Component& AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> CloneInto(RefRemapScope& scope) const;
    void SetSceneRecursive(Scene* scene);

    std::string _name;
    Transform _transform;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    uint32_t _childrenVersion = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyRequested = false;
    bool _destroying = false;
};

// Destruction when it is safe. The rule: an object is never freed while code that asked for
// its destruction can still touch it.
// - In a frame, at the end of the frame.
// - Outside a frame (tests, the driver between frames, start-up and shutdown): at once, unless
//   a DestroyDeferral scope is open; then when the outermost one closes. The engine opens one
//   around every lifecycle call (Awake, OnEnable, Start, OnDisable, OnDestroy) and every
//   application notification, so a component that destroys its own object in Awake (a
//   duplicate singleton) is still whole until its Awake and its subclasses' have returned.
//   Code that goes on after Destroy (raises an event, walks a list) opens one itself.
void Destroy(GameObject& object);
void Destroy(Component& component);
// Destroys every child of `parent` (a snapshot: the children that exist now, each once).
void DestroyChildren(GameObject& parent);

// Holds back the destructions requested outside a frame until the outermost scope closes.
class DestroyDeferral {
public:
    DestroyDeferral();
    ~DestroyDeferral();
    DestroyDeferral(const DestroyDeferral&) = delete;
    DestroyDeferral& operator=(const DestroyDeferral&) = delete;
};
// Immediate destruction: OnDisable and OnDestroy run now and the memory is freed now. Never
// call it on an object whose callbacks are on the stack.
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

// ---- implementation ----

namespace detail {
// The class name without namespaces ("Button"), taken once at compile time; empty for a class
// template's specialisation, whose name TypeName works out at run time.
template <class T>
constexpr std::string_view ComponentClassName() {
    constexpr std::string_view full = TypeNameOf<T>();
    if constexpr (full.find('<') != std::string_view::npos) return {};
    else {
        constexpr size_t colons = full.rfind("::");
        return colons == std::string_view::npos ? full : full.substr(colons + 2);
    }
}

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) return std::make_unique<T>(static_cast<const T&>(c));
    else return nullptr;
}
}  // namespace detail

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->_cloner = &detail::CloneComponent<T>;
    c->_className = detail::ComponentClassName<T>();
    return static_cast<T&>(AttachComponent(std::move(c)));
}

namespace detail {
// A class that names itself as the owner of a component role (`using RoleClass = itself;` and
// `static constexpr Component::Role ROLE`) is found by its role tag instead of a type test.
template <class T>
concept RoleTagged = requires { typename T::RoleClass; T::ROLE; } && std::is_same_v<typename T::RoleClass, T>;
}  // namespace detail

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (detail::RoleTagged<T>) {
        for (auto& c : _components)
            if (!c->_destroyed && c->role() == T::ROLE) return static_cast<T*>(c.get());
    } else {
        for (auto& c : _components)
            if (!c->_destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (!c->_destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : _children)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
        if (!c->_destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : _children) ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->_parent)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}

}  // namespace Engine
