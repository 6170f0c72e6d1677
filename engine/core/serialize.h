#pragma once
// A field-visitor codec between C++ records and nlohmann::json. The save blocks store its output
// as CBOR, DataBase objects as JSON text, and the configuration assets are read through it.
//
// A record lists its fields once and becomes a JSON object keyed by field name:
//
//   struct QuestRecord {
//       int _progress = 0;
//       std::string _id;
//       template <class V> void Fields(V& v) { v("_progress", _progress); v("_id", _id); }
//   };
//
// Supported field types: bool, every integer width, float, double, std::string, enums (as their
// integer), records (anything with Fields), std::vector<T>, std::map / std::unordered_map keyed by
// text, integer or enum (a JSON object; integer and enum keys as decimal text), std::optional<T>
// (null when empty), nlohmann::json (kept as is), and any type T with an Engine::Codec<T>
// specialisation (the customization point; the framework's ZValue hooks in this way).
//
// Reading (FromJson) goes over an object that is already constructed:
//   - a key that is absent, or null, leaves its field as constructed (its default); the one
//     exception is std::optional, where null means empty (so an empty optional round-trips);
//   - keys the record does not list are ignored;
//   - a present container replaces the container's content;
//   - a present value of the wrong type, or out of range for its field, throws CodecError naming
//     the field path ("_datas.hat._price: expected integer, got string"). The target may be half
//     written by then, so callers read into a fresh object and drop it on error.
// Numbers round-trip exactly. A float is written as the shortest decimal that reads back as the
// same float (JSON text shows 0.1, not 0.10000000149011612). NaN and infinities survive CBOR;
// JSON text cannot hold them (they become null and read back as the field's default).
//
// WriteCbor encodes straight to CBOR without building the JSON document first (the save blocks'
// hot path). It gives the same document as json::to_cbor(ToJson(value)) read back, with record
// fields in declaration order instead of sorted.
//
// Pure functions of their arguments; safe on any thread for distinct objects.
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

// A value in the document does not fit the field it is read into.
class CodecError : public std::runtime_error {
public:
    explicit CodecError(const std::string& detail) : std::runtime_error(detail), _detail(detail), _message(detail) {}

    const char* what() const noexcept override { return _message.c_str(); }
    // The field path from the document's root ("_datas.hat._price", "_list[2]"); empty at the root.
    const std::string& path() const { return _path; }
    const std::string& detail() const { return _detail; }

    // Used while the error travels out of nested fields.
    void PrependField(std::string_view name) { Prepend(std::string(name)); }
    void PrependIndex(size_t index) { Prepend("[" + std::to_string(index) + "]"); }

private:
    void Prepend(const std::string& segment) {
        if (_path.empty() || _path.front() == '[') _path = segment + _path;
        else _path = segment + "." + _path;
        _message = _path + ": " + _detail;
    }
    std::string _detail;
    std::string _path;
    std::string _message;
};

// The customization point. Specialise for a type the codec does not know:
//
//   template <> struct Engine::Codec<Colour> {
//       static void Write(const Colour& value, nlohmann::json& out);
//       static void Read(const nlohmann::json& in, Colour& value);   // throws CodecError
//   };
//
// Read is not called for null (null leaves the value as it is).
template <class T, class Enable = void>
struct Codec {};

template <class T>
concept HasCodec = requires(const T& c, T& m, nlohmann::json& j, const nlohmann::json& cj) {
    Codec<T>::Write(c, j);
    Codec<T>::Read(cj, m);
};

namespace Detail {

// Only used to ask whether a type has a Fields template.
struct FieldProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T, template <class...> class Tpl>
inline constexpr bool IsSpecialization = false;
template <template <class...> class Tpl, class... A>
inline constexpr bool IsSpecialization<Tpl<A...>, Tpl> = true;

}  // namespace Detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, Detail::FieldProbe& v) { t.Fields(v); };

template <class K>
concept CodecMapKey = std::same_as<K, std::string> || std::is_enum_v<K> || (std::integral<K> && !std::same_as<K, bool>);

template <class T>
void WriteJson(const T& value, nlohmann::json& out);
template <class T>
void FromJson(const nlohmann::json& in, T& value);

template <class T>
void WriteCbor(const T& value, std::vector<uint8_t>& out);

template <class T>
nlohmann::json ToJson(const T& value) {
    nlohmann::json out;
    WriteJson(value, out);
    return out;
}

