#pragma once
// A callback whose identity is (owner, handler). A delegate made again for the same owner and
// member function compares equal to the first, so it can remove a subscription without keeping
// the original object around. Lambdas take an explicit key instead of a member function:
//
//   auto d = Delegate<int>::From<&Bar::OnValue>(bar);            // member handler
//   auto e = Delegate<int>::FromLambda(this, "refresh", [this](int v) { ... });
//
// The owner's identity is the object itself, not the static type it is named through: a
// delegate made through a derived class and one made through a base of the same object (with
// the same member function) are equal. Polymorphic owners are normalised to their most-derived
// object; others to their own address.
//
// A member delegate stores a few pointers and calls through a thunk, without allocating. A
// lambda delegate shares its callable (one allocation when made, none when copied or called).
// The owner must outlive the subscription; a Connection held by the owner makes sure it does.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

// What makes two delegates equal: the owner object and the handler.
struct DelegateIdentity {
    const void* owner = nullptr;
    const void* key = nullptr;
    friend bool operator==(const DelegateIdentity&, const DelegateIdentity&) = default;
};

struct DelegateIdentityHash {
    size_t operator()(const DelegateIdentity& id) const {
        // Addresses share their low and high bits; mix them all into every bit.
        uint64_t h = reinterpret_cast<uintptr_t>(id.owner) * 0x9e3779b97f4a7c15ull;
        h ^= reinterpret_cast<uintptr_t>(id.key) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
        h ^= h >> 31;
        return static_cast<size_t>(h * 0xbf58476d1ce4e5b9ull);
    }
};

// The address that stands for `owner` whatever static type names it.
template <class Owner>
const void* ObjectIdentity(const Owner& owner) {
    if constexpr (std::is_polymorphic_v<Owner>) return dynamic_cast<const void*>(&owner);
    else return static_cast<const void*>(&owner);
}

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <auto Method, class Owner>
    static Delegate From(Owner& owner) {
        Delegate d;
        d._target = const_cast<void*>(static_cast<const void*>(&owner));
        d._id = {ObjectIdentity(owner), &KeyOf<Method>::tag};
        d._fn = &MemberThunk<Method, Owner>;
        return d;
    }

    // A free function; its owner is null.
    template <auto Function>
    static Delegate FromFunction() {
        Delegate d;
        d._fn = &FunctionThunk<Function>;
        d._id = {nullptr, &KeyOf<Function>::tag};
        return d;
    }

    // `owner` and `key` identify the handler; two lambda delegates with equal owner and key
    // compare equal whatever their bodies. Use a string literal or an address as the key, and
    // name the owner by its most-derived address (ObjectIdentity) when it has bases.
    template <class F>
    static Delegate FromLambda(const void* owner, const void* key, F&& f) {
        Delegate d;
        d._id = {owner, key};
        d._closure = std::make_shared<std::function<void(Args...)>>(std::forward<F>(f));
        d._target = d._closure.get();
        d._fn = &ClosureThunk;
        return d;
    }

    void operator()(Args... args) const { _fn(_target, args...); }

    explicit operator bool() const { return _fn != nullptr; }
    const void* owner() const { return _id.owner; }
    const DelegateIdentity& identity() const { return _id; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a._id == b._id; }

private:
    using Fn = void (*)(void*, Args...);

    // One tag per handler, whatever class the owner is named through.
    template <auto M>
    struct KeyOf {
        static inline const char tag = 0;
    };

    template <auto Method, class Owner>
    static void MemberThunk(void* o, Args... a) {
        (static_cast<Owner*>(o)->*Method)(a...);
    }
    template <auto Function>
    static void FunctionThunk(void*, Args... a) {
        Function(a...);
    }
    static void ClosureThunk(void* closure, Args... a) { (*static_cast<std::function<void(Args...)>*>(closure))(a...); }

    void* _target = nullptr;   // the owner as the thunk expects it, or the closure
    Fn _fn = nullptr;
    DelegateIdentity _id;
    std::shared_ptr<std::function<void(Args...)>> _closure;   // keeps _target alive for lambdas
};

}  // namespace Platform
