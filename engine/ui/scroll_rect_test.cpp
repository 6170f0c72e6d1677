/*
 * Checks the scroll view from outside, by feeding pointer and wheel input or setting positions,
 * running frames, and reading back anchoredPosition, normalized position and velocity. MakeView
 * builds the scene for each test and leaves the view and content in the fixture's scroll and
 * content pointers. Expected numbers follow from the hidden length, content size minus view size:
 * 2000 in a view of 800 leaves 1200 units to scroll. Results at an end are compared exactly,
 * because the scroll view must land on its ends without rounding error.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

// Holds the view under test; a further MakeView call redirects both pointers to the new view and
// its content.
class ScrollRectTest : public UITest {
protected:
    // A 600 x 800 view centred on the canvas (y 560 .. 1360) over a content of `contentSize`,
    // anchored at the view's top (vertical) or left edge (horizontal).
    ScrollRect& MakeView(Vec2 contentSize, bool vertical, ScrollRect::MovementType movement) {
        Image& view = Panel("View", {540, 960}, {600, 800});
        view.gameObject().AddComponent<RectMask>();
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->setVertical(vertical);
        scroll->setHorizontal(!vertical);
        scroll->setMovementType(movement);
        // Pinning the content to the top or left edge makes position 0 the start. Scrolling on
        // then raises y from 0 to the hidden height, or lowers x from 0 to minus the hidden width.
        // The zero in the size stretches the content to the view on the other axis.
        if (vertical) content = &MakeRect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, contentSize.y}, {0, 0}, &view.gameObject());
        else content = &MakeRect("Content", {0, 0}, {0, 1}, {0, 0.5f}, {contentSize.x, 0}, {0, 0}, &view.gameObject());
        scroll->setContent(content);
        return *scroll;
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// Wheel turns reach the view under the pointer through the frame's input, as the window's
// wheel events do: each notch moves the content by scrollSensitivity (150) units, never past
// an end, and a view that scrolls sideways only takes the turn as sideways.
TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerByTheSensitivityANotch) {
    struct Case {
        const char* what;
        bool vertical;
        ScrollRect::MovementType movement;
        Vec2 contentSize;
        std::vector<Vec2> notches;   // turned one per frame over the view's centre
        Vec2 expected;               // content.anchoredPosition after them
    };
    using M = ScrollRect::MovementType;
    // Each expectation is the sum of the turns times 150, limited to the range after every turn.
    // Two turns of -5 ask for 750 and then 1500, which stops at 1200; -3 then +1 gives 450 - 150 =
    // 300. In the last case -150 + 450 would be 300, but the start at 0 stops it.
    const Case cases[] = {
        {"towards the user: the list moves on", true, M::Elastic, {0, 2000}, {{0, -1}}, {0, 150}},
        {"two and a half notches", true, M::Elastic, {0, 2000}, {{0, -2}, {0, -0.5f}}, {0, 375}},
        {"away from the user at the top: stays", true, M::Elastic, {0, 2000}, {{0, 1}}, {0, 0}},
        {"down and back up", true, M::Clamped, {0, 2000}, {{0, -3}, {0, 1}}, {0, 300}},
        {"never past the end (1200 hidden)", true, M::Elastic, {0, 2000}, {{0, -5}, {0, -5}}, {0, 1200}},
        {"unrestricted goes on", true, M::Unrestricted, {0, 2000}, {{0, -10}}, {0, 1500}},
        {"content that fits does not move", true, M::Elastic, {0, 500}, {{0, -2}}, {0, 0}},
        {"sideways view: towards the user goes right", false, M::Elastic, {3000, 0}, {{0, -2}}, {-300, 0}},
        {"sideways view: a sideways turn", false, M::Elastic, {3000, 0}, {{1, 0}}, {-150, 0}},
        {"sideways view: back to the start and no further", false, M::Elastic, {3000, 0}, {{0, -1}, {0, 3}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeView(c.contentSize, c.vertical, c.movement);
        Frames();
        for (Vec2 n : c.notches) {
            // The turn is only queued here; the frame that follows delivers it. The canvas point
            // is converted because input is given in window pixels.
            Input::PushWheel(n, canvas->CanvasToWindow({540, 960}));
            Frames();
        }
        EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.expected.x);
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.expected.y);
        EXPECT_EQ(scroll->velocity(), (Vec2{0, 0})) << "the wheel sets no glide going";
        // Views are built at the same place, so the old one must go at once or it would share the
        // pointer position with the next case.
        DestroyImmediate(scroll->gameObject());
    }
}

TEST_F(ScrollRectTest, TheWheelGoesToTheViewUnderThePointerOnlyAndNotWhileInputIsOff) {
    // The order matters: the later checks build on the 150 units scrolled over the row.
    MakeView({0, 2000}, true, ScrollRect::MovementType::Elastic);
    Frames();
    // Outside the view (y 560 .. 1360): nothing scrolls.
    Input::PushWheel({0, -1}, canvas->CanvasToWindow({540, 300}));
    Frames();
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
    // Over a row of the content (its top 100 units: the content's bottom-left is at 240, -640):
    // the view above the row takes the turn.
    Panel("Row", {300, 1950}, {600, 100}, &content->gameObject());
    Frames();
    EXPECT_EQ(EventSystem::Raycast(canvas->CanvasToWindow({540, 1310})).gameObject->name(), "Row");
    // Called directly, so the content has moved by the next line without running a frame. The
    // result names the object that took the turn, the view and not the row that was hit.
    EXPECT_EQ(EventSystem::Scroll(canvas->CanvasToWindow({540, 1310}), {0, -1}), &scroll->gameObject());
    EXPECT_EQ(content->anchoredPosition().y, 150.0f);
    scroll->setInputEnabled(false);
    Input::PushWheel({0, -1}, canvas->CanvasToWindow({540, 960}));
    Frames();
    // Still the 150 from before: with input off, the turn over the view's centre adds nothing.
    EXPECT_EQ(content->anchoredPosition().y, 150.0f);
}

TEST_F(ScrollRectTest, ClampedDragsStopExactlyAtBothEnds) {
    MakeView({0, 2000}, true, ScrollRect::MovementType::Clamped);
    Frames();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);   // starts at the top
    // The pull is 1200 units, as long as the hidden part, and leaves the view on the way. The
    // frames after it let any remaining glide run into the end, where Clamped must stop it
    // exactly.
    Drag({540, 700}, {540, 1900}, 6);                         // pull the list far up
    Frames(120);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(content->anchoredPosition().y, 1200.0f);        // 2000 - 800 hidden
    Drag({540, 1300}, {540, 100}, 6);                         // and far down
    Frames(120);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, ElasticOverscrollSpringsBackExactlyToTheEnd) {
    MakeView({0, 2000}, true, ScrollRect::MovementType::Elastic);
    Frames();
    Down({540, 900});
    // Positions below 0 are past the top, so the normalized value exceeds 1: at -120, for
    // instance, it would read (1200 + 120) / 1200 = 1.1.
    for (int i = 1; i <= 6; ++i) MoveTo({540, 900.0f - 50 * i});   // pulled down past the top
    const float stretched = scroll->verticalNormalizedPosition();
    EXPECT_GT(stretched, 1.0f);
    // The rubber band resists: the content moved less than the finger.
    EXPECT_GT(content->anchoredPosition().y, -300.0f);
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    Up({540, 600});
    Frames(60);
    // Exact equality holds only because the spring jumps onto the end once it is within half a
    // unit, and clears the velocity as it does so.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollRectTest, InertiaCarriesTheContentOnAndSlowsDown) {
    // 3200 units are hidden, far more than the 300 dragged, which leaves the glide room to slow
    // down by itself and not at an end.
    MakeView({0, 4000}, true, ScrollRect::MovementType::Elastic);
    Frames();
    Drag({540, 700}, {540, 1000}, 5);
    const float atRelease = content->anchoredPosition().y;
    const float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 100.0f);
    Frames(10);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, atRelease);
    EXPECT_LT(scroll->velocity().y, v0);
    Frames(600);
    // Exactly 0, not merely small, thanks to the cutoff for speeds below 1.
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    // Without inertia no speed is measured during the drag, so the content must stay where it was
    // released.
    scroll->setInertia(false);
    Drag({540, 700}, {540, 900}, 5);
    const float stopped = content->anchoredPosition().y;
    Frames(5);
    EXPECT_EQ(content->anchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, NormalizedPositionSetsAndReadsExactly) {
    MakeView({0, 2000}, true, ScrollRect::MovementType::Elastic);
    // No frame has run since MakeView: setting and reading work from the current rects and do not
    // wait for LateUpdate. The ends are included as they take their own path in the setter.
    for (float v : {0.0f, 1.0f, 0.25f}) {
        scroll->setVerticalNormalizedPosition(v);
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), v);
    }
    scroll->setVerticalNormalizedPosition(0);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_EQ(content->anchoredPosition().y, 1200.0f);
    scroll->setVerticalNormalizedPosition(0.5f);
    // Halfway between 1200 at value 0 and 0 at value 1.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
}

TEST_F(ScrollRectTest, HorizontalStripReadsLeftAsZeroAndRightAsOne) {
    MakeView({1500, 0}, false, ScrollRect::MovementType::Clamped);
    Frames();
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    // The pointer travels 600 units but 900 are hidden, so the drag alone cannot reach the end:
    // the glide after release has to cover the rest and then be clamped at 1500 - 600 = 900.
    Drag({700, 960}, {100, 960}, 6);   // content pushed left: its right part shows
    Frames(120);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 1.0f);
    EXPECT_EQ(content->anchoredPosition().x, -900.0f);
}

TEST_F(ScrollRectTest, ValueChangedFiresWhileMovingAndNotWhenIdle) {
    MakeView({0, 2000}, true, ScrollRect::MovementType::Elastic);
    std::vector<Vec2> values;
    scroll->onValueChanged.AddListener(this, "v", [&](Vec2 v) { values.push_back(v); });
    // The first of these frames records the starting state silently, and the others find nothing
    // changed.
    Frames(3);
    EXPECT_TRUE(values.empty());
    // A change made by code is reported too, but only from the next frame's LateUpdate, and once.
    scroll->setVerticalNormalizedPosition(0.5f);
    Frames();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0].y, 0.5f);
    Frames(3);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(ScrollRectTest, InputCanBeSwitchedOff) {
    MakeView({0, 2000}, true, ScrollRect::MovementType::Elastic);
    scroll->setInputEnabled(false);
    // The same drag is made with input off and on, so the setting alone accounts for the different
    // outcome.
    Drag({540, 700}, {540, 1000}, 5);
    Frames(10);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
    scroll->setInputEnabled(true);
    Drag({540, 700}, {540, 1000}, 5);
    EXPECT_GT(content->anchoredPosition().y, 100.0f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewRestsAtItsPivotSide) {
    MakeView({0, 300}, true, ScrollRect::MovementType::Elastic);
    // Starts on the content, which covers y 1060 to 1360. Its only allowed position is 0, so the
    // whole pull counts as stretching and springs back.
    Drag({540, 1200}, {540, 900}, 5);   // pulled down
    Frames(60);
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);   // back at the top (pivot y = 1)
    // Reads 0 although the content sits at the top, where longer content would read 1: content
    // that fits has no scroll range to measure against.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace Engine::UI
