#pragma once
// Reading a document that does not quite fit, keeping what does: FromJsonKeeping reads `in`
// over `value` like Engine::FromJson, but a field, map entry or list element that does not
// read keeps its default (a map entry that is not even its kind of value is left out) and its
// path goes to `bad` ("_datas.hat._price: expected an integer, got a string"). A record's
// other fields, a map's other entries and a list's other elements are read as usual. Used to
// save what can be saved of a damaged save file. Main thread or any, no shared state.
#include <string>
#include <vector>

#include "engine/core/serialize.h"

namespace Engine {

template <class T>
void FromJsonKeeping(const nlohmann::json& in, T& value, std::vector<std::string>& bad, const std::string& path = {});

namespace Detail {
inline std::string Joined(const std::string& path, const std::string& segment) {
    if (path.empty()) return segment;
    return segment.front() == '[' ? path + segment : path + "." + segment;
}

struct KeepingReader {
    const nlohmann::json& in;
    std::vector<std::string>& bad;
    const std::string& path;
    template <class F>
    void operator()(std::string_view name, F& field) {
        auto it = in.find(name);
        if (it == in.end()) return;
        FromJsonKeeping(*it, field, bad, Joined(path, std::string(name)));
    }
};
}  // namespace Detail

template <class T>
void FromJsonKeeping(const nlohmann::json& in, T& value, std::vector<std::string>& bad, const std::string& path) {
    const std::string at = path.empty() ? std::string() : path + ": ";
    const auto leaf = [&] {
        try {
            FromJson(in, value);
        } catch (const CodecError& e) {
            bad.push_back(at + e.what());
        }
    };
    if constexpr (HasCodec<T>) {
        leaf();
    } else if constexpr (Record<T>) {
        if (!in.is_object()) {
            bad.push_back(at + "expected an object, got " + std::string(in.type_name()));
            return;
        }
        Detail::KeepingReader reader{in, bad, path};
        value.Fields(reader);
    } else if constexpr (Detail::IsSpecialization<T, std::map> || Detail::IsSpecialization<T, std::unordered_map>) {
        using K = typename T::key_type;
        using E = typename T::mapped_type;
        if (!in.is_object()) {
            bad.push_back(at + "expected an object, got " + std::string(in.type_name()));
            return;
        }
        value.clear();
        for (const auto& [keyText, element] : in.items()) {
            const std::string entryPath = Detail::Joined(path, keyText);
            K key{};
            try {
                key = Detail::ParseKey<K>(keyText);
            } catch (const CodecError& e) {
                bad.push_back(entryPath + ": " + e.detail());
                continue;
            }
            E entry{};
            if constexpr (Record<E> && !HasCodec<E>) {
                if (!element.is_object()) {
                    bad.push_back(entryPath + ": expected an object, got " + std::string(element.type_name()));
                    continue;
                }
            }
            const size_t before = bad.size();
            FromJsonKeeping(element, entry, bad, entryPath);
            // A leaf entry that did not read is left out; a record keeps its good fields.
            if constexpr (!Record<E> || HasCodec<E>) {
                if (bad.size() != before) continue;
            }
            value.insert_or_assign(std::move(key), std::move(entry));
        }
    } else if constexpr (Detail::IsSpecialization<T, std::vector>) {
        if constexpr (std::same_as<typename T::value_type, bool>) {
            leaf();
        } else {
            if (!in.is_array()) {
                bad.push_back(at + "expected an array, got " + std::string(in.type_name()));
                return;
            }
            value.clear();
            value.reserve(in.size());
            size_t index = 0;
            for (const auto& element : in)
                FromJsonKeeping(element, value.emplace_back(), bad, path + "[" + std::to_string(index++) + "]");
        }
    } else {
        leaf();
    }
}

}  // namespace Engine
