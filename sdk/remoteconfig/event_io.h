#pragma once
// The socket event name of a message record or handler, as an annotation on the type:
//
//   struct CSInitSession {
//       static constexpr EventIO EVENT_IO{"init_session"};
//       ...
//   };
//   EventIONameOf<CSInitSession>()   // "init_session"; nothing for a type without EVENT_IO
#include <concepts>
#include <optional>
#include <string_view>

namespace Zintra::Sdk {

struct EventIO {
    std::string_view Name;
};

template <class T>
concept HasEventIO = requires {
    { T::EVENT_IO.Name } -> std::convertible_to<std::string_view>;
};

template <class T>
constexpr std::optional<std::string_view> EventIONameOf() {
    if constexpr (HasEventIO<T>) return std::string_view(T::EVENT_IO.Name);
    else return std::nullopt;
}

}  // namespace Zintra::Sdk
