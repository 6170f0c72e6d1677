#pragma once
// The older persistence variant of the common library: one object of T kept as JSON text under
// one key of the protected preference store.
//
//   struct Options : DataBase<Options> {
//       static constexpr const char* DATA_PREF = "pref_options";   // the class's DataAttribute
//       int _volume = 3;
//       template <class V> void Fields(V& v) { v("_volume", _volume); }
//   };
//   Options::Init();   // INSTANCE from the store, or a fresh Options
//   Options::INSTANCE->_volume = 5;
//   Options::Save();
//
// - The key comes from T::DATA_PREF. Without it, Pref() logs "Cannot find atrtribute: <type>"
//   and answers the empty key (nothing is cached, so the line repeats on each use).
// - Init() reads the text under Pref() through Engine::FromJson over a fresh T (missing fields
//   keep their defaults), or keeps the fresh T when there is none, then calls InitData().
//   Text that cannot be read is copied to "<key>.corrupt-<unix seconds>" (a "-n" suffix when
//   that key is taken, so an earlier copy is never overwritten) with one warning line
//   before the fresh T replaces it, so the next Save() does not destroy it.
// - An INSTANCE replaced by a later Init() stays alive until the process ends, so references
//   to its fields never dangle.
// Main thread only.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "engine/core/type_name.h"
#include "platform/core/json_parse.h"

namespace Zintra::Framework {

// Where DataBase objects keep their text. The default implementation is the plain preference
// store (Platform::PrefStore::Main()); the SDK installs its encrypted records at start-up.
class IProtectedPrefs {
public:
    virtual ~IProtectedPrefs() = default;
    // The text under `key`; empty when there is none.
    virtual std::string GetString(std::string_view key) = 0;
    // False when the value could not be stored (the store logs why).
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
};

// The installed protected store (the default one until SetProtectedPrefs).
IProtectedPrefs& ProtectedPrefs();
// Installs `prefs`; nullptr restores the default implementation.
void SetProtectedPrefs(std::unique_ptr<IProtectedPrefs> prefs);

// The class-level annotation that names a DataBase object's key.
template <class T>
concept DataAttribute = requires {
    { T::DATA_PREF } -> std::convertible_to<std::string_view>;
};

namespace DataBaseDetail {
void LogMissingAttribute(const std::string& typeName);
// Copies unreadable text aside in the protected store and logs one warning.
// Several in one second each get their own key ("<key>.corrupt-<seconds>[-n]").
void SetAside(const std::string& key, const std::string& text, const std::string& typeName, const std::string& reason);
// The JSON text of `doc`; bad UTF-8 in its strings is replaced (and logged) instead of throwing.
std::string JsonText(const nlohmann::json& doc, const std::string& typeName);
}  // namespace DataBaseDetail

template <class T>
class DataBase {
public:
    virtual ~DataBase() = default;

    static inline std::unique_ptr<T> INSTANCE;

    static std::string Pref() {
        if (!s_pref.empty()) return s_pref;
        if constexpr (DataAttribute<T>) {
            s_pref = std::string(std::string_view(T::DATA_PREF));
            return s_pref;
        } else {
            DataBaseDetail::LogMissingAttribute(Engine::FullTypeName<T>());
            return {};
        }
    }

    static void Init() {
        auto fresh = std::make_unique<T>();
        const std::string key = Pref();
        IProtectedPrefs& prefs = ProtectedPrefs();
        if (prefs.HasKey(key)) {
            const std::string text = prefs.GetString(key);
            std::string error;
            if (auto loaded = Decode(text, &error)) fresh = std::move(loaded);
            else DataBaseDetail::SetAside(key, text, Engine::FullTypeName<T>(), error);
        }
        if (INSTANCE) s_replaced.push_back(std::move(INSTANCE));
        INSTANCE = std::move(fresh);
        static_cast<DataBase&>(*INSTANCE).InitData();
    }

    // Stores INSTANCE's JSON text under Pref(); false when there is no INSTANCE or the store
    // refused the write. Text fields that are not valid UTF-8 (JSON text cannot hold them) are
    // saved with U+FFFD in place of each bad byte sequence, with one warning naming the type.
    static bool Save() {
        if (!INSTANCE) return false;
        return ProtectedPrefs().SetString(Pref(), DataBaseDetail::JsonText(Engine::ToJson(*INSTANCE), Engine::FullTypeName<T>()));
    }

    // The object in `text`, or nullptr with `error` set.
    static std::unique_ptr<T> Decode(std::string_view text, std::string* error = nullptr) {
        nlohmann::json doc = Platform::JsonParseOrDiscarded(text);
        if (doc.is_discarded()) {
            if (error) *error = "not JSON text";
            return nullptr;
        }
        auto data = std::make_unique<T>();
        try {
            Engine::FromJson(doc, *data);
        } catch (const Engine::CodecError& e) {
            if (error) *error = e.what();
            return nullptr;
        }
        return data;
    }

protected:
    // Called on INSTANCE after every Init(); empty in the base.
    virtual void InitData() {}

private:
    static inline std::string s_pref;
    static inline std::vector<std::unique_ptr<T>> s_replaced;
};

}  // namespace Zintra::Framework
