#pragma once
// A skeleton drawn as a UI graphic: inside a canvas, in tree order among the other graphics,
// clipped by RectMasks (characters in scroll lists) and faded by canvas groups.
//
// Skeleton space sits at the element's pivot (the origin of its own space, y up), scaled by
// skeletonScale() canvas units per skeleton unit. The element's rect drives layout, raycasts
// and culling only: keep it around the drawn character, because the UI skips graphics whose
// rect lies wholly outside the clip. The drawing colour is the graphic's colour (with the
// groups' alpha) multiplied into every slot; the grey-scale switch is ignored.
//
// Update advances the animation state by the game delta time (Time::deltaTime()), like
// SkeletonRenderer. Owns its pose, state and drawer; the data is shared. Main thread only; the
// UI's render pass composes the pictures of several characters side by side (PrepareDraw).
#include "engine/skeleton/skeleton_instance.h"
#include "engine/ui/graphic.h"

namespace Engine {

class SkeletonGraphic : public UI::Graphic {
public:
    SkeletonGraphic() = default;
    explicit SkeletonGraphic(SkeletonDataPtr data) : _rig(std::move(data)) {}

    // See SkeletonInstance: a fresh pose and state; null draws nothing.
    void SetData(SkeletonDataPtr data) { _rig.SetData(std::move(data)); }
    const SkeletonDataPtr& data() const { return _rig.data(); }
    Skeleton* skeleton() { return _rig.skeleton(); }
    const Skeleton* skeleton() const { return _rig.skeleton(); }
    AnimationState* state() { return _rig.state(); }
    SkeletonInstance& rig() { return _rig; }
    SkeletonDrawer& drawer() { return _rig.drawer(); }
    // Poses from the state now, without advancing time.
    void ApplyAnimation() { _rig.ApplyAnimation(); }

    // Canvas units per skeleton unit.
    float skeletonScale() const { return _scale; }
    void setSkeletonScale(float s) { _scale = s; }
    // Advance and apply the state in Update (default). Off: the owner drives it.
    bool autoUpdate() const { return _autoUpdate; }
    void setAutoUpdate(bool on) { _autoUpdate = on; }

    // Skeleton space -> the element's own space.
    Affine2D SkeletonToLocal() const { return {_scale, 0, 0, _scale, 0, 0}; }

    void Draw(const UI::UIDrawContext& context) override;
    // The composition of a new cached picture, when one is due (SkeletonDrawer::PrepareCompose).
    std::function<void()> PrepareDraw(const UI::UIDrawContext& context) override;
    // query: the Graphic's keys plus those of SkeletonInstance::WriteState.
    void WriteState(nlohmann::json& out) const override;

protected:
    void Update() override;

private:
    SkeletonInstance _rig;
    float _scale = 1;
    bool _autoUpdate = true;
};

}  // namespace Engine
