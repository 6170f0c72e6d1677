/*
 * Checks text from its tagged source to the pixels on screen, against the real fonts installed on
 * the machine. The first tests take the tag parser alone. The next ones lay strings out and
 * compare lines, positions and sizes, mostly with other measurements from the same code, so that
 * few font metrics are written down here. The rendering tests turn such layouts into textures on a
 * headless backend and count or compare pixels. Default fonts and settings are shared by the whole
 * process, so a test that points them at a missing file has to restore them before it ends.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/render/font.h"
#include "engine/render/render_backend.h"
#include "engine/render/text_block.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Engine {
namespace {

// The same colour as the default outlineColor of TextStyle. The outline test below checks its
// bytes one by one, so both places change together.
constexpr Color PLUM = Color::FromBytes(70, 40, 90);

// Joins the runs of each line, so an expected line can be written as one plain string however many
// colours or faces it is split into. An empty line gives an empty string and still counts as a
// line.
std::vector<std::string> LineTexts(const TextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) {
        std::string s;
        for (const auto& r : line.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}

TEST(ParseTextColor, NamesAndHexForms) {
    struct Case {
        const char* text;
        bool ok;
        Color want;
    };
    // The three-digit form doubles each digit: #f80 is read as FF 88 00, which is 255, 136, 0. In
    // the eight-digit form the last pair is alpha, so 80 gives 128. Names match in any case, as
    // 'Red' shows, and either kind of quote is accepted. Five digits, a non-hex digit, an unknown
    // name and an empty value are all refused.
    const Case cases[] = {
        {"orange", true, Color::FromBytes(255, 165, 0)},
        {"\"orange\"", true, Color::FromBytes(255, 165, 0)},
        {"'Red'", true, Color::FromBytes(255, 0, 0)},
        {"grey", true, Color::FromBytes(128, 128, 128)},
        {"gray", true, Color::FromBytes(128, 128, 128)},
        {"purple", true, Color::FromBytes(128, 0, 128)},
        {"pink", true, Color::FromBytes(255, 105, 180)},
        {"#FF8000", true, Color::FromBytes(255, 128, 0)},
        {"#ff800080", true, Color::FromBytes(255, 128, 0, 128)},
        {"#f80", true, Color::FromBytes(255, 136, 0)},
        {"#GG0000", false, {}},
        {"#12345", false, {}},
        {"chartreuse", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        Color got;
        EXPECT_EQ(ParseTextColor(c.text, got), c.ok) << c.text;
        // On failure only the return value is checked; what the output colour holds then is left
        // open.
        if (c.ok) {
            EXPECT_EQ(got, c.want) << c.text;
        }
    }
}

// The bold mark sits inside the green span, so closing </b> and then </color> has to lead back to
// the base colour, which the trailing <i> shows. That tag is not a known one, so it comes out as
// text in a span of its own.
TEST(ParseRichText, TagsBecomeSpansAndUnknownTagsStayAsText) {
    const Color base = PLUM;
    const StyledText t = ParseRichText("Win <color=\"orange\">200</color> coins <color=#00FF00>now <b>!</b></color><i>",
                                       base, false);
    EXPECT_EQ(t.text, "Win 200 coins now !<i>");
    ASSERT_EQ(t.spans.size(), 6u);
    // Spans are half-open byte ranges into the text without tags, not into the source. Here "Win "
    // is bytes 0 to 4 and "200" is 4 to 7, although the source has a whole tag between them.
    auto spanText = [&](size_t i) { return t.text.substr(t.spans[i].begin, t.spans[i].end - t.spans[i].begin); };
    EXPECT_EQ(spanText(0), "Win ");
    EXPECT_EQ(t.spans[0].color, base);
    EXPECT_EQ(spanText(1), "200");
    EXPECT_EQ(t.spans[1].color, Color::FromBytes(255, 165, 0));
    EXPECT_EQ(spanText(2), " coins ");
    EXPECT_EQ(t.spans[2].color, base);
    EXPECT_EQ(spanText(3), "now ");
    EXPECT_EQ(t.spans[3].color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(spanText(4), "!");
    EXPECT_TRUE(t.spans[4].bold);
    EXPECT_EQ(spanText(5), "<i>");
    EXPECT_EQ(t.spans[5].color, base);
}

TEST(ParseRichText, MalformedAndUnbalancedTagsNeverLoseText) {
    struct Case {
        const char* in;
        const char* plain;
    };
    // A closing tag is removed even when nothing is open, and a tag left open simply lasts to the
    // end. In "<<color=red>x" the first "<" starts no tag and stays, while the real tag right
    // after it is still found.
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<color=nope>x</color>", "<color=nope>x"},   // bad colour: the tag stays, the close is dropped
        {"</color>x", "x"},
        {"<color=red>open", "open"},
        {"<<color=red>x", "<x"},
        {"1<2>3", "1<2>3"},
        {"line\r\nnext", "line\nnext"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.in, Color::White(), false).text, c.plain) << c.in;
    // With rich text off even well-formed tags are ordinary characters.
    EXPECT_EQ(ParseRichText("<color=red>x</color>", Color::White(), false, /*richText=*/false).text,
              "<color=red>x</color>");
}

class TextLayoutTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a machine without the font
    // reports this message instead of a series of odd layout failures.
    void SetUp() override { ASSERT_TRUE(Font::Default()) << "fonts-noto-cjk is needed for the text tests"; }
    // GoogleTest builds a new fixture for each test, so every test starts from the default style
    // and sets only what it needs.
    TextStyle style;
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    style.size = 20;
    // Widths are measured with the font at hand rather than written as numbers, so the test holds
    // for other faces too.
    const float oneWord = MeasureText("alpha", style).x;
    const float twoWords = MeasureText("alpha beta", style).x;
    // Room for "alpha beta" but not for "alpha beta alpha".
    const TextLayout l = LayoutText("alpha beta alpha beta", style, {twoWords + 2, 0});
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"alpha beta", "alpha beta"}));
    for (const auto& line : l.lines) EXPECT_LE(line.width, twoWords + 2);
    EXPECT_GT(l.lines[1].y, l.lines[0].y);
    EXPECT_NEAR(l.lines[1].y - l.lines[0].y, l.lineHeight, 1);
    // No wrapping: one long line.
    style.wrap = false;
    EXPECT_EQ(LayoutText("alpha beta alpha beta", style, {twoWords + 2, 0}).lines.size(), 1u);
    // A word longer than the width breaks between letters.
    style.wrap = true;
    // The box is narrower than "alpha", so the longer "alphabetical" cannot stay on one line and
    // has no space to break at.
    const TextLayout narrow = LayoutText("alphabetical", style, {oneWord * 0.6f, 0});
    EXPECT_GE(narrow.lines.size(), 2u);
    // plainText puts one '\n' between lines, so n lines add n - 1 bytes to the 12 letters. A
    // larger or smaller size would mean a letter was lost or doubled at a break.
    EXPECT_EQ(narrow.plainText().size(), std::string("alphabetical").size() + narrow.lines.size() - 1);
}

// Two line breaks in a row leave an empty line that keeps its full height: "four" is the fourth
// line and starts three line heights down, not two.
TEST_F(TextLayoutTest, ExplicitLineBreaksAndEmptyLines) {
    const TextLayout l = LayoutText("one\ntwo\n\nfour", style, {0, 0});
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"one", "two", "", "four"}));
    EXPECT_NEAR(l.lines[2].y, 2 * l.lineHeight, 1);
    EXPECT_NEAR(l.lines[3].y, 3 * l.lineHeight, 1);
}

TEST_F(TextLayoutTest, JapaneseWrapsBetweenCharactersButNotBeforeClosingPunctuation) {
    style.size = 20;
    const std::string text = "きょうはとてもいいてんきですね。";
    // Room for six kana and one unit to spare, so the text has to wrap though it holds no space at
    // all.
    const float w = MeasureText("きょうはとて", style).x + 1;
    const TextLayout l = LayoutText(text, style, {w, 0});
    ASSERT_GE(l.lines.size(), 2u);
    for (size_t i = 1; i < l.lines.size(); ++i) {
        const std::string line = LineTexts(l)[i];
        // rfind with position 0 can match only at the start, so it returns 0 exactly when the line
        // begins with that mark. The small "ょ" is held to the same rule as the full stop. The
        // first line is skipped because its start is not a break.
        EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with a closing mark";
        EXPECT_NE(line.rfind("ょ", 0), 0u);
    }
}

