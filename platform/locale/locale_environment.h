#pragma once
// The language the user's environment asks for, read the way POSIX programs read it: the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty names the locale, and its language
// part is kept ("vi_VN.UTF-8" -> "vi", "ko_KR" -> "ko", "ja_JP.UTF-8@cjk" -> "ja").
#include <functional>
#include <optional>
#include <string>

namespace Platform {

// Answers the value of an environment variable, or nothing when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
std::optional<std::string> ReadProcessEnvironment(const char* name);

// The lower-case language code of the environment's locale; empty when none is set, for the
// "C" and "POSIX" locales, and for a value whose language part is not two or three letters.
std::string SystemLanguage(const EnvironmentReader& environment);

}  // namespace Platform
