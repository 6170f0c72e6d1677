#pragma once
// The root of a UI tree: maps canvas units to the frame's pixels.
//
// A root canvas (a Canvas with no Canvas above it) keeps its own rect at the window's size in
// canvas units, with its origin at the bottom-left corner and y up, so the world of a canvas at
// a scene root is canvas units. Its scale (frame pixels per canvas unit) follows the frame:
//
//   ScaleWithScreenSize (default), reference resolution R (1080 x 1920) and a window W:
//     Expand (default)    s = min(W.x / R.x, W.y / R.y): the whole reference area is always
//                         visible; the canvas grows along the window's longer axis
//     Shrink              s = max(W.x / R.x, W.y / R.y): the canvas never exceeds the reference
//     MatchWidthOrHeight  s = 2 ^ lerp(log2(W.x / R.x), log2(W.y / R.y), match): 0 keeps the
//                         reference width, 1 the reference height, between blends them
//   ConstantPixelSize     s = scaleFactor
//
// The canvas size is W / s units: 540 x 960 and 1080 x 1920 windows both give 1080 x 1920.
// W is the render target's size when a renderer exists (else Input::windowSize()); pointer
// positions (window pixels) are converted through the ratio of target to window size.
//
// Root canvases draw in order of sortingOrder (ties: the one enabled first draws first) and take
// pointer input in the reverse order. A Canvas below another Canvas is drawn as part of its
// parent's tree and only groups its elements. Main thread only.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/fwd.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class Canvas final : public Component {
public:
    static constexpr Vec2 REFERENCE_RESOLUTION{1080, 1920};

    CanvasScaleMode scaleMode() const { return _scaleMode; }
    void setScaleMode(CanvasScaleMode m);
    Vec2 referenceResolution() const { return _referenceResolution; }
    void setReferenceResolution(Vec2 r);
    ScreenMatchMode screenMatchMode() const { return _matchMode; }
    void setScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return _match; }
    void setMatchWidthOrHeight(float m);
    float scaleFactor() const { return _scaleFactor; }   // ConstantPixelSize only
    void setScaleFactor(float s);
    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);

    // Frame pixels per canvas unit (after UpdateScale).
    float scale() const { return _scale; }
    // Canvas size in units.
    Vec2 size() const { return _size; }
    bool isRootCanvas() const;

    // Canvas units -> frame pixels (origin top-left, y down) for Renderer calls.
    Affine2D CanvasToPixels() const;
    Vec2 WindowToCanvas(Vec2 windowPixel) const;
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;

    // Re-reads the frame size; resizes the canvas rect when it changed. The UI's frame hooks
    // call it for every canvas; call it after changing the window in tests.
    void UpdateScale();

    // The scale the rules above give for a frame of `pixels`.
    float ComputeScale(Vec2 pixels) const;

    // The top-most canvas above or on `object`; nullptr when there is none.
    static Canvas* RootOf(const GameObject& object);
    // Enabled root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    static void UpdateAll();
    // Frame and window sizes the canvases use (frame: the renderer's target).
    static Vec2 FramePixels();
    static Vec2 WindowPixels();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasScaleMode _scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 _referenceResolution = REFERENCE_RESOLUTION;
    ScreenMatchMode _matchMode = ScreenMatchMode::Expand;
    float _match = 0;
    float _scaleFactor = 1;
    int _sortingOrder = 0;

    float _scale = 0.5f;
    Vec2 _size = REFERENCE_RESOLUTION;
    Vec2 _frame{540, 960};
    Vec2 _window{540, 960};
    uint64_t _enableOrder = 0;
};

}  // namespace Engine::UI
