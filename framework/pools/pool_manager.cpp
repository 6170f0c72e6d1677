/*
 * Keeps two sets of lists per group id and object id, idle and handed out, and moves a copy's Ref
 * between them as it is activated and deactivated. Start fills the idle lists through
 * MakeNewObject, which Activate also calls when no idle copy is left. Nothing is recorded on the
 * copy itself, so Deactivate needs the same two ids that were given to Activate.
 */
#include "framework/pools/pool_manager.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/template.h"

namespace Zintra::Framework {

void PoolManager::Awake() {
    if (!INSTANCE) {
        INSTANCE = Engine::Ref<PoolManager>(this);
        Engine::SceneManager::DontDestroyOnLoad(gameObject());
    }
}

void PoolManager::OnDestroy() {
    // A manager that never became INSTANCE leaves the slot alone when it dies. Once the slot is
    // empty, the next manager to wake can take it.
    if (INSTANCE.Get() == this) INSTANCE.Reset();
}

void PoolManager::Start() {
    for (const PoolGroup& group : _listPoolGroup) {
        for (const PoolObject& item : group.listPoolObject) {
            for (int i = 0; i < item.amount; ++i) {
                const Engine::GameObject* original = item.ob.Get();
                // Ends the loop for this item only; the items after it are still copied.
                if (!original) break;   // the template is gone
                MakeNewObject(group.id, item.id, *original);
            }
        }
    }
}

Engine::GameObject& PoolManager::MakeNewObject(int groupId, int id, const Engine::GameObject& original) {
    Engine::GameObject& copy = Engine::Instantiate(original, &gameObject());
    copy.transform().setPosition({PARK_POSITION, PARK_POSITION, PARK_POSITION});
    // No world rotation: undo whatever the parent chain turns.
    copy.transform().setLocalEulerAngles({0, 0, -gameObject().transform().eulerZ()});
    // The first copy of a kind creates its list here, and Activate relies on that list to
    // recognise the kind.
    _allListObject[groupId][id].emplace_back(copy);
    copy.SetActive(false);
    return copy;
}

Engine::GameObject* PoolManager::Activate(int groupId, int id) {
    auto group = _allListObject.find(groupId);
    // Looks up with find, since operator[] would create an empty list and make an unknown kind
    // look known.
    if (group == _allListObject.end()) return nullptr;
    auto list = group->second.find(id);
    if (list == group->second.end()) return nullptr;
    auto& idle = list->second;

    // Copies destroyed elsewhere leave empty refs behind; they are dropped here.
    std::erase_if(idle, [](const Engine::Ref<Engine::GameObject>& r) { return !r; });
    // A copy that other code switched on while it was listed idle is passed over. Dereferencing is
    // valid because the empty refs were erased just before.
    auto it = std::find_if(idle.begin(), idle.end(), [](const auto& r) { return !r->activeSelf(); });
    Engine::GameObject* object = nullptr;
    if (it != idle.end()) {
        object = it->Get();
        object->SetActive(true);
        idle.erase(it);
    } else {
        const Engine::GameObject* original = FindTemplate(groupId, id);
        if (!original) return nullptr;
        object = &MakeNewObject(groupId, id, *original);
        object->SetActive(true);
        // MakeNewObject has just listed the copy as idle, so it is taken out again; otherwise it
        // would be in both lists.
        auto& fresh = _allListObject[groupId][id];
        fresh.erase(std::find(fresh.begin(), fresh.end(), Engine::Ref<Engine::GameObject>(*object)));
    }
    _allListObjectActivate[groupId][id].emplace_back(*object);
    return object;
}

void PoolManager::Deactivate(int groupId, int id, Engine::GameObject& object) {
    auto group = _allListObjectActivate.find(groupId);
    if (group == _allListObjectActivate.end()) return;
    auto list = group->second.find(id);
    if (list == group->second.end()) return;
    // The copy is switched off where it stands; it is not moved back to the parking spot.
    object.SetActive(false);
    auto& out = list->second;
    const Engine::Ref<Engine::GameObject> ref(object);
    if (auto it = std::find(out.begin(), out.end(), ref); it != out.end()) out.erase(it);
    _allListObject[groupId][id].push_back(ref);
}

const Engine::GameObject* PoolManager::FindTemplate(int groupId, int id) const {
    for (const PoolGroup& group : _listPoolGroup) {
        // Several groups may share an id: when one lacks the object id, the search goes on in the
        // next.
        if (group.id != groupId) continue;
        for (const PoolObject& item : group.listPoolObject)
            if (item.id == id) return item.ob.Get();
    }
    return nullptr;
}

}  // namespace Zintra::Framework
