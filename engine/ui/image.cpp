/*
 * Turns an image's settings into a single renderer call, chosen by whether it has a sprite and by
 * its type. The same settings give the preferred size for layout and tell the render pass whether
 * the image hides what lies beneath. Changing the sprite or type marks the layout for a rebuild;
 * fill and border scale don't.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {
namespace {
// Used only for solid colours; sprites pass the grey switch on to the renderer. The weights add up
// to 1, so white stays white.
Color Grey(Color c) {
    const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}
}  // namespace

void Image::setSprite(Sprite sprite) {
    // The name is compared as well, so a sprite differing only in name is still stored and
    // reported by WriteState.
    if (sprite == _sprite && sprite.name == _sprite.name) return;
    _sprite = std::move(sprite);
    SetLayoutDirty();
}

void Image::setType(Type t) {
    if (t == _type) return;
    _type = t;
    SetLayoutDirty();
}

void Image::setFillAmount(float amount) { _fill.amount = std::clamp(amount, 0.0f, 1.0f); }

void Image::setPixelsPerUnitMultiplier(float m) {
    // Zero and negative values are ignored, since pixelsPerUnit() is used as a divisor.
    if (m > 0) _ppuMultiplier = m;
}

float Image::pixelsPerUnit() const {
    const float ppu = _sprite ? _sprite.pixelsPerUnit : 100;
    // A sprite at 200 with multiplier 2 gives 4; without a sprite the multiplier alone remains.
    return ppu / 100.0f * _ppuMultiplier;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !_sprite) return;
    const Vec2 size = _sprite.size() / (_sprite.pixelsPerUnit / 100.0f);
    // With both anchors on one point the size delta is the size itself, independent of the parent.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(size);
}

float Image::preferredWidth() const {
    if (!_sprite) return 0;
    // Borders of 20 + 20 at pixelsPerUnit() 2 need 20 units. The other types ignore the
    // multiplier.
    if (_type == Type::Sliced) return (_sprite.border.left + _sprite.border.right) / pixelsPerUnit();
    return _sprite.size().x / (_sprite.pixelsPerUnit / 100.0f);
}

float Image::preferredHeight() const {
    if (!_sprite) return 0;
    if (_type == Type::Sliced) return (_sprite.border.bottom + _sprite.border.top) / pixelsPerUnit();
    return _sprite.size().y / (_sprite.pixelsPerUnit / 100.0f);
}

void Image::Draw(const UIDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    const bool grey = greyscale();
    Renderer& renderer = ctx.renderer;
    if (!_sprite) {
        if (_type == Type::Filled) {
            renderer.DrawFilled(Sprite::FromTexture(renderer.white()), r, ctx.toPixels, _fill, grey ? Grey(c) : c);
        } else {
            renderer.FillRect(r, ctx.toPixels, grey ? Grey(c) : c);
        }
        return;
    }
    switch (_type) {
    case Type::Simple:
        if (_preserveAspect && _sprite.rect.w > 0 && _sprite.rect.h > 0) {
            const float aspect = static_cast<float>(_sprite.rect.w) / _sprite.rect.h;
            // A 2:1 sprite in a 300 x 100 rect becomes 200 wide and moves 50 to the right. The
            // tiny minimum avoids dividing by a zero height.
            if (r.width / std::max(r.height, 1e-6f) > aspect) {
                const float w = r.height * aspect;
                r = {r.x + (r.width - w) / 2, r.y, w, r.height};
            } else {
                const float h = r.width / aspect;
                r = {r.x, r.y + (r.height - h) / 2, r.width, h};
            }
        }
        renderer.DrawSprite(_sprite, r, ctx.toPixels, c, grey);
        break;
    case Type::Sliced:
        if (_sprite.border.any())
            renderer.DrawSliced(_sprite, r, ctx.toPixels, c, 1.0f / pixelsPerUnit(), _fillCenter, grey);
        else
            renderer.DrawSprite(_sprite, r, ctx.toPixels, c, grey);
        break;
    case Type::Filled: renderer.DrawFilled(_sprite, r, ctx.toPixels, _fill, c, grey); break;
    }
}

// Must answer false in doubt: a wrong true makes the render pass skip graphics that would still
// show.
bool Image::Covers(const UIDrawContext& ctx, const PixelRect& area) const {
    const RectTransform* rt = rectTransform();
    if (!rt || DrawColor(ctx.alpha).a < 1 || _type == Type::Filled) return false;
    if (_sprite) {
        if (_type == Type::Simple && _preserveAspect) return false;
        if (_type == Type::Sliced && _sprite.border.any() && !_fillCenter) return false;
        if (!_sprite.texture || _sprite.isPlaceholder() || !_sprite.texture->IsOpaque(_sprite.rect)) return false;
    }
    // Upright (no rotation or shear) and over the whole area, to within float noise.
    const Affine2D& m = ctx.toPixels;
    if (m.b != 0 || m.c != 0) return false;
    const Rect r = rt->rect();
    // The transform may flip an axis, so the corners are ordered by min and max below.
    const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.width, r.y + r.height});
    constexpr float SLACK = 0.01f;
    return std::min(p0.x, p1.x) <= static_cast<float>(area.x) + SLACK &&
           std::max(p0.x, p1.x) >= static_cast<float>(area.x + area.w) - SLACK &&
           std::min(p0.y, p1.y) <= static_cast<float>(area.y) + SLACK &&
           std::max(p0.y, p1.y) >= static_cast<float>(area.y + area.h) - SLACK;
}

void Image::WriteState(nlohmann::json& out) const {
    Graphic::WriteState(out);
    // A nameless sprite reports its texture's name, no sprite an empty string.
    out["sprite"] = _sprite ? (_sprite.name.empty() && _sprite.texture ? _sprite.texture->name() : _sprite.name) : "";
    out["fill"] = _fill.amount;
    out["imageType"] = _type == Type::Simple ? "simple" : _type == Type::Sliced ? "sliced" : "filled";
}

}  // namespace Engine::UI
