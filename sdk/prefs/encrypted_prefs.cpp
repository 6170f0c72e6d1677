/*
 * Keeps preferences with both the name and the value encrypted. Encrypting the same name under the
 * same pass phrase gives the same text, so reads, writes and HasKey find an entry by encrypting
 * its name again. DeleteAll works the other way round and recognises entries by whether their
 * stored name decrypts.
 */
#include "sdk/prefs/encrypted_prefs.h"

#include <memory>

#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/prefs/pref_store.h"
#include "sdk/prefs/encrypt_utils.h"

namespace Zintra::Sdk {

Platform::PrefStore& EncryptedProtectedPrefs::store() const { return _store ? *_store : Platform::PrefStore::Main(); }

std::string EncryptedProtectedPrefs::GetString(std::string_view key) {
    auto storedKey = EncryptUtils::Encrypt(key);
    if (!storedKey) return {};
    const std::string raw = store().GetString(*storedKey, "");
    // An empty value is still stored as one block of padding in cipher form, so empty raw text
    // means there is no entry.
    if (raw.empty()) return {};
    if (auto plain = EncryptUtils::Decrypt(raw)) return *plain;
    // The damaged entry also stays under its own key until a write replaces it.
    const std::string asideKey = *storedKey + ".corrupt-" + std::to_string(Platform::Clock::UnixSeconds());
    const bool kept = store().SetString(asideKey, raw);
    Platform::Log::Warning("protected prefs: the value of \"" + std::string(key) + "\" does not decrypt with the current key" +
                           (kept ? "; kept aside under \"" + asideKey + "\"" : std::string("; it could not be kept aside")));
    return {};
}

bool EncryptedProtectedPrefs::SetString(std::string_view key, std::string_view value) {
    auto storedKey = EncryptUtils::Encrypt(key);
    auto storedValue = EncryptUtils::Encrypt(value);
    // Both texts are encrypted before the store is touched, so a failure leaves the old entry as
    // it was.
    if (!storedKey || !storedValue) {
        Platform::Log::Error("protected prefs: \"" + std::string(key) + "\" was not stored: it could not be encrypted");
        return false;
    }
    return store().SetString(*storedKey, *storedValue);
}

bool EncryptedProtectedPrefs::HasKey(std::string_view key) {
    auto storedKey = EncryptUtils::Encrypt(key);
    return storedKey && store().HasKey(*storedKey);
}

bool EncryptedProtectedPrefs::DeleteAll() {
    bool ok = true;
    // DeleteKey stands before "&& ok" so that one failed delete does not stop the remaining ones;
    // the result is still false.
    for (const std::string& storedKey : store().Keys())
        if (EncryptUtils::Decrypt(storedKey)) ok = store().DeleteKey(storedKey) && ok;
    return ok;
}

void EncryptedProtectedPrefs::Install() { Framework::SetProtectedPrefs(std::make_unique<EncryptedProtectedPrefs>()); }

}  // namespace Zintra::Sdk
