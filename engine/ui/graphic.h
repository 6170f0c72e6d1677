#pragma once
// Base of everything the UI draws (images, texts): a colour, a raycast switch, a grey-scale
// switch and the state tint of selectables. Needs a RectTransform on its object.
//
// The drawn colour is color() * tintColor(), with its alpha multiplied by the canvas groups
// above. tintColor() is what colour-tint transitions of buttons set; it cross-fades over real
// time without any per-frame work (the value is read when drawing).
// Main thread only.
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/ui/fwd.h"

namespace Engine::UI {

// What the render pass hands a graphic.
struct UIDrawContext {
    Renderer& renderer;
    Affine2D toPixels;       // the element's own space -> frame pixels
    float alpha = 1;         // product of the canvas groups above
    float pixelsPerUnit = 1; // the canvas scale (frame pixels per canvas unit)
};

class Graphic : public Component {
public:
    using RoleClass = Graphic;
    static constexpr Role ROLE = Role::Graphic;
    Graphic() : Component(ROLE) {}

    Color color() const { return _color; }
    void setColor(Color c) { _color = c; }
    float alpha() const { return _color.a; }
    void setAlpha(float a) { _color.a = a; }
    // Whether the raycast may stop at this graphic.
    bool raycastTarget() const { return _raycastTarget; }
    void setRaycastTarget(bool v) { _raycastTarget = v; }
    // Draws the grey-scale variant of the texture (disabled-looking buttons).
    bool greyscale() const { return _grey; }
    void setGreyscale(bool v) { _grey = v; }

    // Fades the state tint to `target` over `duration` seconds (real time when
    // ignoreTimeScale, else game time); 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tintColor() const;
    Color tintTarget() const { return _tintTo; }

    // The colour to draw with under groups of `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    RectTransform* rectTransform() const;
    // Whether a point of own space hits this graphic (inside its rect by default).
    virtual bool IsRaycastHit(Vec2 local) const;
    // Draws the graphic (called by the render pass in tree order).
    virtual void Draw(const UIDrawContext& context) = 0;
    // Whether Draw with `context` would paint every pixel of `area` (frame pixels) opaque, so
    // that nothing drawn there before can show: the render pass then skips what lies under it.
    // False unless a graphic knows better.
    virtual bool Covers(const UIDrawContext& context, const PixelRect& area) const {
        (void)context, (void)area;
        return false;
    }

    // CPU work the coming Draw needs (composing a picture), to run on a worker thread beside
    // other graphics' work: called by the render pass on the main thread before any graphic
    // of the frame draws, with the context Draw will get. The returned job (empty: none) may
    // touch only this graphic's own state, no SDL and no other object; the pass waits for
    // every job before drawing. Default: none.
    virtual std::function<void()> PrepareDraw(const UIDrawContext& context);

    // query: "colour" [r, g, b, a] bytes of color() * tintColor(), "raycastTarget".
    void WriteState(nlohmann::json& out) const override;

protected:
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }
    void SetLayoutDirty();

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    bool _grey = false;
    Color _tintFrom = Color::White(), _tintTo = Color::White();
    double _tintStart = 0;
    float _tintDuration = 0;
    bool _tintRealTime = true;
};

}  // namespace Engine::UI
