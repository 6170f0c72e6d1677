// Feeds arbitrary text to the catalogue reader, then validates it and builds the outfits, as
// the game does with its asset.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/catalogue/costume_catalogue.h"
#include "game/catalogue/costume_manager.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)s_quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Game::CostumeCatalogue catalogue = Game::CostumeCatalogue::Parse(text, "fuzz");
    (void)catalogue.Validate([](std::string_view skin) { return skin.size() % 2 == 0; });
    Game::CostumeManager manager(catalogue);
    for (const Game::CostumeCharacter* c : manager.costumeCharacters()) {
        (void)c->GetCostumeByType(Game::CostumeType::Dress);
        (void)c->GetMatchCount(manager.costumes());
    }
    return 0;
}
