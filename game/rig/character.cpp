/*
 * Passes idle and pose requests on to components of the same object. A missing animation or sound
 * component is skipped, and the pose still counts as accepted.
 */
#include "game/rig/character.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/rig/character_animation.h"
#include "game/rig/character_archive.h"
#include "game/rig/character_sfx.h"
#include "game/rig/character_skin.h"

namespace Game {

void Character::Awake() {
    _anim = gameObject().GetComponent<CharacterAnimation>();
    _sfx = gameObject().GetComponent<CharacterSFX>();
}

CharacterAnimation* Character::anim() const { return _anim.Get(); }

CharacterSFX* Character::sfx() const { return _sfx.Get(); }

CharacterSkin* Character::skin() {
    // An empty result is looked up again on the next call, so a skin added later is found.
    if (!_skin) _skin = gameObject().GetComponent<CharacterSkin>();
    return _skin.Get();
}

CharacterArchive* Character::archive() {
    if (!_archive) _archive = gameObject().GetComponent<CharacterArchive>();
    return _archive.Get();
}

void Character::PlayIdle() {
    if (CharacterAnimation* a = anim()) a->PlayIdle();
}

bool Character::PlayPose(bool playSfx, bool useCooldown) {
    const double now = Engine::Time::timeAsDouble();
    if (useCooldown) {
        // After a pose at 10.0 s, one at 11.9 is refused and one at 12.0 accepted. A refusal
        // leaves the stored time alone, so repeated taps do not prolong the wait.
        if (now - _lastInteractTime < s_playInteractCooldown) return false;
        _lastInteractTime = now;
    }
    if (CharacterAnimation* a = anim()) a->PlayPose();
    if (playSfx)
        if (CharacterSFX* s = sfx()) s->PlayInteract();
    return true;
}

}  // namespace Game
