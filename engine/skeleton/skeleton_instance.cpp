/*
 * Ties a skeleton, its animation state and a drawer to one shared data object: SetData builds
 * them, Advance or ApplyAnimation poses them, and Draw shows the result. Skeleton and state are
 * created and dropped together, so the methods test only _skeleton before using either.
 */
#include "engine/skeleton/skeleton_instance.h"

#include <nlohmann/json.hpp>

#include "engine/skeleton/skeleton_data.h"

namespace Engine {

void SkeletonInstance::SetData(SkeletonDataPtr data) {
    _data = std::move(data);
    _skeleton.reset();
    _state.reset();
    // Also reached with null data, so the drawer is invalidated whenever the rig changes or goes
    // away.
    _drawer.Invalidate();
    if (!_data) return;
    _skeleton.emplace(_data);
    _state.emplace(_data);
}

void SkeletonInstance::Advance(float seconds) {
    if (!_skeleton) return;
    _state->Update(seconds);
    ApplyAnimation();
}

void SkeletonInstance::ApplyAnimation() {
    if (!_skeleton) return;
    _state->Apply(*_skeleton);
    // World transforms derive from the local pose that Apply has just written, so this has to come
    // second.
    _skeleton->UpdateWorldTransform();
}

void SkeletonInstance::Draw(Renderer& renderer, const Affine2D& skeletonToPixel, Color tint) {
    if (_skeleton) _drawer.Draw(renderer, *_skeleton, skeletonToPixel, tint);
}

void SkeletonInstance::WriteState(nlohmann::json& out) const {
    if (!_skeleton) return;
    out["skeleton"] = _data->name();
    out["skin"] = _skeleton->skin() ? nlohmann::json(_skeleton->skin()->name()) : nlohmann::json(nullptr);
    const TrackEntryPtr entry = _state->GetCurrent(0);
    out["animation"] = entry ? nlohmann::json(entry->animation().name()) : nlohmann::json(nullptr);
    if (entry) {
        out["animationTime"] = entry->animationTime();
        out["loop"] = entry->loop();
    }
}

}  // namespace Engine
