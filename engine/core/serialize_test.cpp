/*
 * Tests the codec that turns C++ values into JSON documents and CBOR bytes and back. The sample
 * records list their members in one Fields template, so a single list serves writing and reading.
 * FullSample fills the widest record with limits and awkward values, and the round-trip, direct
 * CBOR and buffer tests compare against it. The other tests check number precision, or feed short
 * documents to FromJson to pin down defaults, replacement, optional values and error messages.
 * Reads go into an existing object, so what it held beforehand matters.
 */
#include "engine/core/serialize.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace Engine {
namespace {

using nlohmann::json;

// The values leave gaps, so a number cannot pass for a position: Shoes is the third name but has
// to be written as 12.
enum class Slot { Hair = 0, Hat = 3, Shoes = 12 };
enum Plain : uint8_t { PlainA = 1, PlainB = 250 };

// Has no Fields list, so it needs the Codec specialization further down. That one stands outside
// the unnamed namespace because a specialization must be declared in a namespace enclosing its
// primary template.
struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};

struct Item {
    std::string _skin;
    int _price = 200;
    bool _unlocked = false;
    bool operator==(const Item&) const = default;
    // A member left out of this list would be neither written nor read, yet operator== would still
    // compare it.
    template <class V>
    void Fields(V& v) {
        v("_skin", _skin);
        v("_price", _price);
        v("_unlocked", _unlocked);
    }
};

struct Outfit {
    std::string _name = "Outfit";
    std::vector<Item> _items;
    float _filter = 1.0f;
    bool operator==(const Outfit&) const = default;
    template <class V>
    void Fields(V& v) {
        v("_name", _name);
        v("_items", _items);
        v("_filter", _filter);
    }
};

struct Everything {
    bool _flag = false;
    int8_t _i8 = 0;
    uint8_t _u8 = 0;
    int16_t _i16 = 0;
    uint16_t _u16 = 0;
    int32_t _i32 = 0;
    uint32_t _u32 = 0;
    int64_t _i64 = 0;
    uint64_t _u64 = 0;
    float _f = 0;
    double _d = 0;
    std::string _text;
    Slot _slot = Slot::Hair;
    Plain _plain = PlainA;
    Outfit _outfit;
    std::vector<int> _ints;
    std::vector<bool> _bools;
    std::vector<std::vector<std::string>> _grid;
    std::map<std::string, Item> _byText;
    std::map<int, Item> _byInt;
    std::unordered_map<Slot, std::string> _bySlot;
    std::map<int64_t, bool> _byLong;
    std::optional<Outfit> _pk;
    // Starts engaged, so a null that was left out or skipped, instead of applied, would leave 5
    // behind and show up as a difference.
    std::optional<int> _maybe = 5;
    Colour _colour;
    json _raw;
    bool operator==(const Everything&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_flag", _flag);
        v("_i8", _i8);
        v("_u8", _u8);
        v("_i16", _i16);
        v("_u16", _u16);
        v("_i32", _i32);
        v("_u32", _u32);
        v("_i64", _i64);
        v("_u64", _u64);
        v("_f", _f);
        v("_d", _d);
        v("_text", _text);
        v("_slot", _slot);
        v("_plain", _plain);
        v("_outfit", _outfit);
        v("_ints", _ints);
        v("_bools", _bools);
        v("_grid", _grid);
        v("_byText", _byText);
        v("_byInt", _byInt);
        v("_bySlot", _bySlot);
        v("_byLong", _byLong);
        v("_pk", _pk);
        v("_maybe", _maybe);
        v("_colour", _colour);
        v("_raw", _raw);
    }
};

}  // namespace

// A type the codec does not know, hooked in through the customization point (as "#rrggbb").
template <>
struct Codec<Colour> {
    // The %02x keeps leading zeros, so the text has the 7 characters Read requires whatever the
    // values, and buf has room for the closing NUL: {0x12, 0xab, 0xff} gives "#12abff".
    static void Write(const Colour& c, json& out) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
        out = buf;
    }
    static void Read(const json& in, Colour& c) {
        // The type test must come first: get_ref on a value that is not a string throws the
        // library's own error instead of this CodecError.
        if (!in.is_string() || in.get_ref<const std::string&>().size() != 7) throw CodecError("expected colour text");
        unsigned r = 0, g = 0, b = 0;
        std::sscanf(in.get_ref<const std::string&>().c_str(), "#%02x%02x%02x", &r, &g, &b);
        c = {uint8_t(r), uint8_t(g), uint8_t(b)};
    }
};

