/*
 * Checks the camera's mapping between world and pixels against hand-worked numbers, by a round
 * trip, and combined with an object's own transform.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The view is 2 * 5 = 10 units high on 960 pixels, hence 96 pixels per unit, and the viewport's
// centre is (270, 480).
TEST(Camera, MapsItsPositionToTheViewportCentreWithYUp) {
    const Camera cam({2, 3}, 5, {0, 0, 540, 960});
    EXPECT_FLOAT_EQ(cam.pixelsPerUnit(), 96);
    EXPECT_FLOAT_EQ(cam.aspect(), 0.5625f);
    const Vec2 centre = cam.WorldToScreen({2, 3});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    const Vec2 up = cam.WorldToScreen({2, 4});   // one unit up is 96 pixels higher on screen
    EXPECT_FLOAT_EQ(up.y, 384);
    const Vec2 top = cam.WorldToScreen({2, 8});  // orthographic size: half the view height
    EXPECT_FLOAT_EQ(top.y, 0);
    const Rect b = cam.worldBounds();
    EXPECT_FLOAT_EQ(b.height, 10);
    EXPECT_FLOAT_EQ(b.width, 10 * 0.5625f);
    EXPECT_FLOAT_EQ(b.center().x, 2);
    EXPECT_FLOAT_EQ(b.center().y, 3);
}

TEST(Camera, ScreenAndWorldRoundTrip) {
    const Camera cams[] = {
        Camera({0, 0}, 5, {0, 0, 540, 960}),
        Camera({-7.5f, 12}, 2.5f, {100, 50, 300, 200}),   // viewport inside the target
        Camera({1e3f, -1e3f}, 50, {0, 0, 1080, 1920}),
    };
    const Vec2 points[] = {{0, 0}, {1.25f, -3.5f}, {1000, -1000}, {-4, 9}};
    for (const Camera& cam : cams) {
        for (Vec2 p : points) {
            const Vec2 back = cam.ScreenToWorld(cam.WorldToScreen(p));
            // The allowance grows with the coordinate, because float rounding errors do too.
            EXPECT_NEAR(back.x, p.x, 1e-2f + std::fabs(p.x) * 1e-5f);
            EXPECT_NEAR(back.y, p.y, 1e-2f + std::fabs(p.y) * 1e-5f);
        }
        const Vec2 corner = cam.ScreenToWorld({static_cast<float>(cam.viewport().x), static_cast<float>(cam.viewport().y)});
        EXPECT_NEAR(corner.x, cam.worldBounds().x, 1e-3f);
        EXPECT_NEAR(corner.y, cam.worldBounds().max().y, 1e-3f);   // top-left pixel = top-left of the view
    }
}

TEST(Camera, MatrixComposesWithAnObjectTransform) {
    const Camera cam({0, 0}, 5, {0, 0, 500, 1000});   // 100 px per unit
    const Affine2D objectToWorld = Affine2D::TRS({1, 2}, 90, {2, 2});
    // Scaling gives (2, 0), the quarter turn (0, 2), the move (1, 4). In pixels that is 250 + 100
    // = 350 and 500 - 400 = 100; multiplying in the other order would not give this.
    const Vec2 p = (cam.WorldToPixelMatrix() * objectToWorld).Apply({1, 0});   // -> world (1, 4)
    EXPECT_NEAR(p.x, 350, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
}

}  // namespace
}  // namespace Engine
