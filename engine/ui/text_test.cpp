/*
 * Checks how text breaks into lines and colour runs, and how its measured size feeds the layout
 * components. The first tests read Layout() directly, which recomputes on demand and so needs no
 * frame to pass. The last two run frames first, because a fitter or a row has to resize the rects
 * before they can be compared with Measure(). Most expectations are bounds or relations between
 * measurements, so they do not hang on exact glyph widths.
 */
#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class TextTest : public UITest {
protected:
    Text& Label(const std::string& text, Vec2 size, float fontSize = 40) {
        RectTransform& rt = Box("Label", {540, 960}, size);
        auto& t = rt.gameObject().AddComponent<Text>();
        t.setFontSize(fontSize);
        t.setText(text);
        return t;
    }
};

TEST_F(TextTest, LongTextWrapsWithinTheRectWidth) {
    Text& t = Label("A tidy little wardrobe full of bright and cheerful costumes", {300, 400});
    const TextLayout& layout = t.Layout();
    ASSERT_GE(layout.lines.size(), 3u);
    // Half a unit of slack over the 300 wide rect.
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 300.5f);
    // Preferred sizes: one unwrapped line for the width, the wrapped block for the height.
    EXPECT_GT(t.preferredWidth(), 300);
    // The preferred height wraps at the same 300 units as the layout, so the two agree.
    EXPECT_NEAR(t.preferredHeight(), layout.bounds.height, 1.0f);
    // The next Layout() call overwrites the object that layout refers to, so its checks come
    // before this.
    t.setWrap(false);
    EXPECT_EQ(t.Layout().lines.size(), 1u);
}

TEST_F(TextTest, LineBreaksAndCjkTextBreakIntoLines) {
    // The rect is wide enough for each word, so the three lines come from the line breaks alone.
    Text& t = Label("one\ntwo\nthree", {600, 400});
    EXPECT_EQ(t.Layout().lines.size(), 3u);
    // Has no spaces, so it can only wrap between characters.
    t.setText("きょうはとてもいいてんきですね。おでかけしましょう。");
    // Resizing the rect calls no setter of the text; Layout() notices the new size by itself.
    t.rectTransform()->setSizeDelta({240, 400});
    EXPECT_GE(t.Layout().lines.size(), 3u);
    t.setText("Chào bạn! Hôm nay trời đẹp quá.");
    EXPECT_GE(t.Layout().lines.size(), 2u);
}

TEST_F(TextTest, RichColourTagsColourTheirStretchOnly) {
    Text& t = Label("<color=#FF0000>Red</color> plum", {600, 100});
    const TextLayout& layout = t.Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    ASSERT_GE(layout.lines[0].runs.size(), 2u);
    EXPECT_EQ(layout.lines[0].runs[0].color, (Color{1, 0, 0, 1}));
    // Text after the closing tag returns to the default colour set by the Text constructor.
    EXPECT_EQ(layout.lines[0].runs[1].color, Color::FromBytes(70, 40, 90));
    EXPECT_EQ(layout.plainText(), "Red plum");
}

TEST_F(TextTest, ALabelGrowsWithItsTextUnderAFitter) {
    Text& t = Label("Hi", {10, 10});
    auto& fitter = t.gameObject().AddComponent<ContentSizeFitter>();
    fitter.setHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter.setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Frames();
    const Vec2 small = t.rectTransform()->size();
    EXPECT_NEAR(small.x, t.Measure().x, 0.01f);
    t.setText("Hello there, dresser!");
    Frames();
    EXPECT_GT(t.rectTransform()->size().x, small.x * 3);
    // An equal height shows that the longer text is still on one line: the width was fitted before
    // the height was measured against it.
    EXPECT_NEAR(t.rectTransform()->size().y, small.y, 0.01f);
    nlohmann::json state;
    t.WriteState(state);
    EXPECT_EQ(state["text"], "Hello there, dresser!");
}

TEST_F(TextTest, TextsInARowTakeTheirMeasuredWidths) {
    RectTransform& row = Box("Row", {540, 960}, {1000, 100});
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.setChildControlSize(true, true);
    // Without expansion the spare room of the 1000 wide row is not shared out, so each text keeps
    // its measured width.
    h.setChildForceExpand(false, false);
    h.setSpacing(20);
    std::vector<Text*> texts;
    for (const char* s : {"Hat", "Wonderful dress"}) {
        RectTransform& rt = Box(s, {0, 0}, {10, 10}, &row.gameObject());
        auto& t = rt.gameObject().AddComponent<Text>();
        t.setText(s);
        texts.push_back(&t);
    }
    Frames();
    const float w0 = texts[0]->Measure().x;
    EXPECT_NEAR(texts[0]->rectTransform()->size().x, w0, 0.01f);
    // The second text starts one measured width plus the spacing of 20 after the first.
    EXPECT_NEAR(texts[1]->rectTransform()->WorldRect().x - texts[0]->rectTransform()->WorldRect().x, w0 + 20, 0.01f);
}

}  // namespace
}  // namespace Engine::UI
