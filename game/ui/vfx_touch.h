#pragma once
// A small effect at every touch: each frame in which the primary pointer goes down, Spawn at its
// screen position. When a photo is taken (EventPhotographCapture) every touch effect is hidden,
// so none shows in the picture.
//
//   Spawn(p)  converts the window pixel `p` to the local space of canvas() and places a pooled
//             effect object there, as the last child of the canvas, at z 0 and scale 1
//
// The game's canvases draw in screen space, so no camera is needed for the conversion. Without a
// canvas it uses the root canvas above its own object. Main thread only.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "game/catalogue/events.h"
#include "game/ui/vfx_base.h"

namespace Game {

class VFXTouch final : public VFXBase {
public:
    VFXTouch() = default;
    VFXTouch(const VFXTouch& other) : VFXBase(other), _canvas(other._canvas) {}

    Engine::UI::Canvas* canvas() const;
    void setCanvas(Engine::UI::Canvas* canvas) { _canvas = canvas; }

    // The placed effect object, or nullptr.
    Engine::GameObject* Spawn(Engine::Vec2 screenPoint);

protected:
    void Awake() override;
    void Update() override;

private:
    void StaticBus_PhotographCapture(const EventPhotographCapture& e);

    Engine::Ref<Engine::UI::Canvas> _canvas;
};

}  // namespace Game
