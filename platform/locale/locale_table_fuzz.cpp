// Feeds arbitrary bytes to LocaleTable::Parse, then uses every text it kept the way the game
// does (placeholder filling). Checks what Parse promises: kept keys are non-empty and never
// reserved ("_..."), and filling a text without arguments never makes it longer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"
#include "platform/locale/locale_format.h"
#include "platform/locale/locale_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)s_quiet;

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> args{"A", "{0}", ""};

    // The raw bytes as a pattern too: placeholders come from translators.
    (void)Platform::FormatText(text, args);
    if (Platform::FormatText(text, std::span<const std::string>{}).size() > text.size()) __builtin_trap();

    const auto table = Platform::LocaleTable::Parse(text, "fuzz");
    if (!table) return 0;
    for (const auto& [key, value] : table->texts()) {
        if (key.empty() || key.front() == '_') __builtin_trap();
        if (table->Find(key) == nullptr || *table->Find(key) != value) __builtin_trap();
        (void)Platform::PlaceholderIndices(value);
        (void)Platform::FormatText(value, args);
    }
    return 0;
}
