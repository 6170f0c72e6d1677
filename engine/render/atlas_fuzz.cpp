// Feeds arbitrary bytes to the atlas description parser: it must never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/atlas.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const auto d = Engine::ParseAtlasDescription(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (d) {
        for (const auto& r : d->regions) {
            if (r.rect.w < 1 || r.rect.h < 1 || r.rect.x < 0 || r.rect.y < 0) __builtin_trap();
        }
    }
    return 0;
}
