#include "engine/render/text_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/render/font.h"

namespace Engine {
namespace {

struct NamedColor {
    const char* name;
    uint8_t r, g, b, a;
};
constexpr std::array<NamedColor, 16> NAMED_COLORS{{
    {"red", 255, 0, 0, 255},       {"green", 0, 128, 0, 255},     {"blue", 0, 0, 255, 255},
    {"orange", 255, 165, 0, 255},  {"yellow", 255, 255, 0, 255},  {"white", 255, 255, 255, 255},
    {"black", 0, 0, 0, 255},       {"purple", 128, 0, 128, 255},  {"pink", 255, 105, 180, 255},
    {"grey", 128, 128, 128, 255},  {"gray", 128, 128, 128, 255},  {"cyan", 0, 255, 255, 255},
    {"magenta", 255, 0, 255, 255}, {"brown", 165, 42, 42, 255},   {"lime", 0, 255, 0, 255},
    {"clear", 0, 0, 0, 0},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// --- UTF-8 ---

struct CodePoint {
    char32_t cp;
    size_t length;
};

// Decodes one code point; a malformed byte counts as one U+FFFD so offsets always advance.
CodePoint Decode(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) return {b0, 1};
    const size_t len = b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3 : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return {0xFFFD, 1};
    char32_t cp = len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return {0xFFFD, 1};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, len};
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Characters that may not start a line (closing punctuation, small kana, prolonged sound mark).
bool NoBreakBefore(char32_t c) {
    static constexpr char32_t set[] = {U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'ー', U'）',
                                       U'」', U'』', U'】', U'〕', U'〉', U'》', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ',
                                       U'っ', U'ゃ', U'ゅ', U'ょ', U'ゎ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ',
                                       U'ャ', U'ュ', U'ョ', U'ヮ', U'ヵ', U'ヶ', U'々', U'〜', U'…', U'!', U'?',
                                       U'.', U',', U')', U']', U'}', U':', U';'};
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

// Characters that may not end a line (opening brackets).
bool NoBreakAfter(char32_t c) {
    static constexpr char32_t set[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'(', U'[', U'{'};
    return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

bool BreakBetween(char32_t a, char32_t b) {
    if (IsSpace(b)) return false;                  // spaces stay with the word before them
    if (IsSpace(a)) return true;
    if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

// --- layout in pixels ---

struct Piece {
    size_t begin, visibleEnd, end;   // [begin, end) with trailing spaces from visibleEnd
    size_t next;                      // where the following piece starts
    bool hardBreak;                   // ends with '\n'
};

struct LineRange {
    size_t begin, end;                // visible text of the line
};

// Widths of stretches of the styled text in pixels, each span measured in its own face. A
// stretch inside one span is measured once and remembered, since layout asks for the same ones
// again (line widths, run widths, the pieces of the line breaker).
class Measurer {
public:
    Measurer(const StyledText& t, const Font& regular, const Font& bold, int px)
        : _t(&t), _regular(&regular), _bold(&bold), _px(px) {}

    int Width(size_t a, size_t b) const {
        int w = 0;
        for (const auto& s : _t->spans) {
            const size_t lo = std::max(a, s.begin), hi = std::min(b, s.end);
            if (lo < hi) w += SpanWidth(lo, hi, s.bold);
        }
        return w;
    }

    // Width of [lo, hi), which lies inside one span of face `bold`.
    int SpanWidth(size_t lo, size_t hi, bool bold) const {
        const uint64_t key = (static_cast<uint64_t>(lo) << 32) | hi;
        if (const auto it = _memo.find(key); it != _memo.end()) return it->second;
        const int w = (bold ? *_bold : *_regular).MeasureWidth(_t->text.substr(lo, hi - lo), _px);
        _memo.emplace(key, w);
        return w;
    }

private:
    const StyledText* _t;
    const Font* _regular;
    const Font* _bold;
    int _px;
    mutable std::unordered_map<uint64_t, int> _memo;
};

std::vector<Piece> SplitPieces(const std::string& text) {
    std::vector<Piece> pieces;
    size_t start = 0, lastVisibleEnd = 0;
    bool any = false;
    for (size_t i = 0; i < text.size();) {
        const CodePoint c = Decode(text, i);
        const size_t after = i + c.length;
        if (c.cp == '\n') {
            pieces.push_back({start, any ? lastVisibleEnd : start, i, after, true});
            start = lastVisibleEnd = after;
            any = false;
            i = after;
            continue;
        }
        if (!IsSpace(c.cp)) lastVisibleEnd = after;
        if (!IsSpace(c.cp)) any = true;
        if (after < text.size()) {
            const CodePoint n = Decode(text, after);
            if (n.cp != '\n' && BreakBetween(c.cp, n.cp)) {
                pieces.push_back({start, any ? lastVisibleEnd : start, after, after, false});
                start = lastVisibleEnd = after;
                any = false;
            }
        }
        i = after;
    }
    pieces.push_back({start, any ? lastVisibleEnd : start, text.size(), text.size(), false});
    return pieces;
}

// Answers whether a line from `lineBegin` to the visible end of a piece is wider than the line
// width, as measuring that line would, with about two measurements per line instead of one per
// piece. A line's width only grows as pieces are added (glyphs already placed do not move; the
// box over them only grows), so a measured line that fits says every shorter one fits, and one
// that does not says no longer one does. A guess from the average width of a character picks
// the line worth measuring first: the longest one likely to fit.
class LineFit {
public:
    LineFit(const std::string& text, const std::vector<Piece>& pieces, const Measurer& m, float maxWidth)
        : _pieces(pieces), _m(m), _maxWidth(maxWidth), _cpBefore(text.size() + 1, 0) {
        for (size_t i = 0; i < text.size(); ++i)
            _cpBefore[i + 1] = _cpBefore[i] + ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80);
    }

    bool Exceeds(size_t lineBegin, size_t k) {
        if (lineBegin != _line) {
            _line = lineBegin;
            _fitEnd = lineBegin;
            _tooWide = _tooWideIndex = NONE;
        }
        if (_measuredChars == 0) Measure(_pieces.front().begin, _pieces.back().visibleEnd);   // the first average
        const size_t end = _pieces[k].visibleEnd;
        for (bool guessed = false;; guessed = true) {
            if (end <= _fitEnd) return false;
            if (end >= _tooWide) return true;
            size_t j = k;
            if (!guessed) {
                // The furthest piece the guess says fits, short of a line break and of a piece
                // known to be too far.
                while (!_pieces[j].hardBreak && j + 1 < _pieces.size() && j + 1 < _tooWideIndex &&
                       Guess(lineBegin, _pieces[j + 1].visibleEnd) <= _maxWidth)
                    ++j;
            } else if (_tooWideIndex != NONE) {
                j = k + (_tooWideIndex - k) / 2;   // the guess missed: halve the pieces in doubt
            }
            const size_t probeEnd = _pieces[j].visibleEnd;
            if (Measure(lineBegin, probeEnd) <= _maxWidth) {
                _fitEnd = probeEnd;
            } else {
                _tooWide = probeEnd;
                _tooWideIndex = j;
            }
        }
    }

private:
    static constexpr size_t NONE = static_cast<size_t>(-1);

    int Measure(size_t a, size_t b) {
        const int w = _m.Width(a, b);
        _measuredWidth += w;
        _measuredChars += _cpBefore[b] - _cpBefore[a];
        return w;
    }

    float Guess(size_t a, size_t b) const {
        const float perChar = _measuredChars > 0 ? static_cast<float>(_measuredWidth) / _measuredChars : 0.0f;
        return (_cpBefore[b] - _cpBefore[a]) * perChar;
    }

    const std::vector<Piece>& _pieces;
    const Measurer& _m;
    const float _maxWidth;
    std::vector<uint32_t> _cpBefore;   // characters before each byte offset
    int64_t _measuredWidth = 0, _measuredChars = 0;
    // What is known of the line starting at _line: its end offsets up to _fitEnd fit, those
    // from _tooWide (the visible end of piece _tooWideIndex) on do not.
    size_t _line = NONE, _fitEnd = 0, _tooWide = NONE, _tooWideIndex = NONE;
};

std::vector<LineRange> BreakLines(const StyledText& t, const Measurer& m, float maxWidth) {
    std::vector<LineRange> lines;
    const auto pieces = SplitPieces(t.text);
    std::optional<LineFit> fit;
    if (maxWidth > 0) fit.emplace(t.text, pieces, m, maxWidth);
    size_t lineBegin = pieces.front().begin, lineEnd = lineBegin;
    bool hasContent = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        if (fit) {
            if (hasContent && fit->Exceeds(lineBegin, k)) {
                lines.push_back({lineBegin, lineEnd});
                lineBegin = lineEnd = p.begin;
                hasContent = false;
            }
            // The piece alone, asked as the line it starts (so the answer serves the next pieces).
            if (!hasContent && fit->Exceeds(p.begin, k)) {
                // A word wider than the line: break it between letters, one letter at least.
                size_t i = p.begin;
                while (i < p.visibleEnd) {
                    const size_t after = i + Decode(t.text, i).length;
                    if (i > lineBegin && m.Width(lineBegin, after) > maxWidth) {
                        lines.push_back({lineBegin, i});
                        lineBegin = i;
                    }
                    i = after;
                }
                lineEnd = p.visibleEnd;
                hasContent = true;
                if (p.hardBreak) {
                    lines.push_back({lineBegin, lineEnd});
                    lineBegin = lineEnd = p.next;
                    hasContent = false;
                }
                continue;
            }
        }
        lineEnd = p.visibleEnd > p.begin ? p.visibleEnd : (hasContent ? lineEnd : p.begin);
        if (p.visibleEnd > p.begin || p.end > p.begin) hasContent = true;
        if (p.hardBreak) {
            lines.push_back({lineBegin, lineEnd});
            lineBegin = lineEnd = p.next;
            hasContent = false;
        }
    }
    lines.push_back({lineBegin, lineEnd});
    return lines;
}

struct PixelLayout {
    PixelLayout(const StyledText& t, const Font& regular, const Font& bold, int px) : measurer(t, regular, bold, px) {}
    Measurer measurer;         // at this layout's pixel size; knows the widths measured so far
    std::vector<LineRange> ranges;
    std::vector<int> widths;   // fill widths, no outline
    int maxWidth = 0;          // widest line plus outline
    float advance = 0;         // pixels between line tops
    int height = 0;            // one line's glyph height plus outline
    float BlockHeight(size_t n) const { return n == 0 ? 0 : (n - 1) * advance + height; }
};

PixelLayout LayoutPixels(const StyledText& t, const Font& regular, const Font& bold, int px, int outline,
                         float lineSpacing, float wrapWidth) {
    PixelLayout out(t, regular, bold, px);
    const Measurer& m = out.measurer;
    out.ranges = BreakLines(t, m, wrapWidth > 0 ? wrapWidth - 2 * outline : 0);
    for (const auto& r : out.ranges) {
        out.widths.push_back(m.Width(r.begin, r.end));
        out.maxWidth = std::max(out.maxWidth, out.widths.back() + 2 * outline);
    }
    out.advance = regular.LineSkip(px) * lineSpacing;
    out.height = regular.Height(px) + 2 * outline;
    return out;
}

float AlignFactor(HorizontalAlign a) { return a == HorizontalAlign::Left ? 0 : a == HorizontalAlign::Center ? 0.5f : 1; }
float AlignFactor(VerticalAlign a) { return a == VerticalAlign::Top ? 0 : a == VerticalAlign::Middle ? 0.5f : 1; }

}  // namespace

bool ParseTextColor(std::string_view value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        uint8_t c[4] = {0, 0, 0, 255};
        const bool shortForm = hex.size() <= 4;
        const size_t count = shortForm ? hex.size() : hex.size() / 2;
        for (size_t i = 0; i < count; ++i) {
            const int hi = HexDigit(hex[shortForm ? i : 2 * i]);
            const int lo = shortForm ? hi : HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            c[i] = static_cast<uint8_t>(hi * 16 + lo);
        }
        out = Color::FromBytes(c[0], c[1], c[2], c[3]);
        return true;
    }
    const std::string name = Lower(value);
    for (const auto& n : NAMED_COLORS) {
        if (name == n.name) {
            out = Color::FromBytes(n.r, n.g, n.b, n.a);
            return true;
        }
    }
    return false;
}

StyledText ParseRichText(std::string_view text, Color baseColor, bool baseBold, bool richText) {
    StyledText out;
    std::vector<Color> colors{baseColor};
    int boldDepth = 0;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        const Color c = colors.back();
        const bool b = baseBold || boldDepth > 0;
        if (!out.spans.empty() && out.spans.back().color == c && out.spans.back().bold == b) {
            out.spans.back().end += piece.size();
        } else {
            out.spans.push_back({out.text.size(), out.text.size() + piece.size(), c, b});
        }
        out.text.append(piece);
    };
    // Answers whether `tag` (between '<' and '>') is one of ours, applying it.
    auto apply = [&](std::string_view tag) {
        const std::string lower = Lower(tag);
        if (lower == "/color") {
            if (colors.size() > 1) colors.pop_back();
            return true;
        }
        if (lower == "b") return ++boldDepth, true;
        if (lower == "/b") {
            if (boldDepth > 0) --boldDepth;
            return true;
        }
        if (lower.rfind("color=", 0) == 0) {
            Color c;
            if (!ParseTextColor(tag.substr(6), c)) return false;
            colors.push_back(c);
            return true;
        }
        return false;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r') {
            ++i;
            continue;
        }
        if (richText && text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t nextOpen = text.find('<', i + 1);
            if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen) &&
                apply(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            emit(text.substr(i, 1));
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] != '\r' && !(richText && text[j] == '<')) ++j;
        emit(text.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string TextLayout::plainText() const {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        for (const auto& r : lines[i].runs) out += r.text;
    }
    return out;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vec2 box, float scale) {
    TextLayout layout;
    if (!(scale > 0)) scale = 1;
    layout.scale = scale;
    const FontPtr regular = style.font ? style.font : Font::Default(false);
    if (!regular) return layout;
    const StyledText styled = ParseRichText(text, style.color, style.bold, style.richText);
    if (styled.text.empty()) return layout;
    // The bold face only when a span is bold: the default one may still be opening.
    const bool anyBold = std::any_of(styled.spans.begin(), styled.spans.end(), [](const auto& s) { return s.bold; });
    const FontPtr bold = style.font || !anyBold ? regular : Font::Default(true);
    if (!bold) return layout;
    const int outline = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
    const float boxW = std::max(0.0f, box.x * scale), boxH = std::max(0.0f, box.y * scale);
    const float wrapW = style.wrap ? boxW : 0;
    const float spacing = style.lineSpacing > 0 ? style.lineSpacing : 1;

    int px = std::max(1, static_cast<int>(std::lround(style.size * scale)));
    PixelLayout pl = LayoutPixels(styled, *regular, *bold, px, outline, spacing, wrapW);
    if (style.bestFit && (boxW > 0 || boxH > 0)) {
        auto fits = [&](const PixelLayout& l) {
            return (boxH <= 0 || l.BlockHeight(l.ranges.size()) <= boxH + 0.5f) && (boxW <= 0 || l.maxWidth <= boxW + 0.5f);
        };
        if (!fits(pl)) {
            // The largest size that fits, by bisection between the minimum and the set size.
            int lo = std::max(1, static_cast<int>(std::lround(style.minSize * scale))), hi = px - 1;
            int best = lo;
            while (lo <= hi) {
                const int mid = (lo + hi) / 2;
                if (fits(LayoutPixels(styled, *regular, *bold, mid, outline, spacing, wrapW))) best = mid, lo = mid + 1;
                else hi = mid - 1;
            }
            px = std::min(best, px);
            pl = LayoutPixels(styled, *regular, *bold, px, outline, spacing, wrapW);
        }
    }

    size_t count = pl.ranges.size();
    if (style.overflow == VerticalOverflow::Truncate && boxH > 0) {
        while (count > 0 && pl.BlockHeight(count) > boxH + 0.5f) --count;
        layout.truncated = count < pl.ranges.size();
    }

    const float blockH = pl.BlockHeight(count);
    float alignW = boxW;
    if (alignW <= 0)
        for (size_t i = 0; i < count; ++i) alignW = std::max(alignW, static_cast<float>(pl.widths[i] + 2 * outline));
    const float top = AlignFactor(style.vertical) * ((boxH > 0 ? boxH : blockH) - blockH);
    const float hf = AlignFactor(style.horizontal);

    float minX = 0, maxX = 0;
    for (size_t i = 0; i < count; ++i) {
        const LineRange& r = pl.ranges[i];
        TextLine line;
        // Whole pixels, so glyphs land on the pixel grid when rasterised.
        const float lx = std::round(hf * (alignW - (pl.widths[i] + 2 * outline)));
        const float ly = std::round(top + i * pl.advance);
        line.x = lx / scale;
        line.y = ly / scale;
        line.width = pl.widths[i] / scale;
        int x = 0;
        for (const auto& s : styled.spans) {
            const size_t lo = std::max(r.begin, s.begin), hi = std::min(r.end, s.end);
            if (lo >= hi) continue;
            TextRun run;
            run.text = styled.text.substr(lo, hi - lo);
            run.color = s.color;
            run.bold = s.bold;
            const int w = pl.measurer.SpanWidth(lo, hi, s.bold);
            run.x = (lx + outline + x) / scale;
            run.width = w / scale;
            x += w;
            line.runs.push_back(std::move(run));
        }
        const float right = lx + pl.widths[i] + 2 * outline;
        if (i == 0) minX = lx, maxX = right;
        minX = std::min(minX, lx);
        maxX = std::max(maxX, right);
        layout.lines.push_back(std::move(line));
    }
    if (count > 0) layout.bounds = {minX / scale, std::round(top) / scale, (maxX - minX) / scale, blockH / scale};
    layout.fontSize = px / scale;
    layout.pixelSize = px;
    layout.outlinePixels = outline;
    layout.lineHeight = pl.advance / scale;
    return layout;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth, float scale) {
    TextStyle s = style;
    s.bestFit = false;
    s.overflow = VerticalOverflow::Overflow;
    s.wrap = maxWidth > 0;
    s.horizontal = HorizontalAlign::Left;
    s.vertical = VerticalAlign::Top;
    return LayoutText(text, s, {std::max(0.0f, maxWidth), 0}, scale).bounds.size();
}

}  // namespace Engine
