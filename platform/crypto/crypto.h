#pragma once
// MD5, two-key triple DES (ECB, PKCS#7 padding) and standard Base64, from GNU Nettle (linked
// statically, so the process loads no shared library for them). These serve the stored
// preference records, whose format fixes the algorithms; none of them protects anything
// against a determined reader (MD5 and DES are broken, ECB shows repeated blocks). Do not
// choose them for anything new.
//
// Threads: every function may be called from any thread; none keeps state between calls.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

using Md5Digest = std::array<uint8_t, 16>;
using TripleDesKey = std::array<uint8_t, 16>;   // K1 | K2; the third key is K1 again

// The 16-byte MD5 digest of `data`.
Md5Digest Md5(std::span<const uint8_t> data);
Md5Digest Md5(std::string_view text);
// The digest as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view text);

// Encrypts `plain` with two-key triple DES, EDE, ECB mode, PKCS#7 padding: the output is the
// input length rounded up to the next multiple of 8 (a whole block of padding when the input
// is already a multiple). Any key is used as given: DES parity bits are ignored and weak keys are
// not refused. Nothing only when the input is too large to pad (within 8 bytes of SIZE_MAX).
std::optional<std::vector<uint8_t>> TripleDesEncrypt(const TripleDesKey& key, std::span<const uint8_t> plain);
// The inverse. Nothing when the input is not a whole number of blocks or its padding is wrong
// (a different key, damaged bytes). A wrong key is detected only through the padding, so about
// one wrong key in 256 still "decrypts" into garbage bytes.
std::optional<std::vector<uint8_t>> TripleDesDecrypt(const TripleDesKey& key, std::span<const uint8_t> cipher);

// Standard Base64 (RFC 4648 alphabet with '+' and '/', '=' padding, no line breaks).
std::string Base64Encode(std::span<const uint8_t> data);
// Strict decoding: the length must be a multiple of 4, only alphabet characters, '=' only as
// one or two final characters. Anything else (white space, URL-safe '-' and '_', missing
// padding) answers nothing. The empty text decodes to no bytes. Bits of the last character
// beyond the final byte are ignored ("Zh==" decodes like "Zg==").
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

// Span views of text, for the functions above.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline std::string AsText(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace Platform
