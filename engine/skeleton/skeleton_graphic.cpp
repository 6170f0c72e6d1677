#include "engine/skeleton/skeleton_graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/time.h"

namespace Engine {

void SkeletonGraphic::Update() {
    if (_autoUpdate) _rig.Advance(Time::deltaTime());
}

void SkeletonGraphic::Draw(const UI::UIDrawContext& context) {
    const Color tint = DrawColor(context.alpha);
    if (tint.a <= 0) return;
    _rig.Draw(context.renderer, context.toPixels * SkeletonToLocal(), tint);
}

void SkeletonGraphic::WriteState(nlohmann::json& out) const {
    Graphic::WriteState(out);
    _rig.WriteState(out);
}

}  // namespace Engine
