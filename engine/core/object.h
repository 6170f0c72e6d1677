#pragma once
// Identity and weak handles for engine objects (game objects and components).
//
// Every Object gets an ObjectId (slot + generation) from a process-wide registry when it is
// constructed and gives it back when destroyed. A Ref<T> holds only the id, so it reads empty
// (Get() == nullptr) once the target is gone, and a slot reused later never matches an old Ref
// because its generation moved on. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;   // 0 never matches a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
    uint64_t Packed() const { return (uint64_t(generation) << 32) | slot; }
};

class Object {
public:
    ObjectId id() const { return _id; }
    virtual ~Object();

    // Answers the live object with this id, or nullptr.
    static Object* Find(ObjectId id);

protected:
    Object();
    // A copy is a new object with an id of its own.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }

private:
    ObjectId _id;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : _id(target ? target->id() : ObjectId{}) {}
    Ref(const T& target) : _id(target.id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _id(other.id()) { NoteCopy(); }

    Ref(const Ref& other) : _id(other._id) { NoteCopy(); }
    Ref& operator=(const Ref& other) = default;

    // nullptr once the target was destroyed.
    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Ref& o) const { return _id == o._id; }

    // Used by deep copies to point refs inside the copied tree at the copies.
    void RemapTo(ObjectId id) { _id = id; }

private:
    void NoteCopy();
    ObjectId _id;
};

// While a deep copy runs, every Ref copied is recorded so that, once the whole tree exists,
// refs that pointed into the original tree can be re-pointed at the matching copies.
class RefRemapScope {
public:
    RefRemapScope();
    ~RefRemapScope();
    RefRemapScope(const RefRemapScope&) = delete;
    RefRemapScope& operator=(const RefRemapScope&) = delete;

    static RefRemapScope* Current();
    void Record(ObjectId* ref) { _refs.push_back(ref); }
    void Map(ObjectId from, ObjectId to) { _map.push_back({from, to}); }
    // Re-points every recorded ref whose target is in the map.
    void Apply();

private:
    struct Pair { ObjectId from, to; };
    std::vector<ObjectId*> _refs;
    std::vector<Pair> _map;
    RefRemapScope* _outer = nullptr;
};

template <class T>
void Ref<T>::NoteCopy() {
    if (auto* scope = RefRemapScope::Current()) scope->Record(&_id);
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>{}(r.id().Packed()); }
};
