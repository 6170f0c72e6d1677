/*
 * Keeps the table that turns object ids into live pointers, and the stack of scopes that redirect
 * references during a deep copy. Constructors claim a slot and destructors release it, while Find
 * checks the generation before handing out the pointer. Nothing here locks.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <unordered_map>

namespace Engine {
namespace {
struct Slot {
    uint32_t generation = 0;
    Object* object = nullptr;
};

// Slot 0 is never used, so a default ObjectId never resolves.
// Never destroyed: objects owned by other statics (the persistent scene) may outlive the end
// of main and still unregister themselves.
std::vector<Slot>& Slots() {
    static auto* s_slots = new std::vector<Slot>(1);
    return *s_slots;
}
std::vector<uint32_t>& FreeSlots() {
    static auto* s_free = new std::vector<uint32_t>();
    return *s_free;
}
RefRemapScope* s_remapScope = nullptr;

ObjectId Allocate(Object* object) {
    auto& slots = Slots();
    auto& free = FreeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    // Taken after push_back, since growing the vector would invalidate an earlier reference.
    Slot& s = slots[slot];
    // Skips 0 when the counter wraps, because 0 marks an empty id.
    if (++s.generation == 0) s.generation = 1;
    s.object = object;
    return {slot, s.generation};
}
}  // namespace

Object::Object() : _id(Allocate(this)) {}
Object::Object(const Object&) : _id(Allocate(this)) {}

Object::~Object() {
    auto& slots = Slots();
    if (_id.slot < slots.size() && slots[_id.slot].generation == _id.generation) {
        slots[_id.slot].object = nullptr;
        FreeSlots().push_back(_id.slot);
    }
}

Object* Object::Find(ObjectId id) {
    if (id.generation == 0) return nullptr;
    const auto& slots = Slots();
    if (id.slot >= slots.size()) return nullptr;
    const Slot& s = slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

// Scopes nest: the destructor restores the outer one, so they must end in reverse order.
RefRemapScope::RefRemapScope() : _outer(s_remapScope) { s_remapScope = this; }
RefRemapScope::~RefRemapScope() { s_remapScope = _outer; }
RefRemapScope* RefRemapScope::Current() { return s_remapScope; }

void RefRemapScope::Apply() {
    std::unordered_map<uint64_t, ObjectId> map;
    map.reserve(_map.size());
    for (const Pair& p : _map) map[p.from.Packed()] = p.to;
    // Writes through stored addresses, so the recorded refs must not have moved or died since they
    // were copied.
    for (ObjectId* ref : _refs) {
        auto it = map.find(ref->Packed());
        if (it != map.end()) *ref = it->second;
    }
    _refs.clear();
}

}  // namespace Engine
