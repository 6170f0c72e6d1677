/*
 * Passes a UI graphic's update, drawing and state output on to the skeleton instance it owns, and
 * skips drawing when the tint is fully transparent.
 */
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

std::function<void()> SkeletonGraphic::PrepareDraw(const UI::UIDrawContext& context) {
    const Color tint = DrawColor(context.alpha);
    const Skeleton* pose = _rig.skeleton();
    if (tint.a <= 0 || !pose) return {};
    SkeletonDrawer& drawer = _rig.drawer();
    // Same matrix and tint as in Draw, so the picture readied is the one Draw needs.
    if (!drawer.PrepareCompose(context.renderer, *pose, context.toPixels * SkeletonToLocal(), tint)) return {};
    // Holds the drawer by reference: run it while this graphic lives.
    return [&drawer] { drawer.ComposePrepared(); };
}

void SkeletonGraphic::WriteState(nlohmann::json& out) const {
    Graphic::WriteState(out);
    _rig.WriteState(out);
}

}  // namespace Engine
