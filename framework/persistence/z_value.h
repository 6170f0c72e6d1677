#pragma once
// An observable saved value: a field of a data block that other code can watch.
//
//   ZValue<int> _gem{0};
//   _gem.eventValueChanged.Add(Engine::Delegate<int>::From<&ResourceBar::OnCoinChanged>(*this));
//   _gem = _gem.value() + 10;   // OnCoinChanged(new value), synchronously
//
// - Setting a value equal to the current one (by T's own ==, text by content) does nothing.
//   A NaN set over a NaN is no change either. Otherwise the value is stored first and then every subscriber is called once, in
//   subscription order, with the new value; all have run when the setter returns.
// - Only the value is saved (through Engine::Codec); subscribers never are, so a loaded block
//   starts with none.
// - A ZValue has one owner, the block field that holds it; everyone else keeps a reference.
//   It is neither copyable nor movable, so those references stay valid.
// - eventValueChanged.Add / Remove are safe from any thread; reading and setting the value are
//   not synchronised (main thread).
#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/serialize.h"

namespace Zintra::Framework {

template <class T>
concept ZValueType = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, int64_t> ||
                     std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string>;

template <ZValueType T>
class ZValue {
public:
    // Stores `defaultValue` without notifying anybody.
    explicit ZValue(T defaultValue = T{}) : _value(std::move(defaultValue)) {}
    ZValue(const ZValue&) = delete;
    ZValue& operator=(const ZValue&) = delete;

    const T& value() const { return _value; }
    operator const T&() const { return _value; }

    void setValue(T newValue) {
        if (Same(_value, newValue)) return;
        _value = std::move(newValue);
        // Hand out a copy: a subscriber that sets the value again must not change what later
        // subscribers of this notification receive.
        const T notified = _value;
        eventValueChanged.Invoke(notified);
    }
    ZValue& operator=(T newValue) {
        setValue(std::move(newValue));
        return *this;
    }

    Engine::Event<T> eventValueChanged;

private:
    // NaN never equals itself by ==; a NaN set over a NaN is still no change.
    static bool Same(const T& a, const T& b) {
        if constexpr (std::is_floating_point_v<T>) return a == b || (a != a && b != b);
        else return a == b;
    }
    T _value;
};

}  // namespace Zintra::Framework

// A ZValue is saved as its bare value.
template <Zintra::Framework::ZValueType T>
struct Engine::Codec<Zintra::Framework::ZValue<T>> {
    static void Write(const Zintra::Framework::ZValue<T>& v, nlohmann::json& out) { Engine::WriteJson(v.value(), out); }
    static void Read(const nlohmann::json& in, Zintra::Framework::ZValue<T>& v) {
        T value = v.value();
        Engine::FromJson(in, value);
        v.setValue(std::move(value));
    }
};
