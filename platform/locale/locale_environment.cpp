/*
 * Picks a locale name from the variables that the given reader answers, and cuts it down to a
 * lower-case language code. The reader is a parameter, so the same steps work on the process's
 * variables or on a fixed map.
 */
#include "platform/locale/locale_environment.h"

#include <cstdlib>

namespace Platform {

std::optional<std::string> ReadProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    // Copied at once, because a later change to the environment may overwrite the text getenv
    // points to.
    return std::string(value);
}

std::string SystemLanguage(const EnvironmentReader& environment) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty value does not end the search, but "C" does: LC_ALL=C with LANG=vi_VN gives an
        // empty answer, not "vi".
        if (auto value = environment(name); value && !value->empty()) {
            locale = *value;
            break;
        }
    }
    if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};

    // language[_territory][.codeset][@modifier]; "-" also separates in BCP 47 style values.
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return {};
        language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (language.size() < 2 || language.size() > 3) return {};
    return language;
}

}  // namespace Platform
