#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include <atomic>

#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Expected values below come from the openssl command line, for example
//   printf '%s' abc | openssl md5
//   printf '%s' abc | openssl enc -des-ede -K <hex> -nosalt -provider legacy -provider default | base64

TripleDesKey KeyFromHex(std::string_view hex) {
    TripleDesKey key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(std::stoul(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return key;
}

const TripleDesKey KEY = KeyFromHex("0123456789abcdeffedcba9876543210");

TEST(Md5, MatchesKnownDigests) {
    struct Case {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Md5Hex(c.text), c.hex) << c.text;
        const Md5Digest raw = Md5(c.text);
        EXPECT_EQ(raw[0], std::stoul(std::string(c.hex, 2), nullptr, 16)) << c.text;
        EXPECT_EQ(raw[15], std::stoul(std::string(c.hex + 30, 2), nullptr, 16)) << c.text;
    }
}

TEST(TripleDes, EncryptsToKnownCipherTextAndBack) {
    struct Case {
        std::string plain;
        const char* cipherBase64;
    } cases[] = {
        {"", "LiTuuFrvSa4="},                        // a whole block of padding
        {"abc", "mms+aMMkXGI="},
        {"12345678", "QdL/ujzcFf4uJO64Wu9Jrg=="},    // exactly one block: one more of padding
        {"Cosplay Closet \xEC\xBD\x94\xEC\x8A\xA4\xED\x94\x84\xEB\xA0\x88", "qMpLxuJDfjUdTMC+XQFQ/fxoz0m5coe7E0rrXm5S7G0="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        auto cipher = TripleDesEncrypt(KEY, AsBytes(c.plain));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(Base64Encode(*cipher), c.cipherBase64);
        auto decoded = Base64Decode(c.cipherBase64);
        ASSERT_TRUE(decoded);
        auto plain = TripleDesDecrypt(KEY, *decoded);
        ASSERT_TRUE(plain);
        EXPECT_EQ(AsText(*plain), c.plain);
    }
}

TEST(TripleDes, KeyFromTheMd5OfAPassPhraseMatchesTheCommandLine) {
    // The preference records use MD5(pass phrase) as the two-key triple DES key; this phrase
    // exists only in this test.
    const TripleDesKey key = Md5("Z7r2Qm9LkP4xW8vN3tY6");
    EXPECT_EQ(Md5Hex("Z7r2Qm9LkP4xW8vN3tY6"), "3e563bcce3cc4e6136cb60dc47ab75bd");
    auto cipher = TripleDesEncrypt(key, AsBytes("{\"launchCount\":3}"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Base64Encode(*cipher), "pZkFnrtmeFv3eQyA/6pwTeMgzCdB4Z3o");
    auto name = TripleDesEncrypt(key, AsBytes("remote_pref"));
    ASSERT_TRUE(name);
    EXPECT_EQ(Base64Encode(*name), "Iud9TnGh1CcAOdNkE8Ik1Q==");
}

TEST(TripleDes, DecryptRefusesWhatItCannotUnpad) {
    const auto good = *Base64Decode("QdL/ujzcFf4uJO64Wu9Jrg==");
    std::vector<uint8_t> lastByteFlipped = good;
    lastByteFlipped.back() ^= 0x01;
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    struct Case {
        const char* label;
        TripleDesKey key;
        std::vector<uint8_t> cipher;
    } cases[] = {
        {"empty input", KEY, {}},
        {"not whole blocks", KEY, truncated},
        {"damaged last block", KEY, lastByteFlipped},
        {"other key", KeyFromHex("00112233445566778899aabbccddeeff"), good},
    };
    for (const auto& c : cases) EXPECT_FALSE(TripleDesDecrypt(c.key, c.cipher).has_value()) << c.label;
}

TEST(TripleDes, RoundTripsEveryLengthAroundTheBlockSize) {
    for (size_t n = 0; n <= 33; ++n) {
        std::vector<uint8_t> plain(n);
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + n);
        auto cipher = TripleDesEncrypt(KEY, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8) << n;
        EXPECT_EQ(TripleDesDecrypt(KEY, *cipher), plain) << n;
    }
}

TEST(TripleDes, WorksFromManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto cipher = TripleDesEncrypt(KEY, AsBytes("abc"));
                if (!cipher || Base64Encode(*cipher) != "mms+aMMkXGI=") ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    struct Case {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},                    // the standard alphabet, not the URL one
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(c.bytes)), c.text) << c.text;
        auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(AsText(*decoded), c.bytes) << c.text;
    }
}

TEST(Base64, DecodeRefusesMalformedText) {
    for (const char* text : {"Zg", "Zg=", "Zm9", "Zg===", "====", "Z===", "=Zg=", "Zg=a", "Zm 9v", "Zm9v\n", "-_8=", "Zm9*",
                             "\xC3\xA4\xC3\xA4", "Zm9vYg==Zm9v"}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

TEST(Base64, LargeInputRoundTrips) {
    std::vector<uint8_t> big(10 * 1024 * 1024 + 1);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 131);
    const std::string text = Base64Encode(big);
    EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), big);
}

}  // namespace
}  // namespace Platform
