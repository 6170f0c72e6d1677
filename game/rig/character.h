#pragma once
// The on-screen dressed character of every mode: the hub, the wardrobe and its previews, both
// fighters of a battle, archive cells, the loading screen and reward previews. A facade over
// the components on the same object: CharacterSkin (what it wears), CharacterAnimation,
// CharacterSFX and CharacterArchive.
//
// Poses are rate-limited: a PlayPose less than s_playInteractCooldown seconds of game time
// after the last accepted one does nothing (no animation, no sound); the first always plays.
// Main thread only.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Game {

class CharacterSkin;
class CharacterAnimation;
class CharacterSFX;
class CharacterArchive;

class Character : public Engine::Component {
public:
    // Seconds of game time between two accepted poses.
    static constexpr double s_playInteractCooldown = 2.0;

    // On the same object; null when absent. skin and archive are looked up on first use,
    // anim and sfx when the character is created.
    CharacterSkin* skin();
    CharacterAnimation* anim() const;
    CharacterArchive* archive();
    CharacterSFX* sfx() const;

    // The idle loop.
    void PlayIdle();
    // A random pose, and with `playSfx` the next interaction sound, unless the last accepted
    // pose was less than 2 s of game time ago. Answers whether it was accepted.
    // `useCooldown` false: a pose of the game's own (the hub's greeting) that neither waits for
    // nor uses up the cool-down of the player's taps.
    bool PlayPose(bool playSfx = true, bool useCooldown = true);

    // Game time of the last accepted pose (minus infinity before the first).
    double lastInteractTime() const { return _lastInteractTime; }

protected:
    void Awake() override;

private:
    Engine::Ref<CharacterSkin> _skin;
    Engine::Ref<CharacterAnimation> _anim;
    Engine::Ref<CharacterArchive> _archive;
    Engine::Ref<CharacterSFX> _sfx;
    double _lastInteractTime = -std::numeric_limits<double>::infinity();
};

}  // namespace Game
