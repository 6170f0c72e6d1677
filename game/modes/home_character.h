#pragma once
// The character standing on the hub, dressed from the archive by Construct():
//   - the outfit of the last fashion battle when DataArchive holds one (pk());
//   - otherwise the archive record at DataArchive::index() (an index outside the archive is
//     reset to 0 first), or an empty costume list when there is no record.
// Dressing goes through the character's CharacterArchive (LoadFrom). Main thread only.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/rig/character.h"

namespace Game {

class HomeCharacter final : public Engine::Component {
public:
    HomeCharacter() = default;
    HomeCharacter(const HomeCharacter&) = delete;

    Character* character() const { return _character.Get(); }
    void setCharacter(Character* character) { _character = character; }

    void Construct();

private:
    Engine::Ref<Character> _character;
};

}  // namespace Game
