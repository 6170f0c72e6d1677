#include "platform/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/core/log.h"

namespace Platform {
namespace {

// The library context and the algorithms fetched from it, made once. Never freed: OpenSSL
// tears its state down at exit by itself, and freeing after that would be unsafe.
struct Algorithms {
    OSSL_LIB_CTX* lib = nullptr;
    EVP_CIPHER* des = nullptr;
    EVP_MD* md5 = nullptr;
};

const Algorithms& Get() {
    static const Algorithms s_algorithms = [] {
        Algorithms a;
        a.lib = OSSL_LIB_CTX_new();
        if (!a.lib) {
            Log::Error("crypto: cannot create an OpenSSL library context");
            return a;
        }
        // Loading any provider turns off the implicit default one, so load both.
        if (!OSSL_PROVIDER_load(a.lib, "default")) Log::Error("crypto: the OpenSSL default provider is not available");
        if (!OSSL_PROVIDER_load(a.lib, "legacy"))
            Log::Error("crypto: the OpenSSL legacy provider is not available; triple DES will fail");
        a.des = EVP_CIPHER_fetch(a.lib, "DES-EDE-ECB", nullptr);
        if (!a.des) Log::Error("crypto: DES-EDE-ECB is not available");
        a.md5 = EVP_MD_fetch(a.lib, "MD5", nullptr);
        if (!a.md5) Log::Error("crypto: MD5 is not available");
        return a;
    }();
    return s_algorithms;
}

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

constexpr size_t BLOCK = 8;

std::optional<std::vector<uint8_t>> RunDes(const TripleDesKey& key, std::span<const uint8_t> in, bool encrypt) {
    const Algorithms& a = Get();
    if (!a.des) return std::nullopt;
    if (in.size() > static_cast<size_t>(INT_MAX) - 2 * BLOCK) return std::nullopt;
    if (!encrypt && (in.empty() || in.size() % BLOCK != 0)) return std::nullopt;
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), a.des, key.data(), nullptr, encrypt ? 1 : 0, nullptr) != 1)
        return std::nullopt;
    std::vector<uint8_t> out(in.size() + BLOCK);
    int written = 0;
    if (!in.empty() &&
        EVP_CipherUpdate(ctx.get(), out.data(), &written, in.data(), static_cast<int>(in.size())) != 1)
        return std::nullopt;
    int last = 0;
    // For decryption this is where wrong padding shows.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

Md5Digest Md5(std::span<const uint8_t> data) {
    Md5Digest digest{};
    const Algorithms& a = Get();
    unsigned int size = 0;
    if (!EVP_Digest(data.data(), data.size(), digest.data(), &size, a.md5 ? a.md5 : EVP_md5(), nullptr) ||
        size != digest.size()) {
        Log::Error("crypto: MD5 failed");
        digest.fill(0);
    }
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
    return RunDes(key, plain, true);
}

std::optional<std::vector<uint8_t>> TripleDesDecrypt(const TripleDesKey& key, std::span<const uint8_t> cipher) {
    return RunDes(key, cipher, false);
}

std::string Base64Encode(std::span<const uint8_t> data) {
    if (data.empty()) return {};
    std::string out;
    // EVP_EncodeBlock takes an int length; encode in slices of whole 3-byte groups.
    constexpr size_t SLICE = 3 * 1024 * 1024;
    out.reserve((data.size() + 2) / 3 * 4);
    for (size_t pos = 0; pos < data.size(); pos += SLICE) {
        const size_t n = std::min(SLICE, data.size() - pos);
        std::string chunk((n + 2) / 3 * 4 + 1, '\0');
        const int len = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(chunk.data()), data.data() + pos, static_cast<int>(n));
        out.append(chunk.data(), static_cast<size_t>(len));
    }
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0 || text.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(text[i])) return std::nullopt;
    // EVP_DecodeBlock skips white space and keeps the zero bytes of the padding; the checks
    // above leave it neither.
    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int len = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (len < 0 || static_cast<size_t>(len) != out.size()) return std::nullopt;
    out.resize(out.size() - padding);
    return out;
}

}  // namespace Platform
