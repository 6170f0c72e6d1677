// Feeds arbitrary text to the audio config reader: it must answer a config or nullptr, never
// crash or throw, and a config it accepts must hold sane numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/audio/audio_config.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    auto config = Zintra::Framework::AudioConfig::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (config) {
        const auto d = config->distance();
        if (!(d.x >= 0 && d.x <= d.y && std::isfinite(d.y))) std::abort();
        if (!(config->volumeScale() >= 0 && std::isfinite(config->volumeScale()))) std::abort();
        (void)config->clipPath();
    }
    return 0;
}
