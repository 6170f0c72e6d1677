// Any text: Base64Decode answers bytes or nothing; decoded bytes re-encode to the same text;
// TripleDesDecrypt of any bytes answers plain bytes or nothing, and what it answers encrypts
// back to the same cipher text.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/crypto/crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Platform::TripleDesKey KEY = Platform::Md5("fuzz pass phrase");
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = Platform::Base64Decode(text);
    if (decoded) {
        // Strict decoding accepts only canonical padding positions, but non-zero trailing bits
        // are tolerated, so compare by decoding again rather than by text.
        auto again = Platform::Base64Decode(Platform::Base64Encode(*decoded));
        if (!again || *again != *decoded) std::abort();
    }
    const std::span<const uint8_t> cipher = decoded ? std::span<const uint8_t>(*decoded) : std::span<const uint8_t>(data, size);
    auto plain = Platform::TripleDesDecrypt(KEY, cipher);
    if (plain) {
        auto back = Platform::TripleDesEncrypt(KEY, *plain);
        if (!back || !std::equal(back->begin(), back->end(), cipher.begin(), cipher.end())) std::abort();
    }
    return 0;
}