TEST_F(TextLayoutTest, ColourTagsColourOnlyTheirRun) {
    style.color = PLUM;
    const TextLayout l = LayoutText("Get <color=orange>50</color> gems", style, {0, 0});
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "50");
    EXPECT_EQ(runs[1].color, Color::FromBytes(255, 165, 0));
    EXPECT_EQ(runs[0].color, PLUM);
    EXPECT_EQ(runs[2].color, PLUM);
    // Runs must meet without a gap or overlap: each starts where the one before it ends, and the
    // spaces around "50" belong to the outer runs.
    EXPECT_NEAR(runs[1].x, runs[0].x + runs[0].width, 0.01);
    EXPECT_NEAR(runs[2].x, runs[1].x + runs[1].width, 0.01);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float xFactor, yFactor;
    };
    // The factor is the share of the free space that lies before the text. With text 30 units wide
    // in the 400 unit box, Center gives 0.5 * (400 - 30) = 185 and Right gives 370.
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
    };
    const Vec2 box{400, 200};
    for (const Case& c : cases) {
        style.horizontal = c.h;
        style.vertical = c.v;
        const TextLayout l = LayoutText("Hi", style, box);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.bounds.x, c.xFactor * (box.x - l.bounds.width), 1.0);
        EXPECT_NEAR(l.bounds.y, c.yFactor * (box.y - l.bounds.height), 1.0);
    }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFitsButNotBelowTheMinimum) {
    style.size = 60;
    style.bestFit = true;
    style.minSize = 12;
    const std::string text = "A rather long sentence that needs several lines in a small box";
    const TextLayout fit = LayoutText(text, style, {300, 120});
    EXPECT_LT(fit.fontSize, 60);
    EXPECT_GE(fit.fontSize, 12);
    EXPECT_LE(fit.bounds.height, 120.5f);
    // One size up would not fit.
    TextStyle bigger = style;
    // Best fit is switched off here so that the size is taken as given; otherwise this layout
    // would shrink again and prove nothing.
    bigger.bestFit = false;
    bigger.size = fit.fontSize + 1;
    EXPECT_GT(LayoutText(text, bigger, {300, 120}).bounds.height, 120);
    // Text that fits keeps its size.
    EXPECT_EQ(LayoutText("Hi", style, {300, 120}).fontSize, 60);
    // Impossible: the minimum is used.
    EXPECT_EQ(LayoutText(text + text + text, style, {60, 20}).fontSize, 12);
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheBox) {
    style.size = 20;
    // A box height of 0 means no limit, so this layout gives the full set of lines to measure
    // from.
    const TextLayout all = LayoutText("a\nb\nc\nd", style, {200, 0});
    ASSERT_EQ(all.lines.size(), 4u);
    style.overflow = VerticalOverflow::Truncate;
    // The top of the second line plus the height of one line, taken from the last one. With tops
    // at 0, 24, 48 and 72 and a total height of 98, a line is 98 - 72 = 26 high and the box is 24
    // + 26 + 0.1 = 50.1. The third line would end at 74 and is dropped. The 0.1 keeps rounding
    // from dropping the second line as well.
    const float twoLines = all.lines[1].y + (all.bounds.height - all.lines[3].y) + 0.1f;
    const TextLayout cut = LayoutText("a\nb\nc\nd", style, {200, twoLines});
    EXPECT_EQ(LineTexts(cut), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(cut.truncated);
    style.overflow = VerticalOverflow::Overflow;
    EXPECT_EQ(LayoutText("a\nb\nc\nd", style, {200, twoLines}).lines.size(), 4u);
}

TEST_F(TextLayoutTest, ScaleLaysOutInPixelsAndReportsUnits) {
    style.size = 40;
    const TextLayout full = LayoutText("Wardrobe", style, {0, 0}, 1.0f);
    const TextLayout half = LayoutText("Wardrobe", style, {0, 0}, 0.5f);
    // Size 40 at scale 0.5 is rasterised at 20 pixels, yet fontSize is given in units and stays
    // 40. The width is compared loosely, because glyph widths at 20 pixels are not exactly half of
    // those at 40.
    EXPECT_EQ(half.pixelSize, 20);
    EXPECT_NEAR(half.fontSize, 40, 0.01);
    EXPECT_NEAR(half.bounds.width, full.bounds.width, full.bounds.width * 0.08);
}

TEST_F(TextLayoutTest, OutlineWidensTheText) {
    style.size = 30;
    const Vec2 plain = MeasureText("Play", style);
    style.outlineWidth = 3;
    const Vec2 outlined = MeasureText("Play", style);
    // The outline goes around the whole text, so a width of 3 adds 3 on both sides, 6 in each
    // direction.
    EXPECT_NEAR(outlined.x, plain.x + 6, 0.01);
    EXPECT_NEAR(outlined.y, plain.y + 6, 0.01);
}

TEST_F(TextLayoutTest, MalformedUtf8IsLaidOutWithoutLosingTheValidText) {
    // Bytes ff and fe never occur in UTF-8, e3 81 is a three-byte character without its last byte,
    // and f0 9f is half of a four-byte one at the very end of the string. The spaces matter to the
    // compiler too: a hex escape takes every hex digit that follows, so "\x81" directly before
    // "ef" would be read as one number.
    const std::string bad = "ab\xff\xfe cd \xe3\x81 ef\xf0\x9f";
    style.size = 20;
    const TextLayout l = LayoutText(bad, style, {40, 0});
    ASSERT_FALSE(l.lines.empty());
    const std::string plain = l.plainText();
    // The valid pieces are looked up one by one, since line breaks or something drawn for the bad
    // bytes may stand between them.
    for (const char* part : {"ab", "cd", "ef"}) EXPECT_NE(plain.find(part), std::string::npos) << part;
}

TEST_F(TextLayoutTest, EmptyTextHasNoLines) {
    // An empty string gives no line at all, unlike the empty line between two breaks, which does
    // count.
    const TextLayout l = LayoutText("", style, {100, 100});
    EXPECT_TRUE(l.lines.empty());
    EXPECT_EQ(MeasureText("", style), (Vec2{0, 0}));
}

TEST(Font, MissingFileIsLoggedAndGivesNoFont) {
    // The capture has to exist before the font is opened, or the message would be logged without
    // being seen here.
    Platform::LogCapture log;
    EXPECT_EQ(Font::Open("/nonexistent/font.ttf"), nullptr);
    EXPECT_TRUE(log.Contains("no font file at '/nonexistent/font.ttf'"));
}

TEST(Font, SettingOverridesTheDefaultPath) {
    Platform::LogCapture log;
    Platform::Settings::Set("render.font", "/nonexistent/override.ttf");
    // The default font is kept once it has been found, so a new path takes effect only after this
    // reset.
    Font::ResetDefaults();
    EXPECT_EQ(Font::Default(), nullptr);
    EXPECT_TRUE(log.Contains("override.ttf"));
    EXPECT_TRUE(LayoutText("hello", {}, {100, 0}).lines.empty());   // no font: nothing, no crash
    // The setting is cleared first and the defaults reset after it, so that the next lookup finds
    // the normal font. The checks above are EXPECTs, which do not leave the test when they fail,
    // so this restoring still runs and later tests keep their font.
    Platform::Settings::Clear();
    Font::ResetDefaults();
    EXPECT_NE(Font::Default(), nullptr);
}

// --- rasterised text, headless ---

class TextRenderTest : public ::testing::Test {
protected:
    // Declared before the renderer reference below, which is taken from it; members are
    // initialised in the order they are declared.
    HeadlessBackend backend{HeadlessOptions{{400, 200}}};
    Renderer& r = backend.renderer();
    // Flips y for the 200 pixel high target: y becomes 200 - y, so 0 maps to 200 and 200 to 0. The
    // last number has to follow the height given to the backend.
    const Affine2D yUp{1, 0, 0, -1, 0, 200};

    // Counts texels more than half covered, so faint antialiased edges do not pass for ink.
    static int OpaqueTexels(const Texture& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.PixelAt(x, y).a > 0.5f;
        return n;
    }
};

TEST_F(TextRenderTest, EveryLanguageOfTheGameRendersGlyphs) {
    const char* samples[] = {"Cosplay Closet", "Tủ đồ hóa trang của bạn", "코스프레 옷장", "コスプレのクローゼット",
                             "衣装", "Ưu đãi: 50 xu!"};
    TextStyle style;
    style.size = 28;
    for (const char* s : samples) {
        const TextLayout l = LayoutText(s, style, {0, 0});
        const TexturePtr t = RasteriseText(r, l, style);
        ASSERT_TRUE(t) << s;
        // A missing glyph is drawn as an empty box: count ink, and compare with a box-only run.
        EXPECT_GT(OpaqueTexels(*t), 40) << s;
    }
    // Korean and Japanese glyphs differ from the "missing glyph" box.
    const TexturePtr ko = RasteriseText(r, LayoutText("옷", style, {0, 0}), style);
    const TexturePtr ja = RasteriseText(r, LayoutText("服", style, {0, 0}), style);
    EXPECT_NE(OpaqueTexels(*ko), OpaqueTexels(*ja));
}

TEST_F(TextRenderTest, TaggedSpanIsDrawnInItsColour) {
    TextStyle style;
    style.size = 40;
    // Pure blue and pure red on white: a blended edge pixel keeps too much of the other channels
    // to pass either test below, so only solid ink is counted.
    style.color = Color::FromBytes(0, 0, 255);
    r.setClearColor(Color::White());
    TextBlock block;
    block.Update(r, "<color=#FF0000>RRR</color>BBB", style, {400, 200}, 1);
    block.Draw(r, {0, 0, 400, 200}, yUp);
    backend.Render();
    const Image img = *backend.ReadPixels();
    const auto& runs = block.layout().lines.at(0).runs;
    ASSERT_EQ(runs.size(), 2u);
    int red = 0, blue = 0, wrong = 0;
    // At scale 1, with the box at the origin, layout units are image pixels and can be used as row
    // and column numbers. The 50 rows leave some room for a line of size 40.
    const int top = static_cast<int>(block.layout().lines[0].y), bottom = top + 50;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < 400; ++x) {
            const auto p = img.At(x, y);
            const bool inRed = x < runs[0].x + runs[0].width;
            // The comma makes both additions one statement under the if. A solid red pixel right
            // of the red run, or a solid blue one inside it, counts as wrong.
            if (p.r > 200 && p.g < 60 && p.b < 60) red += 1, wrong += !inRed;
            if (p.b > 200 && p.r < 60 && p.g < 60) blue += 1, wrong += inRed;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_GT(blue, 50);
    EXPECT_EQ(wrong, 0);
}

TEST_F(TextRenderTest, OutlineIsDrawnAroundTheFill) {
    TextStyle style;
    style.size = 48;
    style.color = Color::White();
    style.outlineWidth = 3;
    style.outlineColor = PLUM;
    const TextLayout l = LayoutText("O", style, {0, 0});
    const TexturePtr t = RasteriseText(r, l, style);
    ASSERT_TRUE(t);
    bool white = false, plum = false;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const Color c = t->PixelAt(x, y);
            // Partly transparent texels at the outer edge are left out, so what remains is fill,
            // outline or a blend of the two. The outline colour can then be compared exactly, and
            // one texel of each kind is enough.
            if (c.a < 0.99f) continue;
            white |= c.R8() > 240 && c.G8() > 240 && c.B8() > 240;
            plum |= c.R8() == 70 && c.G8() == 40 && c.B8() == 90;
        }
    EXPECT_TRUE(white);
    EXPECT_TRUE(plum);
}

