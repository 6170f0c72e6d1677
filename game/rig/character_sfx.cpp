#include "game/rig/character_sfx.h"

#include <cstdint>

#include "framework/audio/audio_manager.h"

namespace Game {

void CharacterSFX::setInteracts(const std::vector<std::string>& names) {
    _interacts.clear();
    for (const std::string& name : names)
        if (auto config = Zintra::Framework::AudioConfig::Load(name)) _interacts.push_back(std::move(config));
}

void CharacterSFX::PlayInteract() {
    if (_interacts.empty()) return;
    const auto& config = _interacts[static_cast<size_t>(_index) % _interacts.size()];
    // Wraps before it would overflow; the position in the list stays the same.
    _index = _index == INT32_MAX ? static_cast<int>((static_cast<size_t>(_index) + 1) % _interacts.size()) : _index + 1;
    Zintra::Framework::AudioManager::Play(config);
    eventInteract.Invoke(config);
}

}  // namespace Game