namespace Detail {

inline const char* KindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer";
        case nlohmann::json::value_t::number_float: return "float";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        case nlohmann::json::value_t::binary: return "binary";
        case nlohmann::json::value_t::discarded: break;
    }
    return "discarded";
}

[[noreturn]] inline void Mismatch(const char* expected, const nlohmann::json& got) {
    throw CodecError(std::string("expected ") + expected + ", got " + KindOf(got));
}

// The shortest decimal that reads back as `f`, as a double, so JSON text stays readable; falls
// back to the exact widening in the (theoretical) case where the detour would not round-trip.
inline double FloatForJson(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buf[32];
    auto written = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    auto parsed = std::from_chars(buf, written.ptr, d);
    if (written.ec == std::errc{} && parsed.ec == std::errc{} && static_cast<float>(d) == f) return d;
    return static_cast<double>(f);
}

template <class I>
void ReadInteger(const nlohmann::json& in, I& out) {
    if (in.is_number_unsigned()) {
        const auto u = in.get<uint64_t>();
        if (!std::in_range<I>(u)) throw CodecError("integer " + std::to_string(u) + " out of range");
        out = static_cast<I>(u);
    } else if (in.is_number_integer()) {
        const auto s = in.get<int64_t>();
        if (!std::in_range<I>(s)) throw CodecError("integer " + std::to_string(s) + " out of range");
        out = static_cast<I>(s);
    } else {
        Mismatch("integer", in);
    }
}

template <class F>
void ReadFloating(const nlohmann::json& in, F& out) {
    if (!in.is_number()) Mismatch("number", in);
    if (in.is_number_float()) {
        const double d = in.get<double>();
        if constexpr (std::is_same_v<F, float>) {
            // Up to half an ulp above the largest float still rounds to it; from there on the
            // value would become infinite.
            constexpr double limit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
            if (std::isfinite(d) && std::fabs(d) >= limit) throw CodecError("number out of range for float");
        }
        out = static_cast<F>(d);
    } else if (in.is_number_unsigned()) {
        out = static_cast<F>(in.get<uint64_t>());
    } else {
        out = static_cast<F>(in.get<int64_t>());
    }
}

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::same_as<K, std::string>) return key;
    else if constexpr (std::is_enum_v<K>) return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else return std::to_string(key);
}

template <class K>
K ParseKey(const std::string& text) {
    if constexpr (std::same_as<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(ParseKey<std::underlying_type_t<K>>(text));
    } else {
        K value{};
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // from_chars takes no '+'; a leading '-' is fine for signed keys.
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (text.empty() || ec != std::errc{} || ptr != last) throw CodecError("key \"" + text + "\" is not an integer in range");
        return value;
    }
}

struct Writer {
    nlohmann::json& out;
    template <class F>
    void operator()(std::string_view name, F& field) {
        WriteJson(static_cast<const F&>(field), out[name]);
    }
};

struct Reader {
    const nlohmann::json& in;
    template <class F>
    void operator()(std::string_view name, F& field) {
        auto it = in.find(name);
        if (it == in.end()) return;
        try {
            FromJson(*it, field);
        } catch (CodecError& e) {
            e.PrependField(name);
            throw;
        }
    }
};

}  // namespace Detail

