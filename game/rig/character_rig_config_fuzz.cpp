// Fuzzes the two parsers of the character rig's authored files: the rig config asset and the
// picture index files. Neither may crash, hang or throw, whatever the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/rig/character_rig_config.h"
#include "game/rig/costume_pictures.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Platform::LogCapture quiet;   // the parsers log every fault; keep the output readable
    quiet.Clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Game::CharacterRigConfig config = Game::CharacterRigConfig::Parse(text, "fuzz");
    // The typed views hold for whatever was accepted.
    (void)config.boundsBody();
    (void)config.boundsBodyUpper();
    (void)config.filterColors();
    (void)config.fitEase();
    if (auto index = Game::CostumePictures::ParseIndex(text, "fuzz")) {
        int cell = 0;
        for (const auto& set : index->sets) {
            if (set.cell < cell) __builtin_trap();   // smallest first
            cell = set.cell;
            for (const auto& [skin, page] : set.items) {
                if (page < 0 || static_cast<size_t>(page) >= set.pages.size() || set.pages[static_cast<size_t>(page)].empty())
                    __builtin_trap();
                if (!Game::CostumePictures::ChooseSet(*index, skin, static_cast<float>(size))) __builtin_trap();
            }
        }
    }
    return 0;
}
