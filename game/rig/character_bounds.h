#pragma once
// Two authored boxes around a character, in its own units (skeleton units, y up, origin at the
// feet): the whole body, and the head and shoulders. Cameras and screen fits frame the
// character by them (CameraFitRect, CharacterScaler). Main thread only.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace Game {

class CharacterBounds : public Engine::Component {
public:
    // Lower-left corner and size.
    const Engine::Rect& boundsBody() const { return _boundsBody; }
    void setBoundsBody(const Engine::Rect& box) { _boundsBody = box; }
    const Engine::Rect& boundsBodyUpper() const { return _boundsBodyUpper; }
    void setBoundsBodyUpper(const Engine::Rect& box) { _boundsBodyUpper = box; }

    // The boxes through the character's world transform (the box around the transformed
    // corners), for cameras filming the character in the world.
    Engine::Rect WorldBoundsBody() const { return ToWorld(_boundsBody); }
    Engine::Rect WorldBoundsBodyUpper() const { return ToWorld(_boundsBodyUpper); }

private:
    Engine::Rect ToWorld(const Engine::Rect& local) const;

    Engine::Rect _boundsBody{-0.5f, 0, 1, 1};
    Engine::Rect _boundsBodyUpper{-0.5f, 0.5f, 1, 0.5f};
};

}  // namespace Game
