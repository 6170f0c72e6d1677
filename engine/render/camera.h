#pragma once
// An orthographic 2D camera: a view of the world (y up, world units) drawn into a viewport of
// the target (pixels, origin top-left, y down). Value type; main thread only.
//
//   position          world point at the viewport's centre
//   orthographicSize  half the view height, in world units
//   viewport          the pixel rectangle the view fills (normally the whole target)
//   aspect            viewport width / height; the view's half width is size * aspect
#include "engine/core/math.h"
#include "engine/render/image.h"

namespace Engine {

class Camera {
public:
    Camera() = default;
    Camera(Vec2 position, float orthographicSize, PixelRect viewport)
        : _position(position), _orthographicSize(orthographicSize), _viewport(viewport) {}

    Vec2 position() const { return _position; }
    void setPosition(Vec2 p) { _position = p; }
    float orthographicSize() const { return _orthographicSize; }
    void setOrthographicSize(float s) { if (s > 0) _orthographicSize = s; }
    const PixelRect& viewport() const { return _viewport; }
    void setViewport(const PixelRect& r) { _viewport = r; }
    float aspect() const { return _viewport.h > 0 ? static_cast<float>(_viewport.w) / _viewport.h : 1.0f; }
    // Pixels per world unit.
    float pixelsPerUnit() const { return _viewport.h / (2 * _orthographicSize); }
    // The world rectangle in view.
    Rect worldBounds() const;

    // World point -> target pixel (origin top-left, y down), and back. Input positions
    // (window pixels) go through ScreenToWorld.
    Vec2 WorldToScreen(Vec2 world) const { return WorldToPixelMatrix().Apply(world); }
    Vec2 ScreenToWorld(Vec2 pixel) const { return WorldToPixelMatrix().Inverse().Apply(pixel); }
    // The local->pixel transform for Renderer calls: multiply an object's local->world matrix
    // on the right (camera.WorldToPixelMatrix() * objectToWorld).
    Affine2D WorldToPixelMatrix() const;

private:
    Vec2 _position{};
    float _orthographicSize = 5;
    PixelRect _viewport{0, 0, 540, 960};
};

}  // namespace Engine
