#pragma once
// A character's skeleton in world space: owns the pose (Skeleton) and the animation state of
// one shared SkeletonData, advances them every frame and draws them under an orthographic
// Camera.
//
//   auto& rig = object.AddComponent<SkeletonRenderer>(data);
//   rig.setCamera(&worldCamera);                 // drawn each frame from then on
//   rig.state()->SetAnimation(0, "idle", true);
//
// Frame: Update advances the state by the game delta time (Time::deltaTime(), so it stops at
// time scale 0), applies it and computes the world transforms. Drawing happens during
// Application::eventRender: every enabled renderer with a camera draws, in ascending
// sortingOrder (ties: enabling order). Skeleton space maps to the world through the object's
// transform (Transform::WorldMatrix); the skeleton's own scale (flip) applies inside it.
// Drawing goes through a SkeletonDrawer (see skeleton_drawer.h for the software cache). The UI
// pass also runs on eventRender, so world skeletons and canvases draw in the order the two
// subscribed; a character that must sit between UI layers is a SkeletonGraphic instead (or
// its owner calls Draw at the right moment with autoDraw off).
//
// Ownership: the component owns its pose, state and drawer; the data is shared. The camera
// is borrowed and must outlive the component or be cleared first. Main thread only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/skeleton/skeleton_instance.h"

namespace Engine {

class SkeletonRenderer : public Component {
public:
    SkeletonRenderer() = default;
    explicit SkeletonRenderer(SkeletonDataPtr data) : _rig(std::move(data)) {}
    // A copy has its own pose and state (copied), no cache and the same camera.
    SkeletonRenderer(const SkeletonRenderer& other);
    ~SkeletonRenderer() override { Unregister(); }

    // Replaces the rig: a fresh skeleton in the set-up pose with the default skin and an empty
    // animation state. Null leaves nothing to draw.
    void SetData(SkeletonDataPtr data) { _rig.SetData(std::move(data)); }
    const SkeletonDataPtr& data() const { return _rig.data(); }
    // Null until data is set.
    Skeleton* skeleton() { return _rig.skeleton(); }
    const Skeleton* skeleton() const { return _rig.skeleton(); }
    AnimationState* state() { return _rig.state(); }
    SkeletonInstance& rig() { return _rig; }

    // Poses the skeleton from the animation state now and recomputes the world transforms,
    // without advancing time (after SetSkin + SetSlotsToSetupPose, the new outfit shows in
    // this very frame).
    void ApplyAnimation() { _rig.ApplyAnimation(); }

    const Camera* camera() const { return _camera; }
    void setCamera(const Camera* camera) { _camera = camera; }
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);
    // Tint of the whole drawing (photo filters, fades).
    Color color() const { return _color; }
    void setColor(Color c) { _color = c; }
    // Advance and apply the state in Update (default). Off: the owner drives it.
    bool autoUpdate() const { return _autoUpdate; }
    void setAutoUpdate(bool on) { _autoUpdate = on; }
    // Draw during eventRender when a camera is set (default). Off: the owner calls Draw.
    bool autoDraw() const { return _autoDraw; }
    void setAutoDraw(bool on) { _autoDraw = on; }
    SkeletonDrawer& drawer() { return _rig.drawer(); }

    // Skeleton space -> world.
    Affine2D SkeletonToWorld() const;
    // World-space box around the drawn attachments (empty when nothing is drawn).
    Rect WorldBounds() const;

    // Draws now through `camera`, or with an explicit world -> pixel map.
    void Draw(Renderer& renderer, const Camera& camera);
    void Draw(Renderer& renderer, const Affine2D& worldToPixel);
    // Every enabled renderer with a camera and autoDraw, in drawing order (what eventRender runs).
    static void DrawAll(Renderer& renderer);

    // query: see SkeletonInstance::WriteState, plus "colour".
    void WriteState(nlohmann::json& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static void OnRender();
    void Register();
    void Unregister();

    SkeletonInstance _rig;
    const Camera* _camera = nullptr;
    Color _color = Color::White();
    int _sortingOrder = 0;
    bool _autoUpdate = true;
    bool _autoDraw = true;
    bool _registered = false;
    uint64_t _enableOrder = 0;
};

}  // namespace Engine
