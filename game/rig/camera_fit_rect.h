#pragma once
// Animates an orthographic camera so that a world box (a character's bounds) fills a screen
// rectangle, as though the box sat inside that rectangle of the full-screen canvas.
//
// Camera sizes: height = 2 x orthographic size, width = height x aspect. The solution: the
// width that makes the box as wide as the target; a greater height when the box would
// otherwise be taller than the target; then the position that puts the box's pivot point
// (fitPivot, 0.5/0.5 = centre) where the target's is. Position and size are animated together
// over duration() with ease(); a running fit is stopped first, and the tweens die with this
// component. The camera is borrowed: it must outlive the component or be cleared first.
// Main thread only.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Game {

class CameraFitRect : public Engine::Component {
public:
    Engine::Camera* camera() const { return _camera; }
    void setCamera(Engine::Camera* camera) { _camera = camera; }
    float duration() const { return _duration; }
    void setDuration(float seconds) { _duration = seconds < 0 ? 0 : seconds; }
    Engine::Ease ease() const { return _ease; }
    void setEase(Engine::Ease ease) { _ease = ease; }

    // Fits `bounds` (world units) to `targetRect` within `canvasRect`. Without a camera, or
    // with an empty rectangle or box, nothing happens.
    void Fit(const Engine::UI::RectTransform& canvasRect, const Engine::UI::RectTransform& targetRect,
             const Engine::Rect& bounds, Engine::Vec2 fitPivot = {0.5f, 0.5f});
    void Stop();
    bool isFitting() const;

    struct Solution {
        Engine::Vec2 position;
        float orthographicSize = 0;
    };
    // The end values for rectangles given as world boxes (canvas and target) and a camera of
    // `aspect`; nothing when a size is not positive.
    static std::optional<Solution> Solve(const Engine::Rect& canvas, const Engine::Rect& target, const Engine::Rect& bounds,
                                         Engine::Vec2 fitPivot, float aspect);

protected:
    void OnDestroy() override { Stop(); }

private:
    Engine::Camera* _camera = nullptr;
    float _duration = 0.3f;
    Engine::Ease _ease = Engine::Ease::OutSine;
    Engine::Tween _move, _size;
};

}  // namespace Game
