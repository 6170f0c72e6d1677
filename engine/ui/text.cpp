/*
 * Keeps a string and a style, and answers layout, size and drawing requests from them. Setters
 * that can alter the text's size go through Changed, which drops both the layout and the
 * measurements and marks the surrounding layout dirty. Layout and Measure then recompute on
 * demand, each comparing what it last saw with the current state. Draw uses neither cache: it
 * hands text and style to the text block, which keeps its own rendering. The graphic's colour is
 * the authority, and style() copies it in.
 */
#include "engine/ui/text.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Engine::UI {

Text::Text() { _style.color = Color::FromBytes(70, 40, 90); setColor(_style.color); }

// Only text and style are copied; the block and the caches start empty, so the copy lays out and
// measures for itself.
Text::Text(const Text& other) : Graphic(other), _text(other._text), _style(other._style) {}

void Text::Changed() {
    _layoutValid = false;
    // Makes the next Measure see a new scale, which resets both cached widths to -1.
    _measureScale = 0;
    SetLayoutDirty();
}

void Text::setText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Text::setFontSize(float size) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (size == _style.size || !(size > 0)) return;
    _style.size = size;
    Changed();
}

void Text::setFont(FontPtr font) {
    _style.font = std::move(font);
    Changed();
}

void Text::setBold(bool v) {
    if (v == _style.bold) return;
    _style.bold = v;
    Changed();
}

void Text::setAlignment(HorizontalAlign h, VerticalAlign v) {
    if (h == _style.horizontal && v == _style.vertical) return;
    _style.horizontal = h;
    _style.vertical = v;
    // Alignment moves lines without changing the measured size, so measurements and the parent's
    // layout stay valid.
    _layoutValid = false;
}

void Text::setAlignment(TextAnchor anchor) {
    const int a = static_cast<int>(anchor);
    static constexpr HorizontalAlign H[] = {HorizontalAlign::Left, HorizontalAlign::Center, HorizontalAlign::Right};
    static constexpr VerticalAlign V[] = {VerticalAlign::Top, VerticalAlign::Middle, VerticalAlign::Bottom};
    // Anchors are numbered row by row: 5 gives 5 % 3 = 2, Right, and 5 / 3 = 1, Middle. Values
    // must lie in 0 to 8.
    setAlignment(H[a % 3], V[a / 3]);
}

void Text::setWrap(bool v) {
    if (v == _style.wrap) return;
    _style.wrap = v;
    Changed();
}

void Text::setVerticalOverflow(VerticalOverflow v) {
    if (v == _style.overflow) return;
    _style.overflow = v;
    _layoutValid = false;
}

void Text::setBestFit(bool v, float minSize) {
    _style.bestFit = v;
    _style.minSize = minSize;
    Changed();
}

void Text::setLineSpacing(float v) {
    if (v == _style.lineSpacing) return;
    _style.lineSpacing = v;
    Changed();
}

void Text::setRichText(bool v) {
    if (v == _style.richText) return;
    _style.richText = v;
    Changed();
}

void Text::setOutline(float width, Color color) {
    _style.outlineWidth = width;
    _style.outlineColor = color;
    Changed();
}

TextStyle Text::style() const {
    TextStyle s = _style;
    s.color = color().WithAlpha(1);
    return s;
}

void Text::setStyle(const TextStyle& style) {
    _style = style;
    // Needed because style() reads the colour from the graphic; its alpha takes effect in Draw.
    setColor(style.color);
    Changed();
}

float Text::layoutScale() const {
    const Canvas* c = Canvas::RootOf(gameObject());
    return c ? c->scale() : 1.0f;
}

const TextLayout& Text::Layout() const {
    const RectTransform* rt = rectTransform();
    const Vec2 box = rt ? rt->size() : Vec2{0, 0};
    const float scale = layoutScale();
    const Color c = color();
    // Rect size, canvas scale and colour can change without a call to Changed, so they are
    // compared here. The returned reference is to the cache, which a later call may overwrite.
    if (!_layoutValid || box != _layoutBox || scale != _layoutScaleSeen || !(c == _layoutColor)) {
        _layout = LayoutText(_text, style(), box, scale);
        _layoutValid = true;
        _layoutBox = box;
        _layoutScaleSeen = scale;
        _layoutColor = c;
    }
    return _layout;
}

Vec2 Text::Measure(float width) const {
    const float scale = layoutScale();
    if (scale != _measureScale) {
        _measureScale = scale;
        _unwrappedWidth = -1;
        _wrapWidth = -1;
    }
    // Negative means not measured yet.
    if (_unwrappedWidth < 0) {
        TextStyle s = style();
        s.wrap = false;
        const Vec2 m = MeasureText(_text, s, 0, scale);
        _unwrappedWidth = m.x;
        _unwrappedHeight = m.y;
    }
    if (width <= 0 || !_style.wrap) return {_unwrappedWidth, _unwrappedHeight};
    if (width != _wrapWidth) {
        _wrapWidth = width;
        _wrappedHeight = MeasureText(_text, style(), width, scale).y;
    }
    // The width stays the unwrapped one even when the height is wrapped.
    return {_unwrappedWidth, _wrappedHeight};
}

float Text::preferredWidth() const { return Measure(0).x; }

// Depends on the rect's current width, so that width must be settled before the height is read.
float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    return Measure(rt ? rt->size().x : 0).y;
}

void Text::Draw(const UIDrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt || _text.empty()) return;
    const Rect r = rt->rect();
    Color tint = tintColor();
    // The alphas multiply: a colour at 0.5 in a group at 0.5 scales the tint's alpha by 0.25.
    tint.a *= color().a * ctx.alpha;
    if (tint.a <= 0) return;
    _block.Update(ctx.renderer, _text, style(), r.size(), ctx.pixelsPerUnit);
    _block.Draw(ctx.renderer, r, ctx.toPixels, tint);
}

void Text::WriteState(nlohmann::json& out) const {
    Graphic::WriteState(out);
    out["text"] = _text;
}

}  // namespace Engine::UI
