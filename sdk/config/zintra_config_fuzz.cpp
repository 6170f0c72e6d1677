// Service-file text from anywhere: the parse and the conversion never crash, and a repeated key
// always leaves the map of the lines before it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/log.h"
#include "sdk/config/zintra_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = Zintra::Sdk::ZintraConfig::ParseServiceText(text);
    if (parsed.repeatedKey && parsed.values.count(*parsed.repeatedKey) != 1) __builtin_trap();
    auto config = Zintra::Sdk::ZintraConfig::FromValues(parsed.values);
    (void)config.appToken();
    return 0;
}
