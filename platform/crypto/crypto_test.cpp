/*
 * Pins digests, cipher texts and Base64 texts to fixed expected values, then checks that
 * encryption and decryption undo each other across keys, lengths and threads. Small helpers turn
 * hexadecimal into bytes or keys and back, so the tables can hold binary data as readable text.
 * The table tests decrypt and decode from the expected text rather than from the output just made,
 * so two mistakes that cancel out cannot pass. Their loops ASSERT an optional before reading it,
 * because ASSERT leaves the test where EXPECT would go on to read an empty one.
 */
#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Expected values below come from the openssl command line, for example
//   printf '%s' abc | openssl md5
//   printf '%s' abc | openssl enc -des-ede -K <hex> -nosalt -provider legacy -provider default | base64
// or, for the longer tables, from this module when it was built on OpenSSL's EVP interfaces, so
// that records written then still read back byte for byte.

std::vector<uint8_t> BytesFromHex(std::string_view hex) {
    // Two digits make one byte: "666f" gives 66 and 6f. An odd last digit is dropped by the
    // division, and a pair such as "zz" makes std::stoul throw.
    std::vector<uint8_t> bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(std::stoul(std::string(hex.substr(2 * i, 2)), nullptr, 16));
    return bytes;
}

std::string HexFromBytes(std::span<const uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t b : bytes) {
        hex.push_back(DIGITS[b >> 4]);
        hex.push_back(DIGITS[b & 0x0f]);
    }
    return hex;
}

