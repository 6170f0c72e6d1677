// Feeds arbitrary bytes to Settings::Parse and to the typed getters over the loaded result.
// Checks what Parse promises: every key is non-empty, holds no '=' or line break, is not a
// comment, and neither keys nor values carry surrounding blanks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool Trimmed(std::string_view s) { return s.empty() || (!IsBlank(s.front()) && !IsBlank(s.back())); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)s_quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Platform::Settings::Parse(text, "fuzz");
    for (const auto& [key, value] : parsed) {
        if (key.empty() || key.front() == '#' || key.find_first_of("=\n") != std::string_view::npos ||
            !Trimmed(key) || !Trimmed(value) || value.find('\n') != std::string_view::npos)
            __builtin_trap();
    }

    Platform::Settings::Clear();
    Platform::Settings::Load(text, "fuzz");
    for (const auto& [key, value] : parsed) {
        (void)Platform::Settings::GetInt(key, 0);
        (void)Platform::Settings::GetDouble(key, 0.0);
        (void)Platform::Settings::GetBool(key, false);
        if (Platform::Settings::GetString(key) != value) __builtin_trap();
    }
    return 0;
}
