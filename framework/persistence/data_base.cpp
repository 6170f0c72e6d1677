/*
 * Keeps the one installed preference store and the helpers that the DataBase template calls when a
 * key is undeclared, stored text is unreadable or a string is not UTF-8. Set-aside copies go
 * through ProtectedPrefs() as well, so they land in the same store as the text they preserve.
 */
#include "framework/persistence/data_base.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"

namespace Zintra::Framework {
namespace {

class PlainProtectedPrefs final : public IProtectedPrefs {
public:
    std::string GetString(std::string_view key) override { return Platform::PrefStore::Main().GetString(key); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Platform::PrefStore::Main().SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return Platform::PrefStore::Main().HasKey(key); }
    bool DeleteAll() override { return Platform::PrefStore::Main().DeleteAll(); }
};

// Built on the first call, so it can be used during static initialisation of other files.
std::unique_ptr<IProtectedPrefs>& Installed() {
    static std::unique_ptr<IProtectedPrefs> s_prefs = std::make_unique<PlainProtectedPrefs>();
    return s_prefs;
}

}  // namespace

IProtectedPrefs& ProtectedPrefs() { return *Installed(); }

void SetProtectedPrefs(std::unique_ptr<IProtectedPrefs> prefs) {
    // The previous store is destroyed here, so a reference taken earlier from ProtectedPrefs()
    // must not be used afterwards. Replacing null keeps the dereference in ProtectedPrefs() valid.
    Installed() = prefs ? std::move(prefs) : std::make_unique<PlainProtectedPrefs>();
}

namespace DataBaseDetail {

void LogMissingAttribute(const std::string& typeName) { Platform::Log::Warning("Cannot find atrtribute: " + typeName); }

void SetAside(const std::string& key, const std::string& text, const std::string& typeName, const std::string& reason) {
    const std::string base = key + ".corrupt-" + std::to_string(Platform::Clock::UnixSeconds());
    std::string asideKey = base;
    // Three copies of key "k" within second 1700000000 end in ".corrupt-1700000000", then the same
    // with "-1" and "-2".
    for (int n = 1; ProtectedPrefs().HasKey(asideKey); ++n) asideKey = base + "-" + std::to_string(n);
    if (ProtectedPrefs().SetString(asideKey, text))
        Platform::Log::Warning("Data " + typeName + " under \"" + key + "\" is unreadable (" + reason + "); kept under \"" +
                               asideKey + "\", starting with defaults");
    else
        Platform::Log::Warning("Data " + typeName + " under \"" + key + "\" is unreadable (" + reason +
                               ") and could not be kept aside; starting with defaults");
}

std::string JsonText(const nlohmann::json& doc, const std::string& typeName) {
    try {
        return doc.dump();
    } catch (const nlohmann::json::type_error&) {
        Platform::Log::Warning("Data " + typeName +
                               " holds text that is not valid UTF-8; saved with U+FFFD in place of the bad bytes");
        // The first three arguments are the defaults of dump(), so only the treatment of bad bytes
        // differs from the normal text.
        return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
}

}  // namespace DataBaseDetail
}  // namespace Zintra::Framework
