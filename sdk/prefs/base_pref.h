#pragma once
// Small SDK records kept in the preference store as encrypted JSON text.
//
//   struct LaunchPref : BasePref<LaunchPref> {
//       static constexpr Pref PREF{"launch_pref"};       // the record's logical name
//       int _count = 0;
//       template <class V> void Fields(V& v) { v("count", _count); }
//   };
//   LaunchPref::Instance()._count += 1;
//   LaunchPref::Instance().Save();
//
// - The storage key is EncryptUtils::Encrypt(PREF.Name): Base64 text, the same on every device.
// - The first Instance() reads the text under that key, decrypts it and reads the JSON into a
//   fresh T through Engine::FromJson (fields missing from the JSON keep their defaults); no text
//   gives a fresh T. Then Init() runs. Later calls answer the same object.
// - Stored text that cannot be decrypted (another key) or read as JSON of T starts a fresh
//   record with one warning line; the unreadable text is first copied to
//   "<storage key>.corrupt-<unix seconds>", so the next Save() destroys nothing.
// - Save() writes the record's JSON, encrypted, under the key; every store write is committed
//   at once. It answers false (logged) when the key setting is missing or the store refuses.
// Main thread only.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "engine/core/type_name.h"

namespace Zintra::Sdk {

// The annotation that names a record: `static constexpr Pref PREF{"name"};` in the record class.
struct Pref {
    std::string_view Name;
};

template <class T>
concept PrefAnnotated = requires {
    { T::PREF.Name } -> std::convertible_to<std::string_view>;
};

namespace PrefDetail {
// The storage key of a record name (empty when it cannot be encrypted).
std::string StorageKey(std::string_view name);
// The JSON object of stored record text (Base64 cipher text), or nothing with `error` set.
std::optional<nlohmann::json> Decode(std::string_view stored, std::string& error);
// The decrypted JSON under `storageKey`: "{}" when nothing is stored; nothing when the stored
// text is unreadable (it is then kept aside, with a warning naming `typeName`).
std::optional<nlohmann::json> Load(const std::string& storageKey, const std::string& typeName);
// Called when the JSON did not fit the record: keeps the stored text aside, with a warning.
void Unfit(const std::string& storageKey, const std::string& typeName, const std::string& reason);
bool Store(const std::string& storageKey, const nlohmann::json& doc, const std::string& typeName);
}  // namespace PrefDetail

template <class T>
class BasePref {
public:
    virtual ~BasePref() = default;

    // The record, loaded on first access.
    static T& Instance() {
        static_assert(PrefAnnotated<T>, "a BasePref record names itself with static constexpr Pref PREF{...}");
        if (mInstance) return *mInstance;
        auto record = std::make_unique<T>();
        const std::string& key = prefName();
        const std::string type = Engine::FullTypeName<T>();
        if (!key.empty()) {
            if (auto doc = PrefDetail::Load(key, type)) {
                auto loaded = std::make_unique<T>();
                try {
                    Engine::FromJson(*doc, *loaded);
                    record = std::move(loaded);
                } catch (const Engine::CodecError& e) {
                    PrefDetail::Unfit(key, type, e.what());
                }
            }
        }
        mInstance = std::move(record);
        static_cast<BasePref&>(*mInstance).Init();
        return *mInstance;
    }

    // Writes this record under prefName().
    bool Save() {
        const std::string& key = prefName();
        return PrefDetail::Store(key, Engine::ToJson(static_cast<const T&>(*this)), Engine::FullTypeName<T>());
    }

    // The storage key (computed once; empty while the key setting is missing).
    static const std::string& prefName() {
        if (s_prefName.empty()) s_prefName = PrefDetail::StorageKey(T::PREF.Name);
        return s_prefName;
    }

    // Forgets the loaded record, so the next Instance() reads the store again (a new run in
    // tests). The old object stays alive, so references to it never dangle.
    static void Unload() {
        if (mInstance) s_unloaded.push_back(std::move(mInstance));
        s_prefName.clear();
    }

protected:
    // Called after every load; empty in the base.
    virtual void Init() {}

private:
    static inline std::unique_ptr<T> mInstance;
    static inline std::string s_prefName;
    static inline std::vector<std::unique_ptr<T>> s_unloaded;
};

}  // namespace Zintra::Sdk
