/*
 * Keeps the object tree consistent by moving owning pointers between child lists and a scene's
 * root list, and leaves lifecycle work to World. Attaching sets parent, scene and list position
 * first and asks World to refresh the object last. Deferred destruction marks an object and hands
 * it to World, while the immediate kind tears down first, then unlinks and frees. Cloning builds a
 * detached tree while recording which id became which, and fixes references once the whole tree
 * exists.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Engine {

std::unique_ptr<GameObject> GameObject::Create(std::string name) { return std::make_unique<GameObject>(std::move(name)); }

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

// Left to the language, members die in reverse order of declaration, which would free the
// components before the children.
GameObject::~GameObject() {
    // Children first, then components; no callbacks run here (TearDown ran them).
    _children.clear();
    _components.clear();
}

bool GameObject::IsLive() const { return _scene && _scene->isLoaded(); }

GameObject& GameObject::CreateChild(std::string name) { return AddChild(Create(std::move(name))); }

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child, int index) {
    GameObject& ref = *child;
    child->_parent = this;
    child->SetSceneRecursive(_scene);
    // The default index of -1 and any index past the end both append.
    if (index < 0 || index >= static_cast<int>(_children.size())) _children.push_back(std::move(child));
    else _children.insert(_children.begin() + index, std::move(child));
    ++_childrenVersion;
    // Comes last because awakening may run component code, which must find parent, scene and list
    // already in place. `ref` stands in for `child`, which is empty after the move.
    World::Refresh(ref);
    return ref;
}

// Covers the whole subtree, so no descendant keeps the scene of an earlier place. Under a detached
// parent the scene passed down is null.
void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& c : _children) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == _parent) return;
    // The walk starts at newParent itself, so it catches the object as its own parent as well as
    // any descendant; either would make a cycle cut off from the tree.
    for (GameObject* p = newParent; p; p = p->_parent)
        if (p == this) return;   // never under itself
    // Read before unlinking, while the old ancestors still apply.
    const Vec3 world = _transform.position();
    std::unique_ptr<GameObject> self;
    if (_parent) {
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // `self` owns the object between the two lists; erasing the slot without this move would
        // delete the object in the middle of its own call.
        self = std::move(*it);
        siblings.erase(it);
        ++_parent->_childrenVersion;
    } else if (_scene) {
        self = _scene->TakeRoot(*this);
    } else {
        return;   // a detached root is owned by its creator
    }
    _parent = nullptr;
    if (newParent) {
        newParent->AddChild(std::move(self));
    } else {
        Scene* scene = _scene;
        scene->AddRoot(std::move(self));
    }
    // Needs the new parent in place to work out the local position. Local rotation and scale are
    // not adjusted.
    if (keepWorld) _transform.setPosition(world);
}

int GameObject::siblingIndex() const {
    if (_parent) {
        auto& s = _parent->_children;
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i].get() == this) return static_cast<int>(i);
    } else if (_scene) {
        for (size_t i = 0; i < _scene->_roots.size(); ++i)
            if (_scene->_roots[i].get() == this) return static_cast<int>(i);
    }
    // A detached root also reports 0, so 0 does not prove that the object is in a list.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (_parent) list = &_parent->_children;
    else if (_scene) list = &_scene->_roots;
    if (!list || list->empty()) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& c) { return c.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    // Clamped after the erase, when size() is a valid insert position. Moving A in [A, B, C] to 1
    // << 30 leaves [B, C], clamps to 2 and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    if (_parent) ++_parent->_childrenVersion;
}

// Takes one name per round: "Panel/BtnOk" looks for "Panel", then for "BtnOk" below it. An empty
// path returns this object, and empty parts are skipped, so "Panel//BtnOk" works too. The first
// sibling with a matching name wins, with no return to a later one of the same name if the rest of
// the path fails.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& c : node->_children)
            if (c->_name == part && !c->_destroyRequested) {
                next = c.get();
                break;
            }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* p = _parent; p; p = p->_parent) path = p->_name + "/" + path;
    return path;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Refresh(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    component->_gameObject = this;
    _components.push_back(std::move(component));
    World::RefreshComponent(ref);
    return ref;
}

std::unique_ptr<GameObject> GameObject::CloneInto(RefRemapScope& scope) const {
    auto copy = Create(_name);
    scope.Map(id(), copy->id());
    copy->_transform.setLocalPosition(_transform.localPosition());
    copy->_transform.setLocalEulerAngles(_transform.localEulerAngles());
    copy->_transform.setLocalScale(_transform.localScale());
    copy->_activeSelf = _activeSelf;
    // The copy has no parent yet, so its own flag decides; the original's value may be false just
    // because of an ancestor.
    copy->_activeInHierarchy = _activeSelf;
    for (auto& c : _components) {
        // Types that can't be copied yield null from their cloner, so a copy may hold fewer
        // components than the original.
        if (c->_destroyed || !c->_cloner) continue;
        std::unique_ptr<Component> cc = c->_cloner(*c);
        if (!cc) continue;
        scope.Map(c->id(), cc->id());
        cc->_gameObject = copy.get();
        // Clears whatever state the copy constructor brought along, so the copy goes through its
        // own Awake, OnEnable and Start once attached.
        cc->_awoken = cc->_started = cc->_enableCalled = cc->_destroyed = false;
        copy->_components.push_back(std::move(cc));
    }
    for (auto& ch : _children) {
        if (ch->_destroyRequested) continue;
        auto cc = ch->CloneInto(scope);
        cc->_parent = copy.get();
        // Linked directly instead of through AddChild, which would call World::Refresh on a
        // half-built tree.
        copy->_children.push_back(std::move(cc));
    }
    return copy;
}

std::unique_ptr<GameObject> GameObject::Clone() const {
    RefRemapScope scope;
    auto copy = CloneInto(scope);
    // Waits for the full tree, since a component on the root may refer to a child that is copied
    // after it.
    scope.Apply();
    return copy;
}

void Destroy(GameObject& object) {
    if (object._destroyRequested) return;
    object._destroyRequested = true;
    World::RequestDestroy(object);
}

void Destroy(Component& component) { World::RequestDestroy(component); }

void DestroyChildren(GameObject& parent) {
    // Refs instead of pointers: if a child is gone by its turn, Get() returns null and it is
    // skipped.
    std::vector<Ref<GameObject>> children;
    children.reserve(parent.childCount());
    for (size_t i = 0; i < parent.childCount(); ++i) children.emplace_back(parent.child(i));
    // Declared after the list, so it closes first on return, while the Refs still exist.
    DestroyDeferral defer;
    for (Ref<GameObject>& child : children)
        if (GameObject* go = child.Get()) Destroy(*go);
}

DestroyDeferral::DestroyDeferral() { World::OpenDeferral(); }

DestroyDeferral::~DestroyDeferral() { World::CloseDeferral(); }

void DestroyImmediate(GameObject& object) {
    if (object._destroying) return;
    // What the teardown's OnDestroy calls ask to destroy waits until this object is gone.
    DestroyDeferral defer;
    // Runs while the object is still linked, so its callbacks can reach parent and scene.
    World::TearDown(object);
    if (GameObject* parent = object.parent()) {
        auto& siblings = parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            // Freed at the end of this block, when the list and its version are already up to
            // date.
            auto doomed = std::move(*it);
            siblings.erase(it);
            ++parent->_childrenVersion;
        }
    } else if (Scene* scene = object.scene()) {
        auto doomed = scene->TakeRoot(object);
    }
    // A detached root stays owned by its creator.
}

void DestroyImmediate(Component& component) {
    DestroyDeferral defer;
    GameObject& go = component.gameObject();
    World::TearDown(component);
    auto& list = go._components;
    // Searched after the teardown, because callbacks may have added or removed components and
    // shifted positions.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

}  // namespace Engine