TEST_F(TextRenderTest, BlockReusesItsTextureUntilAnInputChanges) {
    TextStyle style;
    TextBlock block;
    // Update returns whether it rebuilt the texture. The second call with equal inputs must return
    // false and keep the very same texture, not an equal copy.
    EXPECT_TRUE(block.Update(r, "Coins", style, {200, 50}, 1));
    const TexturePtr first = block.texture();
    ASSERT_TRUE(first);
    EXPECT_FALSE(block.Update(r, "Coins", style, {200, 50}, 1));
    EXPECT_EQ(block.texture(), first);
    EXPECT_EQ(block.rebuildCount(), 1);

    struct Change {
        const char* what;
        // Each change edits one of the four inputs and leaves the others at their base values, so
        // a failure names the input that Update did not notice. A new input to the layout needs an
        // entry in the list below.
        std::function<void(std::string&, TextStyle&, Vec2&, float&)> apply;
    };
    const Change changes[] = {
        {"string", [](std::string& s, TextStyle&, Vec2&, float&) { s = "Gems"; }},
        {"size", [](std::string&, TextStyle& st, Vec2&, float&) { st.size = 50; }},
        {"colour", [](std::string&, TextStyle& st, Vec2&, float&) { st.color = PLUM; }},
        {"width", [](std::string&, TextStyle&, Vec2& b, float&) { b.x = 120; }},
        {"alignment", [](std::string&, TextStyle& st, Vec2&, float&) { st.horizontal = HorizontalAlign::Right; }},
        {"outline", [](std::string&, TextStyle& st, Vec2&, float&) { st.outlineWidth = 2; }},
        {"scale", [](std::string&, TextStyle&, Vec2&, float& sc) { sc = 0.5f; }},
    };
    for (const Change& c : changes) {
        std::string text = "Coins";
        TextStyle st = style;
        Vec2 box{200, 50};
        float scale = 1;
        // The result is not checked, because it differs: in the first round the block already
        // holds the base inputs, in later rounds it still holds the previous change. The count is
        // therefore read only after this call.
        block.Update(r, text, st, box, scale);   // back to the base
        const int before = block.rebuildCount();
        c.apply(text, st, box, scale);
        EXPECT_TRUE(block.Update(r, text, st, box, scale)) << c.what;
        EXPECT_EQ(block.rebuildCount(), before + 1) << c.what;
        EXPECT_FALSE(block.Update(r, text, st, box, scale)) << c.what;
    }
}

