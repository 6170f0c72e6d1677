#pragma once
// The text cipher of the SDK's stored records: two-key triple DES (ECB, PKCS#7) keyed by the MD5
// of a pass phrase, as standard Base64 text. The format is fixed by the records already stored on
// devices; it hides text from casual readers and protects nothing against a determined one.
//
// The pass phrase is the setting encryptUtils.key (assets/settings/sdk.txt): 20 letters and
// digits, the same on every device. Changing it makes every stored record unreadable. It is read
// from the settings on each use (so --set reaches it) and never logged; without it every
// operation answers nothing and one error line says so.
//
// Threads: any.
#include <optional>
#include <string>
#include <string_view>

namespace Zintra::Sdk {

class EncryptUtils {
public:
    static constexpr const char* KEY_SETTING = "encryptUtils.key";

    // Base64 of the cipher bytes of the UTF-8 `text`. Nothing when the key setting is missing or
    // the cipher is unavailable.
    static std::optional<std::string> Encrypt(std::string_view text);
    // The text of Base64 `cipher`. Nothing when it is not Base64, not a whole number of blocks,
    // its padding does not check out (another key, damaged text), or the key is missing.
    static std::optional<std::string> Decrypt(std::string_view cipher);
    static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }
};

}  // namespace Zintra::Sdk
