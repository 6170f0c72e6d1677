#pragma once
// The common library's pre-filled pool of scene objects, by group id and object id.
//
// Authored: a list of groups, each with pool objects (id, template object, amount). On Start the
// manager makes `amount` copies of every template under its own object, parked inactive at
// (1000, 1000, 1000). Activate hands out an idle copy (making a new one when every copy of that
// kind is out); Deactivate takes one back. The copies belong to the manager's object (the scene
// tree owns them); the lists hold Refs, and a copy destroyed by someone else is skipped.
//
// Known quirk kept from the library: Activate answers nullptr for a (group, id) that never had a
// copy made (amount 0), even when its template exists.
//
// The first manager that wakes becomes INSTANCE and moves to the persistent scene, so it
// survives scene loads. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Zintra::Framework {

struct PoolObject {
    int id = 0;
    Engine::Ref<Engine::GameObject> ob;   // the template object
    int amount = 0;                        // copies made on Start
};

struct PoolGroup {
    std::string name;
    int id = 0;
    std::vector<PoolObject> listPoolObject;
};

class PoolManager : public Engine::Component {
public:
    static inline Engine::Ref<PoolManager> INSTANCE;

    // Copies position in the parking spot, in world units.
    static constexpr float PARK_POSITION = 1000.0f;

    using ObjectLists = std::map<int, std::map<int, std::vector<Engine::Ref<Engine::GameObject>>>>;

    PoolManager() = default;
    // A copy takes the authored groups only; the copies made belong to the original.
    PoolManager(const PoolManager& other) : Engine::Component(other), _listPoolGroup(other._listPoolGroup) {}

    const std::vector<PoolGroup>& listPoolGroup() const { return _listPoolGroup; }
    void setListPoolGroup(std::vector<PoolGroup> groups) { _listPoolGroup = std::move(groups); }

    // A new inactive copy of `original`, parked under this object and listed idle for (group, id).
    Engine::GameObject& MakeNewObject(int groupId, int id, const Engine::GameObject& original);
    // An idle copy of (group, id), activated and listed as handed out; nullptr when the idle map
    // has no list for (group, id), or when a new copy is needed and no template matches.
    Engine::GameObject* Activate(int groupId, int id);
    // Deactivates `object` and lists it idle again, when (group, id) has a handed-out list.
    void Deactivate(int groupId, int id, Engine::GameObject& object);

    const ObjectLists& allListObject() const { return _allListObject; }                  // idle
    const ObjectLists& allListObjectActivate() const { return _allListObjectActivate; }  // handed out

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const Engine::GameObject* FindTemplate(int groupId, int id) const;

    std::vector<PoolGroup> _listPoolGroup;
    ObjectLists _allListObject;
    ObjectLists _allListObjectActivate;
};

}  // namespace Zintra::Framework
