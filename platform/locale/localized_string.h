#pragma once
// A reference to a localised text: its key, resolved through Localization::Main() each time it
// is read, so a language switch shows at the next read. An empty reference reads as "".
// Main thread only.
#include <string>
#include <string_view>

#include "platform/locale/localization.h"

namespace Platform {

class LocalizedString {
public:
    LocalizedString() = default;
    explicit LocalizedString(std::string key) : _key(std::move(key)) {}

    const std::string& key() const { return _key; }
    void setKey(std::string key) { _key = std::move(key); }
    bool empty() const { return _key.empty(); }

    // The text in the current language (fallbacks as Localization::Get).
    std::string Get() const { return _key.empty() ? std::string() : Localization::Main().Get(_key); }
    // Get() with its {0} {1} ... placeholders filled.
    template <class... A>
    std::string Format(const A&... args) const {
        if constexpr (sizeof...(A) == 0) return Get();
        else return FormatText(Get(), args...);
    }

    bool operator==(const LocalizedString&) const = default;

private:
    std::string _key;
};

}  // namespace Platform
