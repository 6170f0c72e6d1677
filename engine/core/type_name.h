#pragma once
// Compile-time type names: "Game::DataResources" and the dotted full name "Game.DataResources"
// used for save files and singleton objects.
#include <string>
#include <string_view>

namespace Engine {

template <class T>
constexpr std::string_view TypeNameOf() {
    // __PRETTY_FUNCTION__: "constexpr std::string_view Engine::TypeNameOf() [with T = Game::X; ...]"
    std::string_view p = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    auto start = p.find(key);
    if (start == std::string_view::npos) return "?";
    start += key.size();
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}

// "Game::DataResources" -> "Game.DataResources".
inline std::string DottedName(std::string_view cppName) {
    std::string out;
    for (size_t i = 0; i < cppName.size(); ++i) {
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            out.push_back('.');
            ++i;
        } else {
            out.push_back(cppName[i]);
        }
    }
    return out;
}

template <class T>
std::string FullTypeName() { return DottedName(TypeNameOf<T>()); }

// The class name without namespaces ("DataResources").
template <class T>
std::string ShortTypeName() {
    std::string_view n = TypeNameOf<T>();
    auto pos = n.rfind("::");
    return std::string(pos == std::string_view::npos ? n : n.substr(pos + 2));
}

}  // namespace Engine
