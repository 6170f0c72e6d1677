/*
 * Turns text into Base64 cipher text and back, with key material hashed from the pass phrase in
 * the settings. Both directions start at Material(), which reads the setting and then, under a
 * mutex, reuses or rebuilds the cached key. The caller receives its own copy of the key, so the
 * cipher itself runs outside the lock. A step that fails ends the call with nullopt.
 */
#include "sdk/prefs/encrypt_utils.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/crypto/crypto.h"

namespace Zintra::Sdk {
namespace {

// Guards the cached key and the report flags below. The setting is read before the lock is taken.
std::mutex s_mutex;
std::string s_keyText;                 // the pass phrase the cached material belongs to
Platform::TripleDesKey s_material{};
bool s_haveMaterial = false;
// The report flags are not cleared again, so a message appears at most once per process even if
// the setting is corrected and later goes wrong again.
bool s_reportedMissing = false;
bool s_reportedShape = false;

// The key material for the current setting, or nothing (logged once).
std::optional<Platform::TripleDesKey> Material() {
    const std::string key = Platform::Settings::GetString(EncryptUtils::KEY_SETTING, "");
    std::lock_guard lock(s_mutex);
    if (key.empty()) {
        if (!s_reportedMissing) {
            Platform::Log::Error(std::string("EncryptUtils: the setting ") + EncryptUtils::KEY_SETTING +
                                 " is missing; encrypted records can be neither read nor written");
            s_reportedMissing = true;
        }
        return std::nullopt;
    }
    // Comparing the phrase itself lets a changed setting take effect on the next call, while an
    // unchanged one skips the hashing.
    if (!s_haveMaterial || key != s_keyText) {
        // The shape check only leads to a warning: a 5-letter phrase is still hashed and used. The
        // lambda takes unsigned char because isalnum is undefined for negative values.
        const bool wellFormed = key.size() == 20 && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); });
        if (!wellFormed && !s_reportedShape) {
            Platform::Log::Warning(std::string("EncryptUtils: the setting ") + EncryptUtils::KEY_SETTING +
                                   " should be 20 letters and digits");
            s_reportedShape = true;
        }
        const Platform::Md5Digest digest = Platform::Md5(key);
        // std::copy does not check the destination, so the key type must hold at least as many
        // bytes as the digest.
        std::copy(digest.begin(), digest.end(), s_material.begin());
        s_keyText = key;
        s_haveMaterial = true;
    }
    return s_material;
}

}  // namespace

std::optional<std::string> EncryptUtils::Encrypt(std::string_view text) {
    auto key = Material();
    if (!key) return std::nullopt;
    auto cipher = Platform::TripleDesEncrypt(*key, Platform::AsBytes(text));
    if (!cipher) return std::nullopt;
    return Platform::Base64Encode(*cipher);
}

std::optional<std::string> EncryptUtils::Decrypt(std::string_view cipher) {
    auto key = Material();
    if (!key) return std::nullopt;
    auto bytes = Platform::Base64Decode(cipher);
    if (!bytes) return std::nullopt;
    auto plain = Platform::TripleDesDecrypt(*key, *bytes);
    if (!plain) return std::nullopt;
    return Platform::AsText(*plain);
}

}  // namespace Zintra::Sdk
