#pragma once
// Rendered text kept in a texture until something that changes its look changes: the string,
// the style (size, colour, alignment, outline, ...), the box, the scale or the renderer.
// The UI Text component owns one. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/fwd.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture.h"

namespace Engine {

class TextBlock {
public:
    // Lays out and rasterises when any input differs from the previous call; answers whether
    // it rebuilt. `box` and `scale` as in LayoutText.
    bool Update(Renderer& renderer, std::string_view text, const TextStyle& style, Vec2 box, float scale);

    // Draws the text placed in `box` (local rect, y up) under `transform`, alpha and colour
    // multiplied by `tint`. Call Update first (in the same frame or earlier).
    void Draw(Renderer& renderer, const Rect& box, const Affine2D& transform,
              Color tint = Color::White()) const;

    const TextLayout& layout() const { return _layout; }
    // Null when the text is empty or no font exists.
    const TexturePtr& texture() const { return _texture; }
    // Preferred size (units) of the last layout's text.
    Vec2 preferredSize() const { return _layout.bounds.size(); }
    int rebuildCount() const { return _rebuilds; }
    // Forces the next Update to rebuild.
    void Invalidate() { _valid = false; }

private:
    bool _valid = false;
    std::string _text;
    TextStyle _style;
    Vec2 _box;
    float _scale = 0;
    const Renderer* _renderer = nullptr;
    TextLayout _layout;
    TexturePtr _texture;
    int _rebuilds = 0;
};

// Straight-alpha RGBA bytes of rasterised text: w * h * 4, rows top to bottom.
struct TextPixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};
// Rasterises a layout (from LayoutText with the same style) into pixels covering layout.bounds:
// every run's outline first, then every fill over them. Nothing when the layout is empty or no
// font exists.
std::optional<TextPixels> RasteriseTextPixels(const TextLayout& layout, const TextStyle& style);
// The same pixels as an RGBA texture (nullptr when empty).
TexturePtr RasteriseText(Renderer& renderer, const TextLayout& layout, const TextStyle& style);

}  // namespace Engine
