#include "sdk/prefs/base_pref.h"

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core/json_parse.h"
#include "platform/prefs/pref_store.h"
#include "sdk/prefs/encrypt_utils.h"

namespace Zintra::Sdk::PrefDetail {
namespace {

// Stored records are small; anything nested deeper than this is not one of ours.
constexpr int MAX_RECORD_DEPTH = 32;

// Copies the text still encrypted and leaves the original key as it was. A failed copy changes
// only the warning; the caller carries on with a fresh record either way.
void KeepAside(const std::string& storageKey, const std::string& raw, const std::string& typeName, const std::string& reason) {
    const std::string asideKey = storageKey + ".corrupt-" + std::to_string(Platform::Clock::UnixSeconds());
    if (Platform::PrefStore::Main().SetString(asideKey, raw))
        Platform::Log::Warning("Pref " + typeName + " is unreadable (" + reason + "); kept aside under \"" + asideKey +
                               "\", starting a fresh record");
    else
        Platform::Log::Warning("Pref " + typeName + " is unreadable (" + reason +
                               ") and could not be kept aside; starting a fresh record");
}

}  // namespace

// Empty text stands for failure: BasePref::Instance then skips loading, and Store refuses to
// write.
std::string StorageKey(std::string_view name) { return EncryptUtils::Encrypt(name).value_or(std::string()); }

std::optional<nlohmann::json> Decode(std::string_view stored, std::string& error) {
    auto text = EncryptUtils::Decrypt(stored);
    if (!text) {
        error = "it does not decrypt with the current key";
        return std::nullopt;
    }
    std::string reason;
    auto doc = Platform::JsonParse(*text, MAX_RECORD_DEPTH, &reason);
    // Valid JSON such as [1] is refused too, since a record is read by field name. Testing doc
    // first lets the message tell the two failures apart.
    if (!doc || !doc->is_object()) {
        error = doc ? "not a JSON object" : "not JSON: " + reason;
        return std::nullopt;
    }
    return doc;
}

// An empty object and no result mean different things: the first is a record never saved, the
// second is unreadable text that has already been kept aside.
std::optional<nlohmann::json> Load(const std::string& storageKey, const std::string& typeName) {
    const std::string raw = Platform::PrefStore::Main().GetString(storageKey, "");
    if (raw.empty()) return nlohmann::json::object();
    std::string error;
    auto doc = Decode(raw, error);
    if (!doc) KeepAside(storageKey, raw, typeName, error);
    return doc;
}

// Reads the store again, because the caller holds only the decoded JSON and the copy has to be the
// original text.
void Unfit(const std::string& storageKey, const std::string& typeName, const std::string& reason) {
    KeepAside(storageKey, Platform::PrefStore::Main().GetString(storageKey, ""), typeName, reason);
}

bool Store(const std::string& storageKey, const nlohmann::json& doc, const std::string& typeName) {
    // Without this check, every record saved while the key is missing would be written under the
    // same empty name.
    if (storageKey.empty()) {
        Platform::Log::Error("Pref " + typeName + " was not saved: no encryption key");
        return false;
    }
    // Replace bad UTF-8 instead of throwing: a server may have sent it.
    auto cipher = EncryptUtils::Encrypt(doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!cipher) {
        Platform::Log::Error("Pref " + typeName + " was not saved: it could not be encrypted");
        return false;
    }
    return Platform::PrefStore::Main().SetString(storageKey, *cipher);
}

}  // namespace Zintra::Sdk::PrefDetail
