/*
 * Keeps the registered scene builders, the active scene and the persistent scene, and swaps the
 * active one on request. LoadScene switches at once outside a frame; inside one it leaves a name
 * for Tick. LoadSceneAsync queues an operation that Tick advances frame by frame. Both ways end in
 * Activate, which destroys the old scene, runs the builder, marks the scene loaded, refreshes its
 * roots and then fires sceneLoaded.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/world.h"
#include "platform/core/log.h"

namespace Engine {
namespace {
struct Registration {
    std::string name;
    int buildIndex;
    SceneBuilder builder;
};
std::vector<Registration>& Registry() {
    static std::vector<Registration> s_registry;
    return s_registry;
}
// Never destroyed at exit: tearing scenes down after main() would run component callbacks
// against statics that are already gone. Quit and UnloadAll tear them down in order.
std::unique_ptr<Scene>& ActiveSlot() {
    static auto* s_slot = new std::unique_ptr<Scene>();
    return *s_slot;
}
std::unique_ptr<Scene>& PersistentSlot() {
    static auto* s_slot = new std::unique_ptr<Scene>();
    return *s_slot;
}
std::vector<std::shared_ptr<AsyncOperation>> s_loads;
// Holds one name, so the last LoadScene call in a frame wins; empty means nothing is pending.
std::string s_pendingSync;

// The result points into the registry vector and is good only until the next Register or
// ClearRegistry.
const Registration* FindRegistration(std::string_view name) {
    for (auto& r : Registry())
        if (r.name == name) return &r;
    return nullptr;
}
}  // namespace

Event<Scene&> SceneManager::sceneLoaded;

// Goes from the last root to the first and checks the index again each time, since a callback may
// have removed roots.
Scene::~Scene() {
    // Tear down every root (callbacks run), then free.
    for (size_t i = _roots.size(); i-- > 0;)
        if (i < _roots.size()) World::TearDown(*_roots[i]);
    _roots.clear();
}

GameObject& Scene::CreateRoot(std::string name) { return AddRoot(GameObject::Create(std::move(name))); }

// A negative index or one at or past the end appends: with three roots, 1 inserts after the first,
// while 3 and -1 append. The object is in the list with its scene set before Refresh, so callbacks
// can already find it.
GameObject& Scene::AddRoot(std::unique_ptr<GameObject> object, int index) {
    GameObject& ref = *object;
    object->_parent = nullptr;
    object->SetSceneRecursive(this);
    if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(std::move(object));
    else _roots.insert(_roots.begin() + index, std::move(object));
    World::Refresh(ref);
    return ref;
}

// Gives up ownership without any teardown, or returns null if the object is not a root here. The
// object still names this scene until the caller sets another.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& object) {
    auto it = std::find_if(_roots.begin(), _roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == _roots.end()) return nullptr;
    auto out = std::move(*it);
    _roots.erase(it);
    return out;
}

// "Canvas/Home" looks for a root "Canvas" and hands "Home" to that object. Only the first live
// root of that name is searched.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& r : _roots)
        if (r->name() == head && !r->isDestroyRequested()) return rest.empty() ? r.get() : r->Find(rest);
    return nullptr;
}

// Registering a known name replaces its entry and moves it to the end. If two names share a build
// index, NameOfBuildIndex answers the earlier one.
void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [&](auto& r) { return r.name == name; }), reg.end());
    reg.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return FindRegistration(name) != nullptr; }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
    for (auto& r : Registry())
        if (r.buildIndex == buildIndex) return r.name;
    return {};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = std::string(name);
    if (!FindRegistration(name)) {
        Platform::Log::Error("scene '" + std::string(name) + "' is not registered");
        // An unknown scene gives an operation that is done from the start; its progress stays 0
        // and completed is not invoked.
        op->_done = true;
        return op;
    }
    s_loads.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = NameOfBuildIndex(buildIndex);
    if (name.empty()) {
        Platform::Log::Error("no scene has build index " + std::to_string(buildIndex));
        auto op = std::make_shared<AsyncOperation>();
        op->_done = true;
        return op;
    }
    return LoadSceneAsync(name);
}

void SceneManager::LoadScene(std::string_view name) {
    const Registration* r = FindRegistration(name);
    if (!r) {
        Platform::Log::Error("scene '" + std::string(name) + "' is not registered");
        return;
    }
    // Switching inside a frame would destroy objects whose callbacks may still be running, so it
    // waits for Tick.
    if (World::frameRunning()) s_pendingSync = std::string(name);
    else Activate(r->name, r->buildIndex);
}

void SceneManager::Activate(const std::string& name, int buildIndex) {
    const Registration* r = FindRegistration(name);
    if (!r) return;
    SceneBuilder builder = r->builder;   // the builder may register scenes
    // The old scene goes first, as a whole, so singletons found in it are gone before the new
    // one wakes up.
    ActiveSlot().reset();
    auto scene = std::make_unique<Scene>(name, buildIndex);
    Scene* raw = scene.get();
    // The slot is filled before the builder runs, so ActiveScene() already answers the new scene,
    // while LoadedScenes() leaves it out until _loaded is set.
    ActiveSlot() = std::move(scene);
    builder(*raw);
    raw->_loaded = true;
    // Roots may move themselves away while waking (DontDestroyOnLoad): walk a snapshot.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : raw->_roots) roots.emplace_back(*r);
    // Waking one root may destroy another; its Ref then gives null and it is skipped.
    for (auto& r : roots)
        if (GameObject* go = r.Get()) World::Refresh(*go);
    sceneLoaded.Invoke(*raw);
}

Scene* SceneManager::ActiveScene() { return ActiveSlot().get(); }

Scene& SceneManager::PersistentScene() {
    if (!PersistentSlot()) {
        PersistentSlot() = std::make_unique<Scene>("DontDestroyOnLoad", -1);
        // There is no builder to wait for, so it counts as loaded as soon as it exists.
        PersistentSlot()->_loaded = true;
    }
    return *PersistentSlot();
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    // Scenes own only roots, so the whole tree moves even when a child is passed.
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene& persistent = PersistentScene();
    if (root->scene() == &persistent) return;
    Scene* from = root->scene();
    if (!from) {
        Platform::Log::Warning("DontDestroyOnLoad on a detached object is ignored: " + root->name());
        return;
    }
    auto owned = from->TakeRoot(*root);
    if (!owned) return;
    // Moving between two loaded scenes keeps activity: no lifecycle calls happen.
    owned->SetSceneRecursive(&persistent);
    // Added directly, because AddRoot would call World::Refresh.
    persistent._roots.push_back(std::move(owned));
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    if (ActiveSlot() && ActiveSlot()->isLoaded()) out.push_back(ActiveSlot().get());
    if (PersistentSlot()) out.push_back(PersistentSlot().get());
    return out;
}

GameObject* SceneManager::FindByPath(std::string_view path) {
    // Plain paths are tried first, so a root named "Game" is preferred to a scene of that name.
    for (Scene* s : LoadedScenes())
        if (GameObject* g = s->Find(path)) return g;
    // A leading scene name: "Game/Canvas/X".
    size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view head = path.substr(0, slash);
        for (Scene* s : LoadedScenes())
            if (s->name() == head) return s->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void SceneManager::Tick() {
    if (!s_pendingSync.empty()) {
        // The pending name is taken and cleared before Activate, so a name stored during the
        // switch is kept for the next Tick.
        std::string name = std::move(s_pendingSync);
        s_pendingSync.clear();
        if (const Registration* r = FindRegistration(name)) Activate(r->name, r->buildIndex);
    }
    // One load at a time, in request order; progress moves by a fixed step per frame so that
    // runs repeat exactly.
    if (s_loads.empty()) return;
    auto op = s_loads.front();
    // Three ticks give 0.3, 0.6 and 0.9; the fourth activates the scene if that is allowed.
    if (op->_progress < 0.9f) {
        op->_progress = std::min(0.9f, op->_progress + 0.3f);
        return;
    }
    // A held operation stays at the front, so the loads behind it wait too.
    if (!op->_allowActivation) return;
    s_loads.erase(s_loads.begin());
    const Registration* r = FindRegistration(op->_sceneName);
    // If the name was unregistered meanwhile, no scene is built, yet the operation still finishes.
    if (r) Activate(r->name, r->buildIndex);
    // Set before the event, so handlers already see a finished operation.
    op->_progress = 1.0f;
    op->_done = true;
    op->completed.Invoke();
}

// Dropped operations stay unfinished and their completed event does not fire. The active scene
// goes first, while the persistent one still exists for its teardown callbacks.
void SceneManager::UnloadAll() {
    s_loads.clear();
    s_pendingSync.clear();
    ActiveSlot().reset();
    PersistentSlot().reset();
}

void SceneManager::ClearRegistry() { Registry().clear(); }

}  // namespace Engine
