/*
 * Places an orthographic camera so that a box in the world appears inside a given rectangle of the
 * canvas. Solve does the geometry without touching the camera; Fit feeds it the live rects and the
 * camera's aspect, then sets the result at once or tweens towards it. Stop and isFitting work on
 * the two tweens that Fit starts.
 */
#include "game/rig/camera_fit_rect.h"

#include <optional>

namespace Game {

std::optional<CameraFitRect::Solution> CameraFitRect::Solve(const Engine::Rect& canvas, const Engine::Rect& target,
                                                            const Engine::Rect& bounds, Engine::Vec2 fitPivot, float aspect) {
    if (canvas.width <= 0 || canvas.height <= 0 || target.width <= 0 || target.height <= 0 || bounds.width <= 0 ||
        bounds.height <= 0 || aspect <= 0)
        return std::nullopt;
    // The width that makes the box as wide as the target, then the height that makes it no
    // taller than the target.
    float width = canvas.width / target.width * bounds.width;
    float height = width / aspect;
    const float h = canvas.height / target.height * bounds.height;
    // The larger view wins, so the box fits both ways. With a half-size target, a 2 x 2 box and
    // aspect 0.5, width 4 gives height 8; the box's height asks only for 4, so 8 stays.
    if (h > height) {
        height = h;
        width = height * aspect;
    }
    const Engine::Vec2 view{width, height};
    // Zero for a pivot of (0.5, 0.5), which drops both pivot terms below and centres the box in
    // the target.
    const Engine::Vec2 r = fitPivot - Engine::Vec2{0.5f, 0.5f};
    const Engine::Vec2 offset = (target.center() - canvas.center()).Scale({1 / canvas.width, 1 / canvas.height});
    // The target's height ratio on both axes, as the rectangles' aspect may differ.
    const float ratio = target.height / canvas.height;
    Solution s;
    s.position = bounds.center() - offset.Scale(view) + r.Scale(bounds.size()) - r.Scale(view) * ratio;
    s.orthographicSize = height / 2;
    return s;
}

void CameraFitRect::Stop() {
    _move.Kill();
    _size.Kill();
}

bool CameraFitRect::isFitting() const { return _move.IsActive() || _size.IsActive(); }

void CameraFitRect::Fit(const Engine::UI::RectTransform& canvasRect, const Engine::UI::RectTransform& targetRect,
                        const Engine::Rect& bounds, Engine::Vec2 fitPivot) {
    Engine::Camera* camera = _camera;
    if (!camera) return;
    const auto solution = Solve(canvasRect.WorldRect(), targetRect.WorldRect(), bounds, fitPivot, camera->aspect());
    if (!solution) return;
    // Comes after the solution check, so an unsolvable request leaves a running move alone.
    Stop();
    if (_duration <= 0) {
        camera->setPosition(solution->position);
        camera->setOrthographicSize(solution->orthographicSize);
        return;
    }
    _move = Engine::Tween::To([camera] { return camera->position(); }, [camera](Engine::Vec2 p) { camera->setPosition(p); },
                              solution->position, _duration)
                .SetEase(_ease)
                .SetLink(*this);
    _size = Engine::Tween::To([camera] { return camera->orthographicSize(); },
                              [camera](float s) { camera->setOrthographicSize(s); }, solution->orthographicSize, _duration)
                .SetEase(_ease)
                .SetLink(*this);
}

}  // namespace Game
