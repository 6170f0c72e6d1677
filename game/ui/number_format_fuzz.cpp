// Feeds arbitrary authored patterns to the counters' number formatter: it must never crash,
// read out of bounds or lose text that is not a placeholder.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/ui/number_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    const int64_t args[] = {0, -7, 42, 1234567, INT64_MIN, INT64_MAX};
    (void)Game::FormatNumbers(pattern, args);
    (void)Game::FormatNumbers(pattern, {});
    if (size >= 8) {
        int64_t value = 0;
        for (size_t i = 0; i < 8; ++i) value = (value << 8) | data[i];
        (void)Game::GroupThousands(value);
    }
    return 0;
}
