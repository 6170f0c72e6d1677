/*
 * Checks rectangle placement first and canvas scaling second, on a 1080 x 1920 unit canvas that
 * the UITest fixture shows in a 540 x 960 window. The placement tests build a parent and children,
 * change one of them and compare rects in canvas units with numbers worked out by hand. The canvas
 * tests set a window size, call UpdateScale and check the scale, the size and the conversions
 * between window pixels and canvas units.
 */
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

// Each row gives one placement and its result in two spaces. World origin minus local origin is
// the pivot's canvas position, as in 490 - (-50) = 540 for the centred row.
struct PlacementCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    Engine::Rect local;   // rect() in own space
    Engine::Rect world;   // canvas units
};

class RectTransformTest : public UITest {
protected:
    // A 400 x 300 parent centred on the 1080 x 1920 canvas: world (340, 810) .. (740, 1110).
    RectTransform& Parent() { return MakeRect("Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300}); }
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndWorldCorners) {
    // The stretched row is 400 - 20 = 380 wide about x 540, so it starts at 350. In the last row
    // the anchors span 100 to 300 of the parent's 400, so it starts at 340 + 100 + 5 = 445.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {490, 935, 100, 50}},
        {"bottom-left pinned", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {350, 830, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -130, 380, 260}, {350, 830, 380, 260}},
        {"top-right pinned", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {-100, -50, 100, 50}, {630, 1050, 100, 50}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {-200, -80, 400, 80}, {340, 1030, 400, 80}},
        {"pivot top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {0, 0}, {0, -50, 100, 50}, {540, 910, 100, 50}},
        {"middle half column", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {5, 0}, {-100, -150, 200, 300}, {445, 810, 200, 300}},
    };
    RectTransform& parent = Parent();
    // The cases share one parent; being siblings, they do not affect each other's placement.
    for (const PlacementCase& c : cases) {
        RectTransform& rt = MakeRect(c.name, c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.position, &parent.gameObject());
        ExpectRect(rt.rect(), c.local, c.name);
        ExpectRect(rt.WorldRect(), c.world, c.name);
        const auto corners = rt.GetWorldCorners();
        // bottom-left, top-left, top-right, bottom-right
        EXPECT_NEAR(corners[0].x, c.world.x, 1e-3f) << c.name;
        EXPECT_NEAR(corners[0].y, c.world.y, 1e-3f) << c.name;
        EXPECT_NEAR(corners[1].y, c.world.y + c.world.height, 1e-3f) << c.name;
        EXPECT_NEAR(corners[2].x, c.world.x + c.world.width, 1e-3f) << c.name;
        EXPECT_NEAR(corners[3].y, c.world.y, 1e-3f) << c.name;
        // The Transform carries the same placement.
        const Vec2 pivotWorld = rt.transform().WorldMatrix().Apply({0, 0});
        // The pivot is the origin of own space, so (0, 0) maps onto it. For the top-right row that
        // is (730, 1100), the parent's corner moved by (-10, -10).
        EXPECT_NEAR(pivotWorld.x, c.world.x + c.world.width * c.pivot.x, 1e-3f) << c.name;
        EXPECT_NEAR(pivotWorld.y, c.world.y + c.world.height * c.pivot.y, 1e-3f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform& rt = MakeRect("R", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &Parent().gameObject());
    rt.setOffsetMin({10, 20});
    rt.setOffsetMax({-30, -40});
    // Left 340 + 10 and bottom 810 + 20; the width is 400 - 10 - 30 and the height 300 - 20 - 40.
    ExpectRect(rt.WorldRect(), {350, 830, 360, 240}, "offsets");
    // Still 10 after setOffsetMax, which must leave the opposite corner where it was.
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -40, 1e-4f);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 15, 60);
    // 1110 is the parent's top edge. The inset changes the vertical axis alone, so x and width
    // keep the values set by the offsets.
    ExpectRect(rt.WorldRect(), {350, 1110 - 15 - 60, 360, 60}, "inset from top");
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The horizontal anchors still span 400 units, so sizeDelta.x has become -300.
    EXPECT_NEAR(rt.size().x, 100, 1e-4f);
}

TEST_F(RectTransformTest, ParentResizeMovesStretchedChildrenAtOnce) {
    RectTransform& parent = Parent();
    RectTransform& child = MakeRect("C", {0, 0}, {1, 0}, {0.5f, 0}, {-20, 40}, {0, 10}, &parent.gameObject());
    parent.setSizeDelta({600, 300});
    // Read through the Transform only: the change reached the child without a frame.
    const Vec2 pivot = child.transform().WorldMatrix().Apply({0, 0});
    // The parent grows evenly about its centred pivot, so the child's middle stays at 540.
    EXPECT_NEAR(pivot.x, 540, 1e-3f);
    EXPECT_NEAR(pivot.y, 810 + 10, 1e-3f);
    // The new parent width of 600 less the 20 from sizeDelta.
    EXPECT_NEAR(child.size().x, 580, 1e-3f);
}

TEST_F(RectTransformTest, RotationAndScaleOfAParentComposeIntoTheWorldCorners) {
    RectTransform& parent = Parent();
    // Scale goes straight to the Transform and leaves the cached rects alone; WorldRect sees it
    // because it multiplies the matrices on each read.
    parent.setLocalScale({2, 2, 1});
    RectTransform& child = MakeRect("C", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {50, 0}, &parent.gameObject());
    // The offset of 50 doubles to 100, which puts the centre at x 640; half of the doubled width
    // takes the left edge back to 540.
    ExpectRect(child.WorldRect(), {540 + 100 - 100, 960 - 50, 200, 100}, "scaled");
    parent.setLocalScale({1, 1, 1});
    parent.setLocalEulerAngles({0, 0, 90});
    // Turned a quarter counter-clockwise about the parent's pivot: (50, 0) goes to (0, 50).
    ExpectRect(child.WorldRect(), {540 - 25, 960 + 50 - 50, 50, 100}, "rotated");
}

TEST_F(RectTransformTest, AMoveOfTheTransformIsTakenAsAMoveOfTheAnchoredPosition) {
    RectTransform& rt = MakeRect("R", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {10, 10});
    const Vec3 p = rt.transform().localPosition();
    // The move is a difference for x and y, giving 10 + 5 and 10 - 7, while z is taken over as it
    // is.
    rt.transform().setLocalPosition({p.x + 5, p.y - 7, 3});
    EXPECT_NEAR(rt.anchoredPosition().x, 15, 1e-4f);
    // A second read must not add the move again.
    EXPECT_NEAR(rt.anchoredPosition().y, 3, 1e-4f);
    EXPECT_NEAR(rt.anchoredPosition3D().z, 3, 1e-4f);
}

TEST_F(RectTransformTest, AChildMovedUnderAnotherParentTakesItsRect) {
    RectTransform& a = MakeRect("A", {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    RectTransform& b = MakeRect("B", {0, 0}, {0, 0}, {0, 0}, {500, 400}, {100, 100});
    RectTransform& child = MakeRect("C", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &a.gameObject());
    ExpectRect(child.WorldRect(), {0, 0, 200, 200}, "under A");
    child.gameObject().SetParent(&b.gameObject());
    // The parent id recorded under A no longer matches, so this read recomputes the child against
    // B.
    ExpectRect(child.WorldRect(), {100, 100, 500, 400}, "under B");
}

TEST_F(RectTransformTest, QueryReportsTheWorldRectAndTheAlphaThroughGroups) {
    RectTransform& parent = Parent();
    parent.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Image& img = Panel("Img", {200, 150}, {100, 40}, &parent.gameObject());   // centred in the parent
    img.setColor({1, 1, 1, 0.5f});
    nlohmann::json state;
    img.rectTransform()->WriteState(state);
    // The parent's centre is (540, 960), so a 100 x 40 panel starts at (490, 940).
    EXPECT_NEAR(state["rect"]["x"].get<float>(), 490, 1e-3f);
    EXPECT_NEAR(state["rect"]["y"].get<float>(), 940, 1e-3f);
    EXPECT_NEAR(state["rect"]["width"].get<float>(), 100, 1e-3f);
    // Group alpha 0.5 times colour alpha 0.5.
    EXPECT_NEAR(state["alpha"].get<float>(), 0.25f, 1e-5f);
    EXPECT_EQ(state["interactable"], true);
}

// ---- canvas ----

struct ScaleCase {
    Vec2 window;
    ScreenMatchMode mode;
    // Weight between the width ratio (0) and the height ratio (1); it matters in the
    // MatchWidthOrHeight rows.
    float match;
    float scale;
    // Expected canvas size in canvas units, which is the window divided by the scale.
    Vec2 size;
};

TEST_F(UITest, CanvasScalesTheReferenceResolutionToTheWindow) {
    // Expand takes the smaller of the width and height ratios and Shrink the larger: 600 x 960
    // gives 0.556 and 0.5. A match of 0.5 gives the geometric mean, the square root of 0.5 *
    // 0.625, about 0.559.
    const ScaleCase cases[] = {
        {{540, 960}, ScreenMatchMode::Expand, 0, 0.5f, {1080, 1920}},
        {{1080, 1920}, ScreenMatchMode::Expand, 0, 1, {1080, 1920}},
        {{600, 960}, ScreenMatchMode::Expand, 0, 0.5f, {1200, 1920}},      // wider: extra width
        {{540, 1200}, ScreenMatchMode::Expand, 0, 0.5f, {1080, 2400}},     // taller: extra height
        {{600, 960}, ScreenMatchMode::Shrink, 0, 600.0f / 1080, {1080, 1728}},
        {{540, 1200}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f, {1080, 2400}},
        {{540, 1200}, ScreenMatchMode::MatchWidthOrHeight, 1, 0.625f, {864, 1920}},
        {{540, 1200}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.5590170f, {965.981f, 2146.625f}},
    };
    for (const ScaleCase& c : cases) {
        // Every row sets the window, mode and match, so none depends on the row before it.
        Input::setWindowSize(c.window);
        canvas->setScreenMatchMode(c.mode);
        canvas->setMatchWidthOrHeight(c.match);
        canvas->UpdateScale();
        EXPECT_NEAR(canvas->scale(), c.scale, 1e-5f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f) << c.window.x << "x" << c.window.y;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f) << c.window.x << "x" << c.window.y;
        // The canvas rect follows, so stretched children span the window.
        EXPECT_NEAR(canvasObject->GetComponent<RectTransform>()->size().x, c.size.x, 0.01f);
    }
}

TEST_F(UITest, WindowPixelsAndCanvasUnitsConvertBothWays) {
    // Window y runs down and canvas y up, so the window's top-left is the canvas's top-left at y
    // 1920. At scale 0.5, 540 pixels are 1080 units.
    EXPECT_EQ(canvas->WindowToCanvas({0, 0}), (Vec2{0, 1920}));
    EXPECT_EQ(canvas->WindowToCanvas({540, 960}), (Vec2{1080, 0}));
    const Vec2 back = canvas->CanvasToWindow(canvas->WindowToCanvas({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
    const Affine2D toPixels = canvas->CanvasToPixels();
    // The matrix carries the same scale and flip: the canvas's top-right lands on pixel (540, 0).
    EXPECT_EQ(toPixels.Apply({1080, 1920}), (Vec2{540, 0}));
}

class HighDensityCanvasTest : public UITest {
protected:
    void SetUp() override { Start(true, {1080, 1920}); }
};

TEST_F(HighDensityCanvasTest, PointerPixelsOfASmallerWindowMapOntoTheLargerFrame) {
    // A frame of 1080 x 1920 pixels shown in a 540 x 960 window (a high-density display).
    Input::setWindowSize({540, 960});
    canvas->UpdateScale();
    // The scale follows the 1080 pixel wide frame; the 540 wide window would have given 0.5.
    EXPECT_FLOAT_EQ(canvas->scale(), 1);
    // The middle of the window must be the middle of the canvas, although a window pixel here
    // covers two canvas units.
    EXPECT_EQ(canvas->WindowToCanvas({270, 480}), (Vec2{540, 960}));
}

}  // namespace
}  // namespace Engine::UI
