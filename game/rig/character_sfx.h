#pragma once
// The character's interaction sounds, played in turn through the framework's AudioManager:
// each PlayInteract plays the next sound of the list, starting again at the first after the
// last. The position in the list is not saved. Main thread only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "framework/audio/audio_config.h"

namespace Game {

class CharacterSFX : public Engine::Component {
public:
    // ---- authored ----
    const std::vector<Zintra::Framework::AudioConfigPtr>& interacts() const { return _interacts; }
    void setInteracts(std::vector<Zintra::Framework::AudioConfigPtr> sounds) { _interacts = std::move(sounds); }
    // The configs named (config/audio/<name>); names that do not load are left out (logged).
    void setInteracts(const std::vector<std::string>& names);

    // Plays interacts()[index % count] and moves to the next one; nothing without sounds.
    void PlayInteract();
    // The next sound's position (counts every call; starts at 0).
    int index() const { return _index; }

    // After each PlayInteract, with the config asked for (may have no clip, then nothing was
    // heard). For tests and tools that follow the sounds.
    static inline Engine::Event<const Zintra::Framework::AudioConfigPtr&> eventInteract;

private:
    std::vector<Zintra::Framework::AudioConfigPtr> _interacts;
    int _index = 0;
};

}  // namespace Game
