#pragma once
// The common library's name-based event dispatcher.
//
// Handlers are registered per receiver under an event name and called with the pushed data:
//
//   EventManager::AddEvent("coins", &shop, EventManager::Bind<&Shop::OnCoins>(shop));
//   EventManager::PushEvent("coins", {std::any(120)});   // calls shop.OnCoins(120)
//   EventManager::RemoveEvent("coins", &shop);
//
// Components derive from EventComponent, which registers and removes its handlers itself.
// Records derive from BaseEvent (usually through AttributedEvent<Self>) and carry their name in
// a static attribute:
//
//   struct EventShopOpened : AttributedEvent<EventShopOpened> {
//       static constexpr EventAttribute ATTRIBUTE{"shop_opened", false};
//   };
//
// Dispatch rules:
// - One registration per receiver and name; a second one is a std::logic_error.
// - PushEvent calls the receivers of a name in registration order, walking a snapshot: handlers
//   registered or removed during a push take effect from the next push.
// - An exception from a handler ends the push and reaches the caller.
// - A handler whose parameters do not match the data (count or type) throws
//   std::invalid_argument, which reaches the caller like any handler error.
// - Pushing a name nobody registered does nothing.
//
// Handler data is a span of std::any. Bound member handlers take values or const references;
// a parameter of a BaseEvent-derived type also accepts the `const BaseEvent*` that
// PushEvent(const BaseEvent&) sends, when the record has that type. Main thread only.
#include <any>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Zintra::Framework {

// The name (and log flag) of an event record type or of a handler.
struct EventAttribute {
    std::string_view messageName;
    bool log;
    constexpr EventAttribute(std::string_view messageName, bool log) : messageName(messageName), log(log) {}
};

// A record type or component that declares `static constexpr EventAttribute ATTRIBUTE{...}`.
template <class T>
concept HasEventAttribute = requires {
    { T::ATTRIBUTE } -> std::convertible_to<const EventAttribute&>;
};

// Base of the name-based event records.
class BaseEvent {
public:
    virtual ~BaseEvent() = default;

    const std::string& messageName() const { return _messageName; }
    void setMessageName(std::string messageName) { _messageName = std::move(messageName); }
    bool log() const { return _log; }
    void setLog(bool log) { _log = log; }

protected:
    BaseEvent() = default;
    explicit BaseEvent(const EventAttribute& attribute) : _messageName(attribute.messageName), _log(attribute.log) {}
    BaseEvent(const BaseEvent&) = default;
    BaseEvent& operator=(const BaseEvent&) = default;

private:
    std::string _messageName;
    bool _log = false;
};

// A BaseEvent that takes its name and log flag from Derived::ATTRIBUTE when Derived declares
// one (empty name and false otherwise).
template <class Derived>
class AttributedEvent : public BaseEvent {
protected:
    AttributedEvent() : BaseEvent(AttributeOf()) {}

private:
    static EventAttribute AttributeOf() {
        if constexpr (HasEventAttribute<Derived>) return Derived::ATTRIBUTE;
        else return EventAttribute{"", false};
    }
};

using EventArgs = std::span<const std::any>;
using EventHandler = std::function<void(EventArgs)>;

namespace Detail {

template <class M>
struct EventMethodTraits;
template <class R, class C, class... P>
struct EventMethodTraits<R (C::*)(P...)> { using Owner = C; using Params = std::tuple<P...>; };
template <class R, class C, class... P>
struct EventMethodTraits<R (C::*)(P...) const> { using Owner = C; using Params = std::tuple<P...>; };
template <class R, class C, class... P>
struct EventMethodTraits<R (C::*)(P...) noexcept> { using Owner = C; using Params = std::tuple<P...>; };
template <class R, class C, class... P>
struct EventMethodTraits<R (C::*)(P...) const noexcept> { using Owner = C; using Params = std::tuple<P...>; };

// Reads one handler argument of parameter type P out of a std::any; nullptr on a type mismatch.
template <class P>
struct EventArgReader {
    using Value = std::remove_cvref_t<P>;
    static_assert(!std::is_lvalue_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>,
                  "event handler parameters are values or const references");

    static const Value* Read(const std::any& data) {
        if (auto* value = std::any_cast<Value>(&data)) return value;
        if constexpr (std::is_base_of_v<BaseEvent, Value>) {
            if (auto* record = std::any_cast<const BaseEvent*>(&data)) return dynamic_cast<const Value*>(*record);
            if (auto* record = std::any_cast<const Value*>(&data)) return *record;
        }
        return nullptr;
    }
};

[[noreturn]] void ThrowArgumentCount(size_t expected, size_t given);
[[noreturn]] void ThrowArgumentType(size_t index, const std::type_info& given);

template <auto Method, class Receiver, class Params, size_t... I>
void CallEventHandler(Receiver& receiver, EventArgs datas, std::index_sequence<I...>) {
    if (datas.size() != sizeof...(I)) ThrowArgumentCount(sizeof...(I), datas.size());
    std::tuple<const typename EventArgReader<std::tuple_element_t<I, Params>>::Value*...> args{
        EventArgReader<std::tuple_element_t<I, Params>>::Read(datas[I])...};
    ((std::get<I>(args) ? void() : ThrowArgumentType(I, datas[I].type())), ...);
    (receiver.*Method)(*std::get<I>(args)...);
}

}  // namespace Detail

class EventManager {
public:
    static constexpr std::string_view TAG = "EventManager";

    EventManager() = delete;

    // --- record types ---
    // Declares a record type for Init (replaces scanning the program's types).
    template <class E>
        requires std::derived_from<E, BaseEvent> && HasEventAttribute<E>
    static void RegisterEventType() { RegisterEventType(E::ATTRIBUTE.messageName, typeid(E)); }
    // Rebuilds eventMap from the declared record types; a name declared by two types is a
    // std::logic_error (eventMap is left empty then).
    static void Init();
    static const std::map<std::string, std::type_index, std::less<>>& eventMap();

    // --- registrations ---
    // Registers `parent`'s handler for `eventName`; a second one for the same parent and name
    // throws std::logic_error. `parent` identifies the receiver only and is never dereferenced.
    static void AddEvent(std::string_view eventName, const void* parent, EventHandler handler);
    // Removes `parent`'s registration for `eventName`, if any.
    static void RemoveEvent(std::string_view eventName, const void* parent);
    // Receivers currently registered under `eventName`.
    static size_t CountReceivers(std::string_view eventName);

    // A handler that calls `receiver.*Method` with the pushed data converted to its parameter
    // types. `receiver` must outlive the registration.
    template <auto Method, class Receiver>
    static EventHandler Bind(Receiver& receiver) {
        using Params = typename Detail::EventMethodTraits<decltype(Method)>::Params;
        return [&receiver](EventArgs datas) {
            Detail::CallEventHandler<Method, Receiver, Params>(receiver, datas,
                                                               std::make_index_sequence<std::tuple_size_v<Params>>{});
        };
    }

    // --- pushing ---
    // PushEvent(baseEvent.messageName(), {&baseEvent}); the data is a `const BaseEvent*`.
    static void PushEvent(const BaseEvent& baseEvent);
    static void PushEvent(std::string_view eventName, EventArgs datas);
    static void PushEvent(std::string_view eventName, std::initializer_list<std::any> datas) {
        PushEvent(eventName, EventArgs(datas.begin(), datas.size()));
    }

private:
    static void RegisterEventType(std::string_view name, std::type_index type);
};

}  // namespace Zintra::Framework