template <class T>
void WriteJson(const T& value, nlohmann::json& out) {
    if constexpr (HasCodec<T>) {
        Codec<T>::Write(value, out);
    } else if constexpr (std::same_as<T, nlohmann::json>) {
        out = value;
    } else if constexpr (std::same_as<T, bool>) {
        out = value;
    } else if constexpr (std::is_enum_v<T>) {
        WriteJson(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::integral<T>) {
        if constexpr (std::is_signed_v<T>) out = static_cast<int64_t>(value);
        else out = static_cast<uint64_t>(value);
    } else if constexpr (std::same_as<T, float>) {
        out = Detail::FloatForJson(value);
    } else if constexpr (std::same_as<T, double>) {
        out = value;
    } else if constexpr (std::same_as<T, std::string>) {
        out = value;
    } else if constexpr (Detail::IsSpecialization<T, std::optional>) {
        if (value) WriteJson(*value, out);
        else out = nullptr;
    } else if constexpr (Detail::IsSpecialization<T, std::vector>) {
        out = nlohmann::json::array();
        auto& array = out.get_ref<nlohmann::json::array_t&>();
        array.reserve(value.size());
        for (const auto& element : value) {
            array.emplace_back();
            WriteJson(static_cast<const typename T::value_type&>(element), array.back());
        }
    } else if constexpr (Detail::IsSpecialization<T, std::map> || Detail::IsSpecialization<T, std::unordered_map>) {
        static_assert(CodecMapKey<typename T::key_type>, "map keys must be text, an integer or an enum");
        out = nlohmann::json::object();
        for (const auto& [key, element] : value) WriteJson(element, out[Detail::KeyText(key)]);
    } else if constexpr (Record<T>) {
        out = nlohmann::json::object();
        Detail::Writer writer{out};
        // Fields() is one template for reading and writing, so it is not const; the writer
        // only reads the fields it is shown.
        const_cast<T&>(value).Fields(writer);
    } else {
        static_assert(sizeof(T) == 0, "type not supported by Engine::WriteJson: add Fields() or an Engine::Codec");
    }
}

template <class T>
void FromJson(const nlohmann::json& in, T& value) {
    if (in.is_null()) {
        if constexpr (Detail::IsSpecialization<T, std::optional>) value.reset();
        return;
    }
    if constexpr (HasCodec<T>) {
        Codec<T>::Read(in, value);
    } else if constexpr (std::same_as<T, nlohmann::json>) {
        value = in;
    } else if constexpr (std::same_as<T, bool>) {
        if (!in.is_boolean()) Detail::Mismatch("boolean", in);
        value = in.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Detail::ReadInteger(in, raw);
        value = static_cast<T>(raw);
    } else if constexpr (std::integral<T>) {
        Detail::ReadInteger(in, value);
    } else if constexpr (std::floating_point<T>) {
        Detail::ReadFloating(in, value);
    } else if constexpr (std::same_as<T, std::string>) {
        if (!in.is_string()) Detail::Mismatch("string", in);
        value = in.get_ref<const std::string&>();
    } else if constexpr (Detail::IsSpecialization<T, std::optional>) {
        if (!value) value.emplace();
        FromJson(in, *value);
    } else if constexpr (Detail::IsSpecialization<T, std::vector>) {
        using E = typename T::value_type;
        if (!in.is_array()) Detail::Mismatch("array", in);
        value.clear();
        value.reserve(in.size());
        size_t index = 0;
        for (const auto& element : in) {
            try {
                if constexpr (std::same_as<E, bool>) {
                    bool b = false;
                    FromJson(element, b);
                    value.push_back(b);
                } else {
                    FromJson(element, value.emplace_back());
                }
            } catch (CodecError& e) {
                e.PrependIndex(index);
                throw;
            }
            ++index;
        }
    } else if constexpr (Detail::IsSpecialization<T, std::map> || Detail::IsSpecialization<T, std::unordered_map>) {
        using K = typename T::key_type;
        static_assert(CodecMapKey<K>, "map keys must be text, an integer or an enum");
        if (!in.is_object()) Detail::Mismatch("object", in);
        value.clear();
        for (const auto& [keyText, element] : in.items()) {
            try {
                auto [it, inserted] = value.try_emplace(Detail::ParseKey<K>(keyText));
                (void)inserted;
                FromJson(element, it->second);
            } catch (CodecError& e) {
                e.PrependField(keyText);
                throw;
            }
        }
    } else if constexpr (Record<T>) {
        if (!in.is_object()) Detail::Mismatch("object", in);
        Detail::Reader reader{in};
        value.Fields(reader);
    } else {
        static_assert(sizeof(T) == 0, "type not supported by Engine::FromJson: add Fields() or an Engine::Codec");
    }
}

namespace Detail {

// Writes into a byte vector through a raw pointer: the vector is grown ahead (geometrically)
// and, when appending, trimmed to what was written when the writer finishes, so a byte costs
// a store instead of a capacity check and an element construction. Overwriting starts at the
// vector's first byte and leaves its size alone (a buffer kept for the next encoding).
class CborSink {
public:
    enum class Mode { Append, Overwrite };
    explicit CborSink(std::vector<uint8_t>& out, Mode mode = Mode::Append) : _out(out), _trim(mode == Mode::Append) {
        const size_t used = mode == Mode::Append ? out.size() : 0;
        if (_out.size() < used + 64) _out.resize(std::max<size_t>(_out.capacity(), used + 64));
        _at = _out.data() + used;
        _end = _out.data() + _out.size();
    }
    CborSink(const CborSink&) = delete;
    CborSink& operator=(const CborSink&) = delete;
    ~CborSink() {
        if (_trim) _out.resize(used());
    }
    size_t used() const { return static_cast<size_t>(_at - _out.data()); }

    // Room for `n` bytes at the write position.
    uint8_t* Reserve(size_t n) {
        if (static_cast<size_t>(_end - _at) < n) [[unlikely]]
            Grow(n);
        return _at;
    }
    void Commit(size_t n) { _at += n; }
    void Byte(uint8_t b) { *Reserve(1) = b, Commit(1); }
    void Bytes(const void* data, size_t n) {
        if (n == 0) return;
        std::memcpy(Reserve(n), data, n);
        Commit(n);
    }

private:
    void Grow(size_t n) {
        const size_t used = this->used();
        _out.resize(std::max(_out.size() * 2, used + n));
        _at = _out.data() + used;
        _end = _out.data() + _out.size();
    }

    std::vector<uint8_t>& _out;
    uint8_t* _at = nullptr;    // the write position in _out
    uint8_t* _end = nullptr;   // the end of the room
    bool _trim;
};

// The head of an item: major type and argument, the argument in the fewest bytes (big-endian).
inline void CborHead(CborSink& out, uint8_t major, uint64_t n) {
    const auto m = static_cast<uint8_t>(major << 5);
    uint8_t* p = out.Reserve(9);
    if (n <= 23) {
        p[0] = static_cast<uint8_t>(m | n);
        out.Commit(1);
    } else if (n <= 0xff) {
        p[0] = static_cast<uint8_t>(m | 24), p[1] = static_cast<uint8_t>(n);
        out.Commit(2);
    } else if (n <= 0xffff) {
        p[0] = static_cast<uint8_t>(m | 25), p[1] = static_cast<uint8_t>(n >> 8), p[2] = static_cast<uint8_t>(n);
        out.Commit(3);
    } else if (n <= 0xffffffffu) {
        p[0] = static_cast<uint8_t>(m | 26);
        for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<uint8_t>(n >> (8 * (3 - i)));
        out.Commit(5);
    } else {
        p[0] = static_cast<uint8_t>(m | 27);
        for (int i = 0; i < 8; ++i) p[1 + i] = static_cast<uint8_t>(n >> (8 * (7 - i)));
        out.Commit(9);
    }
}

inline void CborSigned(CborSink& out, int64_t v) {
    if (v >= 0) CborHead(out, 0, static_cast<uint64_t>(v));
    else CborHead(out, 1, static_cast<uint64_t>(-1 - v));
}

inline void CborText(CborSink& out, std::string_view text) {
    CborHead(out, 3, text.size());
    out.Bytes(text.data(), text.size());
}

// The same choices as json::to_cbor: NaN and infinities as half floats, single precision when
// it holds the value exactly, else double.
inline void CborDouble(CborSink& out, double d) {
    if (std::isnan(d)) {
        const uint8_t half[] = {0xf9, 0x7e, 0x00};
        out.Bytes(half, sizeof half);
    } else if (std::isinf(d)) {
        const uint8_t half[] = {0xf9, static_cast<uint8_t>(d > 0 ? 0x7c : 0xfc), 0x00};
        out.Bytes(half, sizeof half);
    } else if (d >= static_cast<double>(std::numeric_limits<float>::lowest()) &&
               d <= static_cast<double>(std::numeric_limits<float>::max()) &&
               static_cast<double>(static_cast<float>(d)) == d) {
        const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(d));
        uint8_t* p = out.Reserve(5);
        p[0] = 0xfa;
        for (int i = 0; i < 4; ++i) p[1 + i] = static_cast<uint8_t>(bits >> (8 * (3 - i)));
        out.Commit(5);
    } else {
        const uint64_t bits = std::bit_cast<uint64_t>(d);
        uint8_t* p = out.Reserve(9);
        p[0] = 0xfb;
        for (int i = 0; i < 8; ++i) p[1 + i] = static_cast<uint8_t>(bits >> (8 * (7 - i)));
        out.Commit(9);
    }
}

template <class K>
std::string_view KeyChars(const K& key, char (&buf)[24]) {
    if constexpr (std::is_enum_v<K>) {
        return KeyChars(static_cast<std::underlying_type_t<K>>(key), buf);
    } else {
        const auto written = std::to_chars(buf, buf + sizeof buf, key);
        return {buf, static_cast<size_t>(written.ptr - buf)};
    }
}

struct FieldCounter {
    size_t count = 0;
    template <class F>
    void operator()(std::string_view, F&) {
        ++count;
    }
};

template <class T>
void WriteCborTo(const T& value, CborSink& out);

struct CborFieldWriter {
    CborSink& out;
    template <class F>
    void operator()(std::string_view name, F& field) {
        CborText(out, name);
        WriteCborTo(static_cast<const F&>(field), out);
    }
};

template <class T>
void WriteCborTo(const T& value, CborSink& out) {
    if constexpr (HasCodec<T> || std::same_as<T, nlohmann::json>) {
        const std::vector<uint8_t> bytes = nlohmann::json::to_cbor(ToJson(value));
        out.Bytes(bytes.data(), bytes.size());
    } else if constexpr (std::same_as<T, bool>) {
        out.Byte(value ? 0xf5 : 0xf4);
    } else if constexpr (std::is_enum_v<T>) {
        WriteCborTo(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (std::integral<T>) {
        if constexpr (std::is_signed_v<T>) Detail::CborSigned(out, static_cast<int64_t>(value));
        else Detail::CborHead(out, 0, static_cast<uint64_t>(value));
    } else if constexpr (std::same_as<T, float>) {
        Detail::CborDouble(out, Detail::FloatForJson(value));
    } else if constexpr (std::same_as<T, double>) {
        Detail::CborDouble(out, value);
    } else if constexpr (std::same_as<T, std::string>) {
        Detail::CborText(out, value);
    } else if constexpr (Detail::IsSpecialization<T, std::optional>) {
        if (value) WriteCborTo(*value, out);
        else out.Byte(0xf6);
    } else if constexpr (Detail::IsSpecialization<T, std::vector>) {
        Detail::CborHead(out, 4, value.size());
        for (const auto& element : value) WriteCborTo(static_cast<const typename T::value_type&>(element), out);
    } else if constexpr (Detail::IsSpecialization<T, std::map> || Detail::IsSpecialization<T, std::unordered_map>) {
        using K = typename T::key_type;
        static_assert(CodecMapKey<K>, "map keys must be text, an integer or an enum");
        Detail::CborHead(out, 5, value.size());
        for (const auto& [key, element] : value) {
            if constexpr (std::same_as<K, std::string>) {
                Detail::CborText(out, key);
            } else {
                char buf[24];
                Detail::CborText(out, Detail::KeyChars(key, buf));
            }
            WriteCborTo(element, out);
        }
    } else if constexpr (Record<T>) {
        // Fields() is not const (see WriteJson); both visitors only read.
        T& record = const_cast<T&>(value);
        Detail::FieldCounter counter;
        record.Fields(counter);
        Detail::CborHead(out, 5, counter.count);
        Detail::CborFieldWriter writer{out};
        record.Fields(writer);
    } else {
        static_assert(sizeof(T) == 0, "type not supported by Engine::WriteCbor: add Fields() or an Engine::Codec");
    }
}

}  // namespace Detail

// Appends the CBOR encoding of `value` to `out`.
template <class T>
void WriteCbor(const T& value, std::vector<uint8_t>& out) {
    Detail::CborSink sink(out);
    Detail::WriteCborTo(value, sink);
}

// Writes the CBOR encoding of `value` over the start of `buffer` and answers its length; the
// buffer keeps its size (grown when too small), so one kept from call to call is neither
// cleared nor grown again: the bytes past the answered length are left-overs.
template <class T>
size_t WriteCborOver(const T& value, std::vector<uint8_t>& buffer) {
    Detail::CborSink sink(buffer, Detail::CborSink::Mode::Overwrite);
    Detail::WriteCborTo(value, sink);
    return sink.used();
}

template <class T>
std::vector<uint8_t> ToCbor(const T& value) {
    std::vector<uint8_t> out;
    WriteCbor(value, out);
    return out;
}

// Reads a fresh T (default-constructed, then the document over it).
template <class T>
T FromJsonAs(const nlohmann::json& in) {
    T value{};
    FromJson(in, value);
    return value;
}

}  // namespace Engine
