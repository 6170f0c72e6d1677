/*
 * Checks the camera fit twice over. The Solve tests project world points through the solved camera
 * back onto the canvas and compare them with the target, so they rest on what would be seen and
 * not on a repeat of the formula. The component test then runs Fit on a real canvas, steps frames,
 * and compares the camera's final state with what Solve gives for the same rectangles.
 */
#include "game/rig/camera_fit_rect.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_test_support.h"

namespace Game {
namespace {

using Engine::Rect;
using Engine::Vec2;

// Where a world point appears on the canvas, for a camera of `position` and `size` showing
// the whole canvas.
Vec2 OnCanvas(Vec2 world, Vec2 position, float size, float aspect, const Rect& canvas) {
    // An orthographic size is half the visible height: size 12 at aspect 0.5625 shows 24 by 13.5
    // units.
    const float h = 2 * size, w = h * aspect;
    // The camera's position is the middle of the view, so a point at that position must come out
    // as fraction 0.5 on both axes.
    const Vec2 f{(world.x - position.x) / w + 0.5f, (world.y - position.y) / h + 0.5f};
    return {canvas.x + f.x * canvas.width, canvas.y + f.y * canvas.height};
}

struct FitCase {
    const char* name;
    Rect target;
    Rect bounds;
};

TEST(CameraFitRectSolve, TheBoxCentreLandsOnTheTargetCentreAndTheBoxFitsInside) {
    const Rect canvas{0, 0, 1080, 1920};
    const float aspect = 1080.0f / 1920;
    // Both limits are covered. In the first case matching widths gives 100 canvas units per world
    // unit, making the box 1000 tall against 800, so height decides: 80 per unit and size 12. In
    // the second, 400 / 8 = 50 per unit leaves the box 200 tall, so width decides and the size is
    // 19.2.
    const std::vector<FitCase> cases{
        {"centred target, tall box", {240, 560, 600, 800}, {-3, 0, 6, 10}},
        {"target in the upper left, wide box", {40, 1200, 400, 500}, {10, 20, 8, 4}},
        {"thin target at the bottom", {100, 40, 880, 300}, {-1, -1, 2, 2}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = CameraFitRect::Solve(canvas, c.target, c.bounds, {0.5f, 0.5f}, aspect);
        ASSERT_TRUE(s);
        const Vec2 centre = OnCanvas(c.bounds.center(), s->position, s->orthographicSize, aspect, canvas);
        EXPECT_NEAR(centre.x, c.target.center().x, 1e-2f);
        EXPECT_NEAR(centre.y, c.target.center().y, 1e-2f);
        // Scaled onto the canvas, the box is no larger than the target, and touches it on
        // one axis.
        const float unitsToCanvas = canvas.height / (2 * s->orthographicSize);
        // One factor serves both axes because the aspect equals the canvas's own width over
        // height.
        const float w = c.bounds.width * unitsToCanvas, h = c.bounds.height * unitsToCanvas;
        EXPECT_LE(w, c.target.width + 1e-2f);
        EXPECT_LE(h, c.target.height + 1e-2f);
        EXPECT_TRUE(std::abs(w - c.target.width) < 1e-2f || std::abs(h - c.target.height) < 1e-2f);
    }
}

// The bottom middle of the box, world point (0, 0), must land on (540, 600), the bottom middle of
// the target.
TEST(CameraFitRectSolve, ALowerPivotPutsTheBoxBottomOnTheTargetBottom) {
    const Rect canvas{0, 0, 1080, 1920}, target{240, 600, 600, 800}, bounds{-3, 0, 6, 10};
    const float aspect = 1080.0f / 1920;
    const auto s = CameraFitRect::Solve(canvas, target, bounds, {0.5f, 0}, aspect);
    ASSERT_TRUE(s);
    const Vec2 bottom = OnCanvas({bounds.center().x, bounds.y}, s->position, s->orthographicSize, aspect, canvas);
    EXPECT_NEAR(bottom.y, target.y, 1e-2f);
    EXPECT_NEAR(bottom.x, target.center().x, 1e-2f);
}

// First a target without width, then a box without height; either would otherwise lead to a
// division by zero or a meaningless size.
TEST(CameraFitRectSolve, EmptyRectanglesGiveNothing) {
    EXPECT_FALSE(CameraFitRect::Solve({0, 0, 1080, 1920}, {0, 0, 0, 100}, {0, 0, 1, 1}, {0.5f, 0.5f}, 1));
    EXPECT_FALSE(CameraFitRect::Solve({0, 0, 1080, 1920}, {0, 0, 100, 100}, {0, 0, 1, 0}, {0.5f, 0.5f}, 1));
}

class CameraFitRectTest : public Engine::UI::Testing::UITest {};

TEST_F(CameraFitRectTest, FitAnimatesPositionAndSizeTogether) {
    Engine::TweenManager::InstallFrameHooks();
    Engine::Camera camera({0, 0}, 5, {0, 0, 540, 960});
    Engine::UI::UINode target = Engine::UI::UINode::Create(*canvasObject, "Target").Anchor({0, 0}).Pivot({0, 0}).Size(540, 960).Pos(270, 480);
    auto& fit = canvasObject->AddComponent<CameraFitRect>();
    fit.setCamera(&camera);
    fit.setDuration(0.5f);
    const Rect bounds{-2, 0, 4, 8};
    fit.Fit(*canvas->gameObject().GetComponent<Engine::UI::RectTransform>(), target.rect(), bounds);
    // Solve gets the world boxes and the camera's own aspect, the same inputs Fit has to work
    // from.
    const auto expected = CameraFitRect::Solve(canvas->gameObject().GetComponent<Engine::UI::RectTransform>()->WorldRect(),
                                               target.rect().WorldRect(), bounds, {0.5f, 0.5f}, camera.aspect());
    ASSERT_TRUE(expected);
    // Twelve frames must end inside the 0.5 s and forty-two beyond it, which holds for frame steps
    // from about 0.012 to 0.041 s.
    Frames(12);
    EXPECT_TRUE(fit.isFitting());
    EXPECT_NE(camera.orthographicSize(), 5);
    Frames(30);
    EXPECT_FALSE(fit.isFitting());
    EXPECT_NEAR(camera.position().x, expected->position.x, 1e-4f);
    EXPECT_NEAR(camera.position().y, expected->position.y, 1e-4f);
    EXPECT_NEAR(camera.orthographicSize(), expected->orthographicSize, 1e-4f);
}

}  // namespace
}  // namespace Game
