#pragma once
// Converts between what a character wears and an archive record (a list of skin keys): dresses
// the character from a saved outfit, and exports the worn outfit for saving. Lives on every
// Character, next to its CharacterSkin (found on first use). Items are looked up in the live
// CostumeManager; keys it does not know are skipped. Main thread only.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/catalogue/character_archive_data.h"

namespace Game {

class CharacterSkin;

class CharacterArchive : public Engine::Component {
public:
    // Dresses the character in `costumes` (skin keys), drawing once at the end: the skin is
    // cleared, each valid item is put on in order (a later one of the same slot wins); with no
    // keys, or none that names a valid item, the default outfit is put on instead.
    void LoadFrom(std::span<const std::string> costumes);
    // The skin keys of the valid items worn now, in slot order.
    std::vector<std::string> Export();
    // A new record (no name, filter value 1, not mirrored) with the keys of every worn item.
    std::shared_ptr<CharacterArchiveData> Get();

private:
    CharacterSkin* Skin();
    Engine::Ref<CharacterSkin> _skin;
};

}  // namespace Game
