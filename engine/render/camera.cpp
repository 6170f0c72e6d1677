/*
 * Derives from a camera's position, size and viewport the world rectangle in view and the matrix
 * from world points to target pixels.
 */
#include "engine/render/camera.h"

namespace Engine {

Rect Camera::worldBounds() const {
    const float halfH = _orthographicSize, halfW = _orthographicSize * aspect();
    return {_position.x - halfW, _position.y - halfH, 2 * halfW, 2 * halfH};
}

// The offsets cancel the camera's position, so _position lands on the viewport centre (cx, cy).
Affine2D Camera::WorldToPixelMatrix() const {
    const float ppu = pixelsPerUnit();
    const float cx = _viewport.x + _viewport.w * 0.5f, cy = _viewport.y + _viewport.h * 0.5f;
    // World y grows upwards, pixel y downwards.
    return {ppu, 0, 0, -ppu, cx - _position.x * ppu, cy + _position.y * ppu};
}

}  // namespace Engine
