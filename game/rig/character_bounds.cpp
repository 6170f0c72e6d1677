/*
 * Maps a character's authored box into the world as an upright rectangle.
 */
#include "game/rig/character_bounds.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace Game {

Engine::Rect CharacterBounds::ToWorld(const Engine::Rect& local) const {
    const Engine::Affine2D m = transform().WorldMatrix();
    // All four corners are needed, since under rotation any of them can be the extreme: a 1 by 1
    // box turned by 45 degrees becomes about 1.41 by 1.41.
    const Engine::Vec2 corners[4] = {m.Apply(local.min()), m.Apply({local.x + local.width, local.y}),
                                     m.Apply(local.max()), m.Apply({local.x, local.y + local.height})};
    Engine::Vec2 lo = corners[0], hi = corners[0];
    for (const Engine::Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Game