// The text may hold at most 32 digits, since std::copy does not check that the bytes fit the 16 of
// the key. A shorter text leaves zeros at the end.
TripleDesKey KeyFromHex(std::string_view hex) {
    TripleDesKey key{};
    const std::vector<uint8_t> bytes = BytesFromHex(hex);
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

// The string contains a NUL at index 0, so it must be passed on with its size and not as a C
// string. Its 256 bytes fill 32 DES blocks exactly, so encrypting it adds a whole block and gives
// 264.
std::string EveryByteValue() {
    std::string bytes(256, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}

// The two halves differ, so swapping K1 and K2 in the key schedule would change the expected
// cipher texts. The tests only read this key, which lets threads share it.
const TripleDesKey KEY = KeyFromHex("0123456789abcdeffedcba9876543210");

TEST(Md5, MatchesKnownDigests) {
    struct Case {
        const char* label;
        std::string text;
        const char* hex;
    } cases[] = {
        {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"fox", "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        // The length field still fits the last block at 55 bytes, needs a block of its own at 56,
        // and a whole block of input is followed by a block of padding.
        {"55 bytes", std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},
        {"56 bytes", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a"},
        {"64 bytes", std::string(64, 'x'), "c1bb4f81d892b2d57947682aeb252456"},
        {"every byte value", EveryByteValue(), "e2c865db4162bed963bfaa9ef6ac18f0"},
        {"a million a", std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
    };
    for (const auto& c : cases) {
        // Md5Hex does its own formatting, while the second check goes through HexFromBytes. If
        // only this one fails, the digest is right and the formatting is wrong.
        EXPECT_EQ(Md5Hex(c.text), c.hex) << c.label;
        const Md5Digest raw = Md5(AsBytes(c.text));
        EXPECT_EQ(HexFromBytes(raw), c.hex) << c.label;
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
    // Md5Digest and TripleDesKey are the same array type, so the digest serves as the key without
    // conversion. Checking it first tells a changed digest from a changed cipher.
    EXPECT_EQ(Md5Hex("Z7r2Qm9LkP4xW8vN3tY6"), "3e563bcce3cc4e6136cb60dc47ab75bd");
    // The 17 bytes of text take 7 of padding, and the resulting 24 make 32 Base64 characters with
    // no '='. The 11 bytes of the name below become 16, which end in "==".
    auto cipher = TripleDesEncrypt(key, AsBytes("{\"launchCount\":3}"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Base64Encode(*cipher), "pZkFnrtmeFv3eQyA/6pwTeMgzCdB4Z3o");
    auto name = TripleDesEncrypt(key, AsBytes("remote_pref"));
    ASSERT_TRUE(name);
    EXPECT_EQ(Base64Encode(*name), "Iud9TnGh1CcAOdNkE8Ik1Q==");
}

TEST(TripleDes, ReadsAndWritesTheRecordsOfTheEarlierOpenSslBuild) {
    const TripleDesKey phraseKey = Md5("Z7r2Qm9LkP4xW8vN3tY6");
    // With both key halves equal, the middle decryption of EDE undoes the first encryption and one
    // DES encryption is left, hence "single DES in disguise". The table gives cipher text in
    // hexadecimal, where 16 digits are one block, so repeated blocks can be seen.
    struct Case {
        const char* label;
        TripleDesKey key;
        std::string plain;
        const char* cipherHex;
    } cases[] = {
        {"preference record", phraseKey, "{\"coins\":1250,\"gems\":40,\"unlocked\":[\"ribbon_01\",\"wig_07\"]}",
         "6bb01007ae0f6ac5e9a1a19a5ab6915bb145ffcc53e46aca207b46530184609deabf5ec95eea5bbccd154c22a05ed93f4af709f071231686ef61fca99527e0f1"},
        {"two whole blocks", phraseKey, "0123456789abcdef", "55d2e619e9509a97223aeb8c0b34c5899fb1ce2737b056d1"},
        // ECB: equal plain blocks give equal cipher blocks; the padding block equals the one above.
        {"repeated blocks", phraseKey, std::string(24, 'A'),
         "721dd7bf9a684247721dd7bf9a684247721dd7bf9a6842479fb1ce2737b056d1"},
        {"every byte value", Md5("closet"), EveryByteValue(),
         "f9f482a53d80a3c282964cb3348f342064ff3bebf422cc2a92d657afdcfbffaa56564f8df18a973e6add85de2a76b627"
         "36d47c8665975968f6966359eb1a329b64104dba54ad87251e0105f311798e97f3b46f581af6417dfa3cba6137705447"
         "34a2d15f8fd286ac8498214fd19d710495a81486b87693a7244f3ba5f4396a321fc55cc943271c10b761d8d348b928a3"
         "9ce6466c94a79f4866319727fa3c47bea953abed19e8b918d396544bff4e51127c10a18e01f431a168b009ba2b9fedd2"
         "96aca8a0561bc4444b3c29dc34af664dd03dcd7c2ead9cc190281eae4eb71ff4be0bc33770c0c70fa11c3a9436412207"
         "9b796cfaa46f5221a7193b44fd2c1b0c1287042aa3efb04a"},
        // A weak DES key is used, not refused.
        {"weak first key", KeyFromHex("0101010101010101fedcba9876543210"), "weak key half", "e0db5bdef59b1cbb4ebef8a55af4de20"},
        {"both keys equal", KeyFromHex("0123456789abcdef0123456789abcdef"), "single DES in disguise",
         "ec436af575fe62ddaebf6ff7ba7ad8a5505ec92b61c21a4c"},
        // The low bit of every key byte is DES parity and changes nothing.
        {"parity bits set", KEY, "parity", "9a332b101880fa2a"},
        {"parity bits flipped", KeyFromHex("0022446688aacceeffddbb9977553311"), "parity", "9a332b101880fa2a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cipher = TripleDesEncrypt(c.key, AsBytes(c.plain));
        ASSERT_TRUE(cipher);
        EXPECT_EQ(HexFromBytes(*cipher), c.cipherHex);
        auto plain = TripleDesDecrypt(c.key, BytesFromHex(c.cipherHex));
        ASSERT_TRUE(plain);
        EXPECT_EQ(AsText(*plain), c.plain);
    }
}

TEST(TripleDes, RoundTripsUnderEveryKindOfKeyAndOnlyUnderItsOwn) {
    const TripleDesKey keys[] = {
        KEY,
        Md5("Z7r2Qm9LkP4xW8vN3tY6"),
        KeyFromHex("0101010101010101fedcba9876543210"),   // weak first key
        KeyFromHex("0123456789abcdef0123456789abcdef"),   // both keys equal
        KeyFromHex("00000000000000000000000000000000"),
        KeyFromHex("ffffffffffffffffffffffffffffffff"),
    };
    // Decryption must strip one run of padding and no more: the eight 08 bytes are followed by
    // eight more of real padding, and the first eight have to survive. The text with NULs needs
    // its explicit length of 12, or the string would end at the first NUL.
    const std::string plains[] = {
        "",
        std::string(8, '\x08'),   // looks like a padding block itself
        std::string("\0zero\0bytes\0", 12),
        EveryByteValue(),
        std::string(100000, 'r'),
    };
    for (size_t k = 0; k < std::size(keys); ++k) {
        for (const std::string& plain : plains) {
            SCOPED_TRACE("key " + HexFromBytes(keys[k]) + ", " + std::to_string(plain.size()) + " bytes");
            auto cipher = TripleDesEncrypt(keys[k], AsBytes(plain));
            ASSERT_TRUE(cipher);
            // Adding 1 after the division gives input that already fills its blocks a further one:
            // 0 bytes become 8, 12 become 16 and 256 become 264.
            EXPECT_EQ(cipher->size(), (plain.size() / 8 + 1) * 8);
            auto back = TripleDesDecrypt(keys[k], *cipher);
            ASSERT_TRUE(back);
            EXPECT_EQ(AsText(*back), plain);
            // Another key of the table gives other bytes or nothing (its padding check fails).
            const TripleDesKey& other = keys[(k + 1) % std::size(keys)];
            // The modulo pairs the last key with the first. Neighbours in the table must differ in
            // more than parity bits, because keys that differ only there decrypt alike and the
            // check below would fail. Keys and texts are fixed, so the outcome is the same on each
            // run.
            auto wrong = TripleDesDecrypt(other, *cipher);
            EXPECT_TRUE(!wrong || AsText(*wrong) != plain);
        }
    }
}

TEST(TripleDes, DecryptRefusesWhatItCannotUnpad) {
    // Two blocks: the text "12345678" and a block of padding. Damage to the second block therefore
    // hits nothing but padding.
    const auto good = *Base64Decode("QdL/ujzcFf4uJO64Wu9Jrg==");
    std::vector<uint8_t> lastByteFlipped = good;
    // One changed cipher bit scrambles the whole decrypted block, not just its last byte. In ECB
    // the first block would still decrypt correctly, so the padding is all that can reveal the
    // damage.
    lastByteFlipped.back() ^= 0x01;
    // 15 bytes leave a remainder of 7, so this is refused before any decryption.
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
    // The padding check lets about one wrong key in 256 through, so the "other key" row holds for
    // this pairing of key and cipher text. After changing either, the row may need a different
    // key. Empty input is refused because even an empty text encrypts to 8 bytes.
    for (const auto& c : cases) EXPECT_FALSE(TripleDesDecrypt(c.key, c.cipher).has_value()) << c.label;
}

TEST(TripleDes, RoundTripsEveryLengthAroundTheBlockSize) {
    // 0 to 33 passes four block boundaries and meets each remainder from 0 to 7. The size goes
    // from 8 at n = 7 to 16 at n = 8, and reaches 40 at n = 33.
    for (size_t n = 0; n <= 33; ++n) {
        std::vector<uint8_t> plain(n);
        // Adding n makes the content differ between lengths as well. The cast keeps the low byte:
        // i = 7 and n = 8 give 267, stored as 11.
        for (size_t i = 0; i < n; ++i) plain[i] = static_cast<uint8_t>(i * 37 + n);
        auto cipher = TripleDesEncrypt(KEY, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), (n / 8 + 1) * 8) << n;
        // An empty optional compares unequal to a vector, so a refused decryption is reported here
        // without an ASSERT.
        EXPECT_EQ(TripleDesDecrypt(KEY, *cipher), plain) << n;
    }
}

TEST(TripleDes, WorksFromManyThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    // 8 threads make 200 calls each with one shared key. Any state kept between calls could mix up
    // their results, which the atomic counter gathers for a single check after the joins.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                auto cipher = TripleDesEncrypt(KEY, AsBytes("abc"));
                if (!cipher || Base64Encode(*cipher) != "mms+aMMkXGI=") ++failures;
            }
        });
    }
    // The threads hold `failures` by reference, so they must end before it is read or goes out of
    // scope.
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
    // The rows cover the three possible endings: a remainder of 1 byte gives "==", 2 bytes give
    // "=", and 0 gives no padding. Empty text must decode to an empty vector, not to nothing, to
    // get past the ASSERT.
    for (const auto& c : cases) {
        EXPECT_EQ(Base64Encode(AsBytes(c.bytes)), c.text) << c.text;
        auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(AsText(*decoded), c.bytes) << c.text;
    }
}

TEST(Base64, DecodeIgnoresBitsPastTheLastByte) {
    struct Case {
        const char* text;
        const char* bytesHex;
    } cases[] = {
        {"Zh==", "66"}, {"Zm9=", "666f"}, {"Zm+=", "666f"}, {"AB==", "00"}, {"AAB=", "0000"}, {"/w==", "ff"}, {"//8=", "ffff"},
    };
    // "Zh==" holds the values 25 and 33, so the 12 bits are 25 * 64 + 33 = 1633. Dropping the low
    // 4 leaves 102, which is 66 in hexadecimal; "Zg==" gives 1632 and the same byte.
    for (const auto& c : cases) {
        auto decoded = Base64Decode(c.text);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(HexFromBytes(*decoded), c.bytesHex) << c.text;
    }
}

TEST(Base64, DecodeRefusesMalformedText) {
    // Texts such as "Zg" and "Zm9v\n" fail on their length. "====" and "Z===" have a valid length,
    // but at most two '=' count as padding, so a third is met as a character outside the alphabet.
    // "Zg=a" and "Zm9vYg==Zm9v" fail likewise on '=' before the end.
    for (const char* text : {"Zg", "Zg=", "Zm9", "Zg===", "====", "Z===", "=Zg=", "Zg=a", "Zm 9v", "Zm9v\n", "-_8=", "Zm9*",
                             "\xC3\xA4\xC3\xA4", "Zm9vYg==Zm9v"}) {
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
    }
}

TEST(Base64, LargeInputRoundTrips) {
    // The extra byte leaves a remainder of 2 after division by 3, so a large input also ends in a
    // partly filled group.
    std::vector<uint8_t> big(10 * 1024 * 1024 + 1);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 131);
    const std::string text = Base64Encode(big);
    // Rounds up to whole groups of 3 bytes: 10485761 bytes make 3495254 groups and 13981016
    // characters. A line break anywhere would add to that.
    EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Base64Decode(text), big);
}

}  // namespace
}  // namespace Platform
