#pragma once
// Clips the drawing of its object's descendants to its rect (the pixel bounding box of the
// rect when rotated), and makes raycasts outside the rect miss them. The object's own graphic
// is not clipped. Masks nest: each clips to the intersection with the ones above.
// Main thread only.
#include "engine/core/component.h"

namespace Engine::UI {

class RectMask final : public Component {
public:
    using RoleClass = RectMask;
    static constexpr Role ROLE = Role::RectMask;
    RectMask() : Component(ROLE) {}
};

}  // namespace Engine::UI
