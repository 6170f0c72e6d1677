#pragma once
// A callback whose identity is (owner, handler). A delegate made again for the same owner and
// member function compares equal to the first, so it can remove a subscription without keeping
// the original object around. Lambdas take an explicit key instead of a member function:
//
//   auto d = Delegate<int>::From<&Bar::OnValue>(bar);            // member handler
//   auto e = Delegate<int>::FromLambda(this, "refresh", [this](int v) { ... });
//
// A member delegate stores two pointers and calls through a thunk, without allocating. A
// lambda delegate shares its callable (one allocation when made, none when copied or called).
// The owner must outlive the subscription: components unsubscribe in OnDisable/OnDestroy.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <auto Method, class Owner>
    static Delegate From(Owner& owner) {
        Delegate d;
        d._owner = const_cast<void*>(static_cast<const void*>(&owner));
        d._fn = &MemberThunk<Method, Owner>;
        d._key = &KeyOf<Method, Owner>::tag;
        return d;
    }

    // A free function; its owner is null.
    template <auto Function>
    static Delegate FromFunction() {
        Delegate d;
        d._fn = &FunctionThunk<Function>;
        d._key = &KeyOf<Function, void>::tag;
        return d;
    }

    // `owner` and `key` identify the handler; two lambda delegates with equal owner and key
    // compare equal whatever their bodies. Use a string literal or an address as the key.
    template <class F>
    static Delegate FromLambda(const void* owner, const void* key, F&& f) {
        Delegate d;
        d._owner = const_cast<void*>(owner);
        d._key = key;
        d._closure = std::make_shared<std::function<void(Args...)>>(std::forward<F>(f));
        d._fn = &ClosureThunk;
        return d;
    }

    void operator()(Args... args) const {
        if (_closure) (*_closure)(args...);
        else _fn(_owner, args...);
    }

    explicit operator bool() const { return _fn != nullptr; }
    const void* owner() const { return _owner; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a._owner == b._owner && a._key == b._key; }

private:
    using Fn = void (*)(void*, Args...);

    template <auto M, class O>
    struct KeyOf { static inline const char tag = 0; };

    template <auto Method, class Owner>
    static void MemberThunk(void* o, Args... a) { (static_cast<Owner*>(o)->*Method)(a...); }
    template <auto Function>
    static void FunctionThunk(void*, Args... a) { Function(a...); }
    static void ClosureThunk(void*, Args...) {}   // placeholder; closures are called directly

    void* _owner = nullptr;
    Fn _fn = nullptr;
    const void* _key = nullptr;
    std::shared_ptr<std::function<void(Args...)>> _closure;
};

}  // namespace Engine
