#pragma once
// A text element: UTF-8 text laid out in its rect by the render layer's text layout (size,
// alignment, wrapping, vertical overflow, best fit, line spacing, rich colour tags, outline).
// The rendered texture is kept until the text, the style, the rect size or the canvas scale
// changes. The base colour is color() (rich-text tags override it per stretch); alpha and the
// state tint are applied when drawing, so fades do not re-render.
//
// Glyphs are rasterised at the canvas scale, so text is sharp at the size it is shown; scaling
// the element (a bouncing button) stretches the texture rather than re-rendering it.
// Reports its measured size (one line unwrapped for the width, wrapped at the rect width for
// the height) as its preferred layout size. Main thread only.
#include <string>
#include <string_view>

#include "engine/render/text_block.h"
#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Engine::UI {

class Text final : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return _text; }
    void setText(std::string text);

    // Style pieces (units are canvas units).
    float fontSize() const { return _style.size; }
    void setFontSize(float size);
    const FontPtr& font() const { return _style.font; }
    void setFont(FontPtr font);
    bool bold() const { return _style.bold; }
    void setBold(bool v);
    HorizontalAlign horizontalAlign() const { return _style.horizontal; }
    VerticalAlign verticalAlign() const { return _style.vertical; }
    void setAlignment(HorizontalAlign h, VerticalAlign v);
    void setAlignment(TextAnchor anchor);
    bool wrap() const { return _style.wrap; }
    void setWrap(bool v);
    VerticalOverflow verticalOverflow() const { return _style.overflow; }
    void setVerticalOverflow(VerticalOverflow v);
    bool bestFit() const { return _style.bestFit; }
    void setBestFit(bool v, float minSize = 10);
    float lineSpacing() const { return _style.lineSpacing; }
    void setLineSpacing(float v);
    bool richText() const { return _style.richText; }
    void setRichText(bool v);
    void setOutline(float width, Color color = Color::FromBytes(70, 40, 90));
    // The whole style; color() overrides its colour.
    TextStyle style() const;
    void setStyle(const TextStyle& style);

    // The layout of the text in the current rect at the canvas scale (computed on demand and
    // kept until something changes); needs no renderer.
    const TextLayout& Layout() const;
    // Size the text wants: unwrapped width, and height wrapped at `width` (0: unwrapped).
    Vec2 Measure(float width = 0) const;
    // Canvas scale the text is laid out at (1 outside a canvas).
    float layoutScale() const;

    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(const UIDrawContext& context) override;
    int renderCount() const { return _block.rebuildCount(); }

    // query: "text", plus the Graphic's keys.
    void WriteState(nlohmann::json& out) const override;

private:
    void Changed();
    std::string _text;
    TextStyle _style;
    TextBlock _block;
    mutable TextLayout _layout;
    mutable bool _layoutValid = false;
    mutable Vec2 _layoutBox{-1, -1};
    mutable float _layoutScaleSeen = 0;
    mutable Color _layoutColor;
    // Measurement cache: one unwrapped result and one wrapped result.
    mutable float _measureScale = 0;
    mutable float _unwrappedWidth = -1, _unwrappedHeight = 0;
    mutable float _wrapWidth = -1, _wrappedHeight = -1;
};

}  // namespace Engine::UI