namespace {

// Sets each member to something other than its default, so a field lost on the way shows up as an
// inequality instead of passing by luck.
Everything FullSample() {
    Everything e;
    e._flag = true;
    e._i8 = std::numeric_limits<int8_t>::min();
    e._u8 = std::numeric_limits<uint8_t>::max();
    e._i16 = std::numeric_limits<int16_t>::min();
    e._u16 = std::numeric_limits<uint16_t>::max();
    e._i32 = std::numeric_limits<int32_t>::min();
    e._u32 = std::numeric_limits<uint32_t>::max();
    e._i64 = std::numeric_limits<int64_t>::min();
    e._u64 = std::numeric_limits<uint64_t>::max();
    e._f = 0.1f;
    e._d = 1.0 / 3.0;
    // The NUL is added as a char because a std::string built from a literal stops at the first
    // one. The text must stay valid UTF-8, as dump() throws otherwise.
    e._text = std::string("h\xC3\xA9llo \xE3\x81\x82\n\"q\"\\ and a NUL:") + '\0' + "end";
    e._slot = Slot::Shoes;
    e._plain = PlainB;
    e._outfit._name = "Knight";
    e._outfit._items = {{"hat_01", 150, true}, {"dress_07", -3, false}};
    e._outfit._filter = 0.35f;
    e._ints = {-1, 0, 1, 1 << 30};
    e._bools = {true, false, true};
    e._grid = {{"a", "b"}, {}, {"c"}};
    e._byText = {{"hat_01", {"hat_01", 10, true}}, {"", {"empty key", 0, false}}};
    e._byInt = {{-7, {"neg", 1, false}}, {0, {}}, {123456, {"big", 2, true}}};
    e._bySlot = {{Slot::Hair, "bob"}, {Slot::Hat, "cap"}};
    e._byLong = {{std::numeric_limits<int64_t>::min(), true}, {std::numeric_limits<int64_t>::max(), false}};
    e._pk = Outfit{"Rival", {{"shoes_02", 80, true}}, 2.5f};
    e._maybe = std::nullopt;
    e._colour = {0x12, 0xab, 0xff};
    e._raw = json{{"free", {1, 2, "three"}}};
    return e;
}

TEST(Serialize, EveryFieldKindRoundTripsThroughJsonTextAndCbor) {
    const Everything original = FullSample();
    const json doc = ToJson(original);

    Everything fromText;
    FromJson(json::parse(doc.dump()), fromText);
    EXPECT_EQ(fromText, original);

    Everything fromCbor;
    FromJson(json::from_cbor(json::to_cbor(doc)), fromCbor);
    EXPECT_EQ(fromCbor, original);

    // The document's shape is the one other tools read.
    EXPECT_EQ(doc["_slot"], 12);
    EXPECT_EQ(doc["_bySlot"]["3"], "cap");
    EXPECT_EQ(doc["_byInt"]["-7"]["_skin"], "neg");
    EXPECT_EQ(doc["_colour"], "#12abff");
    EXPECT_TRUE(doc["_maybe"].is_null());
    EXPECT_EQ(doc["_outfit"]["_items"][1]["_price"], -3);
}

TEST(Serialize, FloatsAndDoublesRoundTripBitForBit) {
    // Includes signed zero, the ends of the normal range, a subnormal, and 16777217, which is 2^24
    // + 1 and rounds to 16777216 as a float.
    std::vector<float> floats = {0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, -3.4028235e38f,
                                 1.17549435e-38f, 1.4e-45f /* smallest subnormal */, 0.35f, 1e-7f};
    std::mt19937 rng(1234);
    while (floats.size() < 20000) {
        // Reinterpreting random bits spreads the samples over the whole exponent range, where a
        // uniform range of values would hardly reach tiny numbers.
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // JSON text has no form for infinity or NaN, so they are left to the CBOR test below.
        if (std::isfinite(f)) floats.push_back(f);
    }
    std::vector<double> doubles = {0.1, -0.0, 1e-308, 4.9e-324, 1.7976931348623157e308, 2.0 / 3.0};
    while (doubles.size() < 20000) {
        double d = std::bit_cast<double>((uint64_t(rng()) << 32) | rng());
        if (std::isfinite(d)) doubles.push_back(d);
    }

    auto viaText = [](const json& j) { return json::parse(j.dump()); };
    auto viaCbor = [](const json& j) { return json::from_cbor(json::to_cbor(j)); };
    // Each lambda has its own type; the unary plus turns both into the same function pointer type,
    // so one list can hold them.
    for (auto via : {+viaText, +viaCbor}) {
        const auto readFloats = FromJsonAs<std::vector<float>>(via(ToJson(floats)));
        ASSERT_EQ(readFloats.size(), floats.size());
        // Compares bits because == would accept 0.0 for -0.0. ASSERT stops at the first mismatch
        // instead of reporting thousands.
        for (size_t i = 0; i < floats.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(readFloats[i]), std::bit_cast<uint32_t>(floats[i])) << floats[i];
        const auto readDoubles = FromJsonAs<std::vector<double>>(via(ToJson(doubles)));
        for (size_t i = 0; i < doubles.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint64_t>(readDoubles[i]), std::bit_cast<uint64_t>(doubles[i])) << doubles[i];
    }
}

// Widening 0.1f to double gives about 0.100000001490116, so these texts hold only if the codec
// picks the short decimal. The ".0" keeps 1.0 a float when parsed.
TEST(Serialize, FloatsReadAsShortDecimalsInJsonText) {
    EXPECT_EQ(ToJson(0.1f).dump(), "0.1");
    EXPECT_EQ(ToJson(0.35f).dump(), "0.35");
    EXPECT_EQ(ToJson(1.0f).dump(), "1.0");
}

TEST(Serialize, NonFiniteFloatsSurviveCbor) {
    const std::vector<float> special = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
    const auto back = FromJsonAs<std::vector<float>>(json::from_cbor(json::to_cbor(ToJson(special))));
    EXPECT_EQ(back[0], special[0]);
    EXPECT_EQ(back[1], special[1]);
    EXPECT_TRUE(std::isnan(back[2]));
}

TEST(Serialize, AbsentOrNullKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    Outfit o;
    o._items = {{"default_hat", 1, true}};
    // _items is absent and _name is null: both must leave the object's value alone. "_extra" and
    // "_nested" match no field, whatever their shape.
    FromJson(json::parse(R"({"_name": null, "_extra": [1, 2], "_filter": 0.5, "_nested": {"x": 1}})"), o);
    EXPECT_EQ(o._name, "Outfit");
    ASSERT_EQ(o._items.size(), 1u);
    EXPECT_EQ(o._items[0]._skin, "default_hat");
    EXPECT_EQ(o._filter, 0.5f);

    // Inside a list, a record missing a field gets that field's default.
    FromJson(json::parse(R"({"_items": [{"_skin": "a"}, {"_price": 7, "_unlocked": null}]})"), o);
    ASSERT_EQ(o._items.size(), 2u);
    // Element 0 held default_hat with price 1 and unlocked true before this read. Getting 200 and
    // false shows that elements start from a new Item, not from the old one.
    EXPECT_EQ(o._items[0], (Item{"a", 200, false}));
    EXPECT_EQ(o._items[1], (Item{"", 7, false}));
}

TEST(Serialize, PresentContainersReplaceTheirContent) {
    Everything e;
    e._ints = {9, 9, 9};
    e._byText = {{"stale", {}}};
    e._bools = {true, true};
    // Merging instead of replacing would leave "stale" in the map or extra nines in the list, and
    // the empty array must clear _bools rather than count as absent.
    FromJson(json::parse(R"({"_ints": [4], "_byText": {"fresh": {"_price": 1}}, "_bools": []})"), e);
    EXPECT_EQ(e._ints, std::vector<int>{4});
    ASSERT_EQ(e._byText.size(), 1u);
    EXPECT_EQ(e._byText.at("fresh")._price, 1);
    EXPECT_EQ(e._byText.at("fresh")._skin, "");
    EXPECT_TRUE(e._bools.empty());
}

TEST(Serialize, OptionalNullMeansEmptyEvenOverAnEngagedDefault) {
    Everything e;
    ASSERT_EQ(e._maybe, 5);
    FromJson(json::parse(R"({"_maybe": null, "_pk": {"_name": "X"}})"), e);
    EXPECT_FALSE(e._maybe.has_value());
    ASSERT_TRUE(e._pk.has_value());
    EXPECT_EQ(e._pk->_name, "X");
    EXPECT_EQ(e._pk->_filter, 1.0f);   // the record's own default
}

TEST(Serialize, IntegersAreAcceptedForFloatingFields) {
    Everything e;
    // The parser stores both as integers. The second needs more than 32 bits but is below 2^53, so
    // a double holds it exactly.
    FromJson(json::parse(R"({"_f": 3, "_d": -12345678901234})"), e);
    EXPECT_EQ(e._f, 3.0f);
    EXPECT_EQ(e._d, -12345678901234.0);
}

TEST(Serialize, WrongTypesAndOutOfRangeValuesThrowNamingTheField) {
    struct Case {
        const char* document;
        const char* message;   // what() must contain this
    };
    // Limits are tested one step outside: -129 for int8_t, 2^31 for int32_t, and 2^63 for int64_t,
    // which the parser can hold only as unsigned. Messages carry the path to the value, with [i]
    // for list elements and .key for nested fields and map entries; a wrong root has no path.
    const Case cases[] = {
        {R"({"_flag": 1})", "_flag: expected boolean, got integer"},
        {R"({"_i32": "7"})", "_i32: expected integer, got string"},
        {R"({"_i32": 1.5})", "_i32: expected integer, got float"},
        {R"({"_i32": 2147483648})", "_i32: integer 2147483648 out of range"},
        {R"({"_i8": -129})", "_i8: integer -129 out of range"},
        {R"({"_u8": -1})", "_u8: integer -1 out of range"},
        {R"({"_u32": 4294967296})", "_u32: integer 4294967296 out of range"},
        {R"({"_i64": 9223372036854775808})", "_i64: integer 9223372036854775808 out of range"},
        {R"({"_plain": 256})", "_plain: integer 256 out of range"},
        {R"({"_f": 1e39})", "_f: number out of range for float"},
        {R"({"_d": "x"})", "_d: expected number, got string"},
        {R"({"_text": 5})", "_text: expected string, got integer"},
        {R"({"_outfit": []})", "_outfit: expected object, got array"},
        {R"({"_outfit": {"_items": {}}})", "_outfit._items: expected array, got object"},
        {R"({"_outfit": {"_items": [{}, {"_price": true}]}})", "_outfit._items[1]._price: expected integer, got boolean"},
        {R"({"_grid": [["a"], [1]]})", "_grid[1][0]: expected string, got integer"},
        {R"({"_bools": [true, 0]})", "_bools[1]: expected boolean, got integer"},
        {R"({"_byText": {"k": {"_skin": false}}})", "_byText.k._skin: expected string, got boolean"},
        {R"({"_byInt": {"abc": {}}})", "_byInt.abc: key \"abc\" is not an integer in range"},
        {R"({"_byInt": {"1.5": {}}})", "key \"1.5\" is not an integer"},
        {R"({"_byInt": {"": {}}})", "key \"\" is not an integer"},
        {R"({"_byInt": {"99999999999": {}}})", "key \"99999999999\" is not an integer in range"},
        {R"({"_bySlot": {" 3": "x"}})", "key \" 3\" is not an integer"},
        {R"({"_byLong": [true]})", "_byLong: expected object, got array"},
        {R"({"_pk": 3})", "_pk: expected object, got integer"},
        {R"({"_colour": "red"})", "_colour: expected colour text"},
        {R"([1, 2])", "expected object, got array"},
    };
    for (const Case& c : cases) {
        Everything e;
        try {
            FromJson(json::parse(c.document), e);
            ADD_FAILURE() << "no error for " << c.document;
        } catch (const CodecError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.document << " gave: " << error.what();
        }
    }
}

TEST(Serialize, DirectCborGivesTheSameDocumentAsJsonToCbor) {
    const Everything sample = FullSample();
    // Compares decoded documents, not bytes: the library's json keeps object keys sorted, while a
    // direct write may emit them in another order.
    EXPECT_EQ(json::from_cbor(ToCbor(sample)), ToJson(sample));
    Everything back;
    FromJson(json::from_cbor(ToCbor(sample)), back);
    EXPECT_EQ(back, sample);
    EXPECT_EQ(json::from_cbor(ToCbor(Everything{})), ToJson(Everything{}));

    // Scalars and lists, where no key order is involved, give the very same bytes.
    auto same = [](const auto& value) { EXPECT_EQ(ToCbor(value), json::to_cbor(ToJson(value))) << ToJson(value).dump(); };
    // Values around the CBOR head sizes: up to 23 fits in the first byte, then 1, 2, 4 or 8 bytes
    // follow. A negative n is stored as -1 - n, so -24 becomes 23 and takes one byte, while -25
    // becomes 24 and takes two.
    const int64_t integers[] = {0, 23, 24, 255, 256, 65535, 65536, 4294967295, 4294967296, -1, -24, -25, -256, -257,
                                -65537, -4294967297, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    for (int64_t v : integers) same(v);
    same(std::numeric_limits<uint64_t>::max());
    same(uint8_t{200});
    same(int8_t{-100});
    for (float f : {0.0f, -0.0f, 0.1f, 0.5f, 3.4028235e38f, 1.4e-45f, std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()})
        same(f);
    for (double d : {0.1, 0.5, 1e300, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        same(d);
    // String lengths use the same heads as integers, so they change size at the same limits.
    for (size_t n : {0u, 23u, 24u, 255u, 256u, 65535u, 65536u}) same(std::string(n, 'x'));
    same(std::vector<int>(300, 7));
    same(std::vector<bool>{true, false});
    same(std::optional<int>{});
    same(std::vector<Slot>{Slot::Hat, Slot::Shoes});
    same(std::map<int, int>{{-5, 1}, {10, 2}});   // sorted the same way: one key of each length
}

TEST(Serialize, KeptBufferAndAppendedEncodingsHoldExactlyTheirBytes) {
    const Everything sample = FullSample();
    const std::vector<uint8_t> expected = ToCbor(sample);

    // Overwriting a kept buffer: from empty, from one too small to hold the first head, and
    // over the left-overs of a larger encoding; the answered length covers exactly the bytes.
    for (size_t start : {size_t{0}, size_t{1}, size_t{3 << 20}}) {
        // The 0xee filler makes a byte the encoder failed to write show up in the comparison.
        std::vector<uint8_t> buffer(start, 0xee);
        for (int round = 0; round < 2; ++round) {
            const size_t n = WriteCborOver(sample, buffer);
            ASSERT_EQ(n, expected.size());
            // The buffer may stay longer than the encoding, so callers must go by the returned
            // length, not by size().
            ASSERT_GE(buffer.size(), n);
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
        }
    }
    // A string longer than the room ahead (several growths inside one write), then a small value
    // over the same buffer.
    std::vector<uint8_t> buffer;
    const std::string big(1 << 20, 'q');
    const size_t bigSize = WriteCborOver(big, buffer);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + bigSize), json::to_cbor(big));
    EXPECT_EQ(WriteCborOver(7, buffer), 1u);
    EXPECT_EQ(buffer[0], 0x07);

    // Appending keeps what was there and ends exactly after the new bytes.
    std::vector<uint8_t> out = {1, 2, 3};
    WriteCbor(sample, out);
    // Unlike with WriteCborOver, the vector's own size is the result here, so no spare room may be
    // left at the end.
    ASSERT_EQ(out.size(), 3 + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin() + 3));
    WriteCbor(big, out);
    EXPECT_EQ(out.size(), 3 + expected.size() + json::to_cbor(big).size());
}

TEST(Serialize, CborBinaryIsNotTakenForText) {
    // Needs CBOR, since JSON text has no binary type. The bytes come back as a binary value, which
    // _text must refuse instead of taking them as characters.
    json doc = {{"_text", json::binary({1, 2, 3})}};
    Everything e;
    EXPECT_THROW(FromJson(json::from_cbor(json::to_cbor(doc)), e), CodecError);
}

}  // namespace
}  // namespace Engine
