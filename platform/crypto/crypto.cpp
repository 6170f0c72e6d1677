#include "platform/crypto/crypto.h"

#include <nettle/base64.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace Platform {
namespace {

constexpr size_t BLOCK = DES_BLOCK_SIZE;
static_assert(BLOCK == 8 && MD5_DIGEST_SIZE == std::tuple_size_v<Md5Digest>);

// Expands K1 | K2 into the three keys of EDE, the third being K1 again. Nettle reports weak
// DES keys but schedules them all the same; they are kept, as the stored records expect any key.
des3_ctx Schedule(const TripleDesKey& key) {
    uint8_t keys[DES3_KEY_SIZE];
    std::memcpy(keys, key.data(), key.size());
    std::memcpy(keys + key.size(), key.data(), DES_KEY_SIZE);
    des3_ctx ctx;
    static_cast<void>(des3_set_key(&ctx, keys));
    return ctx;
}

// The value of a Base64 character, or -1 outside the standard alphabet.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Md5Digest Md5(std::span<const uint8_t> data) {
    md5_ctx ctx;
    md5_init(&ctx);
    if (!data.empty()) md5_update(&ctx, data.size(), data.data());
    Md5Digest digest;
    md5_digest(&ctx, digest.size(), digest.data());
    return digest;
}

Md5Digest Md5(std::string_view text) { return Md5(AsBytes(text)); }

std::string Md5Hex(std::string_view text) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(32);
    for (uint8_t b : Md5(text)) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0f]);
    }
    return hex;
}

std::optional<std::vector<uint8_t>> TripleDesEncrypt(const TripleDesKey& key, std::span<const uint8_t> plain) {
    if (plain.size() > std::numeric_limits<size_t>::max() - BLOCK) return std::nullopt;
    // PKCS#7: 1 to 8 bytes, each holding the count; a whole block when the input fills its last.
    const size_t padding = BLOCK - plain.size() % BLOCK;
    std::vector<uint8_t> out(plain.size() + padding, static_cast<uint8_t>(padding));
    std::copy(plain.begin(), plain.end(), out.begin());
    const des3_ctx ctx = Schedule(key);
    // ECB: Nettle's block functions take each 8-byte block on its own, in place.
    des3_encrypt(&ctx, out.size(), out.data(), out.data());
    return out;
}

std::optional<std::vector<uint8_t>> TripleDesDecrypt(const TripleDesKey& key, std::span<const uint8_t> cipher) {
    if (cipher.empty() || cipher.size() % BLOCK != 0) return std::nullopt;
    std::vector<uint8_t> out(cipher.begin(), cipher.end());
    const des3_ctx ctx = Schedule(key);
    des3_decrypt(&ctx, out.size(), out.data(), out.data());
    // Every padding byte must hold the count; a wrong key or a damaged last block rarely gives that.
    const size_t padding = out.back();
    if (padding == 0 || padding > BLOCK) return std::nullopt;
    if (!std::all_of(out.end() - static_cast<ptrdiff_t>(padding), out.end(), [&](uint8_t b) { return b == padding; }))
        return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

std::string Base64Encode(std::span<const uint8_t> data) {
    if (data.empty()) return {};
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), data.data());
    return out;
}

// Our own decoder: Nettle's refuses text whose last character carries bits past the final byte
// ("Zh=="), which stored records have always been allowed to hold.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0) return std::nullopt;
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < text.size() - padding; ++i) {
        const int value = Base64Value(text[i]);
        if (value < 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // The last group: 3 characters give 2 bytes, 2 give 1; the bits left over are dropped.
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    } else if (count == 2) {
        out.push_back(static_cast<uint8_t>(bits >> 4));
    }
    return out;
}

}  // namespace Platform
