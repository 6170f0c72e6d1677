#pragma once
// Text layout: rich-text colour tags, line breaking within a width, alignment in a box,
// overflow (overflow, truncate, best fit), outline and line spacing; plus measuring.
//
// Rich text (when TextStyle::richText): <color=NAME>, <color="NAME">, <color=#RRGGBB>,
// <color=#RRGGBBAA> ... </color> (nestable) and <b> ... </b> (the bold face). NAME is one of
// red, green, blue, orange, yellow, white, black, purple, pink, grey (gray), cyan, magenta,
// brown, lime, clear. A tag that is not one of these stays in the text as written.
//
// Units. Layout is done in target pixels at `scale` pixels per unit (the UI passes its canvas
// scale, so glyphs are rasterised at the size they are shown); every result is given in
// units. Positions are from the box's top-left corner, y downwards.
//
// Lines break at "\n", and when wrapping, at spaces and between CJK characters (a word longer
// than the width is broken between letters). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/fwd.h"

namespace Engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };
// What happens to lines below the box: drawn anyway, or dropped.
enum class VerticalOverflow { Overflow, Truncate };

struct TextStyle {
    FontPtr font;                 // null: Font::Default(bold)
    bool bold = false;
    float size = 36;              // units (pixel size at scale 1)
    Color color = Color::White();
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;             // break lines to the box width (false: lines overflow sideways)
    VerticalOverflow overflow = VerticalOverflow::Overflow;
    bool bestFit = false;         // shrink from `size` down to `minSize` until the text fits
    float minSize = 10;
    float lineSpacing = 1;        // multiple of the font's line distance
    bool richText = true;
    float outlineWidth = 0;       // units; 0 = no outline
    Color outlineColor = Color::FromBytes(70, 40, 90);

    bool operator==(const TextStyle&) const = default;
};

// One piece of a line in one colour and face.
struct TextRun {
    std::string text;             // UTF-8, tags removed
    Color color;
    bool bold = false;
    float x = 0;                  // units from the box's left edge
    float width = 0;              // units
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0, y = 0;           // top-left of the line in the box, units
    float width = 0;              // units, trailing spaces excluded
};

struct TextLayout {
    std::vector<TextLine> lines;  // only the lines that are drawn
    Rect bounds;                  // drawn area in box space: x, y = top-left (y down), units
    float fontSize = 0;           // units actually used (after best fit)
    float lineHeight = 0;         // units between line tops
    float scale = 1;              // pixels per unit used
    int pixelSize = 0;            // font pixel size used
    int outlinePixels = 0;
    bool truncated = false;       // lines were dropped by Truncate
    std::string plainText() const;   // the drawn text without tags, lines joined with '\n'
};

// Text with its tags removed, and the colour and face of each stretch of it.
struct StyledText {
    std::string text;             // tags removed
    struct Span { size_t begin, end; Color color; bool bold; };
    std::vector<Span> spans;      // cover `text` in order
};
// Removes the tags of `text` (when richText) and records the spans they make; "\r" is dropped.
StyledText ParseRichText(std::string_view text, Color baseColor, bool baseBold, bool richText = true);
// Parses a colour name or "#RRGGBB" / "#RRGGBBAA" (quotes allowed); false when unknown.
bool ParseTextColor(std::string_view value, Color& out);

// Lays `text` out in a box of `box` units (width 0: no wrapping width; height 0: no height
// for truncation or best fit). An empty layout when no font is available.
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale = 1);
// The size (units) the text wants: its widest line and its height, wrapping at `maxWidth`
// (0 = no limit). Used by layout groups and content-size fitting.
Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth = 0, float scale = 1);

}  // namespace Engine
