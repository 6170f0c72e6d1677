// The URL and value encoding of ZintraLog (no coroutines here, so the fuzz build can take it).
#include <charconv>
#include <type_traits>

#include "platform/http/http_client.h"
#include "sdk/log/zintra_log.h"
#include "platform/core/text.h"

namespace Zintra::Sdk {
namespace {

std::optional<int> ReadInt(std::string_view text) { return Platform::ParseNumber<int>(Platform::Trim(text)); }

// bool needs its own branch, because std::to_string would write 1 or 0 instead of the True and
// False of BoolText. Text is escaped here, so a ';' inside an item becomes %3B and cannot be taken
// for the separator that Items writes.
template <class T>
std::string Item(const T& v) {
    if constexpr (std::is_same_v<T, bool>) return BoolText(v);
    else if constexpr (std::is_same_v<T, float>) return FloatText(v);
    else if constexpr (std::is_same_v<T, double>) return DoubleText(v);
    else if constexpr (std::is_same_v<T, std::string>) return Platform::HttpClient::Escape(v);
    else return std::to_string(v);
}

// An empty list gives just the prefix, such as "_I".
template <class T>
std::string Items(const char* prefix, const std::vector<T>& items) {
    std::string out = prefix;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out.push_back(';');
        // The cast gives Item a real bool even where the library's vector<bool> hands out a proxy
        // object.
        out += Item(static_cast<T>(items[i]));
    }
    return out;
}

}  // namespace

// A small letter marks a single value and a capital a list: 5 gives "_i5" and {1, 2} gives
// "_I1;2". A type added to LogValue needs its own branch here, or it falls through to the last one
// and is sent without a prefix.
std::string ZintraLog::ConvertValue(const LogValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int32_t>) return "_i" + Item(v);
            else if constexpr (std::is_same_v<T, float>) return "_f" + Item(v);
            else if constexpr (std::is_same_v<T, bool>) return "_b" + Item(v);
            else if constexpr (std::is_same_v<T, int64_t>) return "_l" + Item(v);
            else if constexpr (std::is_same_v<T, double>) return "_d" + Item(v);
            else if constexpr (std::is_same_v<T, std::vector<int32_t>>) return Items("_I", v);
            else if constexpr (std::is_same_v<T, std::vector<float>>) return Items("_F", v);
            else if constexpr (std::is_same_v<T, std::vector<bool>>) return Items("_B", v);
            else if constexpr (std::is_same_v<T, std::vector<int64_t>>) return Items("_L", v);
            else if constexpr (std::is_same_v<T, std::vector<double>>) return Items("_D", v);
            else if constexpr (std::is_same_v<T, std::vector<std::string>>) return Items("_S", v);
            else return Item(v);   // text: escaped, no prefix
        },
        value.value());
}

// Nothing, rather than empty text, tells BuildUrl to leave out the '?'. After the first pair, out
// holds at least a '=', so testing it for emptiness is enough to place the '&'.
std::optional<std::string> ZintraLog::BuildParams(const LogParams& parameters) {
    if (parameters.empty()) return std::nullopt;
    std::string out;
    for (const auto& [key, value] : parameters) {
        if (!out.empty()) out.push_back('&');
        out += Platform::HttpClient::Escape(key);
        out.push_back('=');
        out += ConvertValue(value);
    }
    return out;
}

// The path is added as it stands, so its segments must already be escaped, as PathOf does. The
// slash is added here, so a base that ends in one would give two.
std::string ZintraLog::BuildUrl(std::string_view baseUrl, std::string_view path, const LogParams& parameters) {
    std::string url(baseUrl);
    url.push_back('/');
    url += path;
    if (auto query = BuildParams(parameters)) {
        url.push_back('?');
        url += *query;
    }
    return url;
}

// An empty segment at the start adds no slash, while a later one leaves a double slash: "a", "",
// "b" gives "a//b".
std::string ZintraLog::PathOf(std::initializer_list<std::string_view> segments) {
    std::string out;
    for (std::string_view s : segments) {
        if (!out.empty()) out.push_back('/');
        out += Platform::HttpClient::Escape(s);
    }
    return out;
}

// With two parts the first can be anything, so "2.15" gives 15. With more parts the first must be
// 1, so "1.4.2" gives 4 and "2.4.1" nothing.
std::optional<int> ZintraLog::ParseVersionCode(std::string_view versionText, int abTestId) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = versionText.find('.', start);
        // Empty parts are kept, so "1." counts as two parts and fails in ReadInt.
        parts.push_back(versionText.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    std::optional<int> v;
    if (parts.size() == 2) v = ReadInt(parts[1]);
    else if (parts.size() > 2 && ReadInt(parts[0]) == 1) v = ReadInt(parts[1]);
    if (!v) return std::nullopt;
    if (abTestId >= 0) {
        // A negative abTestId means none, while 0 still multiplies: 12 becomes 12000. The sum is
        // made in 64 bits so the range check sees the true value: 99999999 with id 5 gives
        // 99999999005, which does not fit and returns nothing.
        const int64_t combined = int64_t{*v} * 1000 + abTestId;
        if (combined > INT32_MAX || combined < INT32_MIN) return std::nullopt;
        return static_cast<int>(combined);
    }
    return v;
}

}  // namespace Zintra::Sdk