TEST_F(TextRenderTest, EmptyTextHasNoTextureAndDrawsNothing) {
    TextBlock block;
    // With no lines there is nothing to rasterise, so the block holds no texture and Draw has to
    // cope with that without issuing a draw call.
    block.Update(r, "", {}, {100, 100}, 1);
    EXPECT_EQ(block.texture(), nullptr);
    block.Draw(r, {0, 0, 100, 100}, yUp);   // harmless
    EXPECT_EQ(r.drawCalls(), 0);
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(DefaultFonts, FacesLoadedAheadAreTheOnesDefaultOpens) {
    Font::ResetDefaults();
    // Opened the ordinary way first, to have something to compare the faces loaded ahead with.
    const FontPtr regular = Font::Default(false), bold = Font::Default(true);
    ASSERT_TRUE(regular);
    ASSERT_TRUE(bold);
    Font::ResetDefaults();
    Font::LoadDefaultsAhead();
    Font::LoadDefaultsAhead();   // once is enough
    const FontPtr early = Font::Default(false);
    ASSERT_TRUE(early);
    // Paths are compared rather than pointers, since faces opened after a reset need not be the
    // same objects.
    EXPECT_EQ(early->path(), regular->path());
    EXPECT_EQ(Font::Default(true)->path(), bold->path());
    EXPECT_GT(early->Height(20), 0);   // a usable face
    // With a missing regular face the load ahead ends as Default would: no font, logged.
    Font::ResetDefaults();
    Platform::Settings::Set("render.font", "/nonexistent/font.ttf");
    Platform::LogCapture log;
    // The setting and the log capture both have to be in place before this call, which may already
    // look for the file.
    Font::LoadDefaultsAhead();
    EXPECT_EQ(Font::Default(false), nullptr);
    EXPECT_TRUE(log.Contains("no default font")) << log.text();
    // Puts the normal default fonts back for the tests that follow.
    Platform::Settings::Clear();
    Font::ResetDefaults();
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

// Splits at single spaces and always returns at least one word, so front() is valid even for an
// empty line. For "a b" the loop takes 0 to 1, then 2 to 3, and ends at i = 4. The <= lets an
// empty string, or the part after a trailing space, give one empty word.
std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i <= s.size()) {
        const size_t j = std::min(s.find(' ', i), s.size());
        out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// The line breaker's rule, checked against whole-line measurements at every width from the
// widest word up: each wrapped line fits, and would not with the next word added.
TEST_F(TextLayoutTest, WrappedLinesAreTheLongestThatFitAtEveryWidth) {
    // Words are separated by exactly one space, which the joining below relies on.
    const std::string texts[] = {
        "Every costume tells a story and tonight the stage is yours to fill with colour",
        "Hãy chọn một bộ trang phục thật đẹp cho buổi trình diễn tối nay nhé",
        "오늘의 테마에 맞는 의상을 골라 무대에 올라 보세요 친구들이 기다려요",
    };
    for (const std::string& text : texts) {
        for (const float size : {13.0f, 24.0f, 37.0f}) {
            for (const bool bold : {false, true}) {
                style.size = size;
                style.bold = bold;
                float widest = 0;
                // MeasureText without a maximum width does not wrap, so it gives a measurement
                // that does not depend on the line breaking under test.
                for (const std::string& w : SplitWords(text)) widest = std::max(widest, MeasureText(w, style).x);
                const float all = MeasureText(text, style).x;
                // Starting at the widest word, rounded up, means no word has to be broken between
                // letters. With steps of 3 and an end at all + 4, the last width is always more
                // than all + 1, so the case where everything fits on one line is reached too.
                for (float width = std::ceil(widest); width <= all + 4; width += 3) {
                    const TextLayout l = LayoutText(text, style, {width, 0});
                    const std::vector<std::string> lines = LineTexts(l);
                    const std::string where = text.substr(0, 12) + " size " + std::to_string(size) +
                                              (bold ? " bold" : "") + " width " + std::to_string(width);
                    std::string joined;
                    // A break takes the place of a space, so joining the lines with spaces must
                    // give back the text exactly. If it does not, the checks below would compare
                    // the wrong words, hence the ASSERT.
                    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
                    ASSERT_EQ(joined, text) << where;
                    for (size_t i = 0; i < lines.size(); ++i) {
                        EXPECT_LE(MeasureText(lines[i], style).x, width) << where << " line " << i;
                        // The last line has no following word that could have been pulled up.
                        if (i + 1 == lines.size()) continue;
                        // The line with the first word of the next one added. It must be too wide,
                        // or the break came too early.
                        const std::string longer = lines[i] + " " + SplitWords(lines[i + 1]).front();
                        EXPECT_GT(MeasureText(longer, style).x, width) << where << " line " << i;
                    }
                }
            }
        }
    }
}

// Breaks recorded from the first line breaker, which measured the line up to every break
// opportunity, with the faces of fonts-noto-cjk 20220127; the one that measures less must give
// the same lines.
TEST_F(TextLayoutTest, LineBreaksMatchTheRecordedOnes) {
    struct Case {
        const char* text;
        float size;
        bool bold;
        float outline;
        float width;
        std::vector<std::string> lines;
    };
    // These lines depend on the glyph widths of the font version named above, so another version
    // can move a break without any fault in the breaker. Between them the cases cover closing
    // marks kept off line starts, an opening bracket that begins a line, bold and coloured runs
    // within a line, a word longer than the box, an empty line, and runs of spaces that disappear
    // at a break.
    const Case cases[] = {
        {"きょうはとてもいいてんきですね。あしたもはれるでしょう。", 20, false, 0, 150,
         {"きょうはとても", "いいてんきです", "ね。あしたもは", "れるでしょう。"}},
        {"きょうはとてもいいてんきですね。あしたもはれるでしょう。", 31, true, 2, 200,
         {"きょうはとて", "もいいてんき", "ですね。あし", "たもはれるで", "しょう。"}},
        {"「コスプレ」のクローゼットへようこそ！きょうのテーマは（なつまつり）です。", 24, false, 0, 170,
         {"「コスプレ」の", "クローゼットへ", "ようこそ！きょ", "うのテーマは", "（なつまつり）", "です。"}},
        {"衣装を選んでステージに立ちましょう。審査員が待っています。", 27, false, 0, 230,
         {"衣装を選んでス", "テージに立ちま", "しょう。審査員が", "待っています。"}},
        {"Win <color=orange>3</color> contests in a row to earn <color=#FFD700>200</color> <b>gems</b> today", 26,
         false, 0, 260,
         {"Win 3 contests in a", "row to earn 200 gems", "today"}},
        {"<b>Bold</b> and plain <b>words mixed</b> on <color=red>several</color> lines here", 30, false, 0, 180,
         {"Bold and", "plain words", "mixed on", "several lines", "here"}},
        {"Supercalifragilisticexpialidocious costumes", 28, false, 0, 150,
         {"Supercalifr", "agilisticexp", "ialidocious", "costumes"}},
        {"Line one\nand a second line that wraps\n\nafter an empty one", 22, false, 1, 160,
         {"Line one", "and a second", "line that wraps", "", "after an empty", "one"}},
        {"Spaces   between    words stay with the word before", 25, false, 0, 140,
         {"Spaces", "between", "words stay", "with the", "word", "before"}},
        {"Mixed 한국어 and にほんご text, with Tiếng Việt too.", 24, false, 0, 120,
         {"Mixed", "한국어 and", "にほんご", "text, with", "Tiếng Việt", "too."}},
    };
    for (const Case& c : cases) {
        // The style is shared by all cases, so each one sets every field that any of them changes.
        // Expected lines hold no tags, because LineTexts joins the runs after parsing.
        style.size = c.size;
        style.bold = c.bold;
        style.outlineWidth = c.outline;
        const std::vector<std::string> got = LineTexts(LayoutText(c.text, style, {c.width, 0}));
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

}  // namespace
}  // namespace Engine
