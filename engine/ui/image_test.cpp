/*
 * Checks how an image's sprite determines its natural size, the layout around it and its reported
 * state, using generated rounded rectangles in a scene started by the fixture.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/renderer.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class ImageTest : public UITest {
protected:
    void SetUp() override { Start(true); }
    // The cast is unchecked, so SetUp must have started the app with a RenderBackend. Every sprite
    // gets the name "round", which the query test expects.
    Sprite Round(int w, int h) {
        ProceduralSprites::Shape s;
        s.width = w;
        s.height = h;
        s.radius = 20;
        return ProceduralSprites::RoundedRect(static_cast<RenderBackend&>(app->backend()).renderer(), s, "round");
    }
};

TEST_F(ImageTest, NativeSizeAndPreferredSizeFollowTheSprite) {
    Image& img = Panel("Img", {540, 960}, {10, 10});
    img.setSprite(Round(120, 80));
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform()->size(), (Vec2{120, 80}));
    EXPECT_FLOAT_EQ(img.preferredWidth(), 120);
    img.setType(Image::Type::Sliced);   // sliced: only the borders are needed
    // The borders are read from the sprite, so the test holds whatever size the generator gives
    // them.
    EXPECT_FLOAT_EQ(img.preferredWidth(), img.sprite().border.left + img.sprite().border.right);
    img.setPixelsPerUnitMultiplier(2);  // borders drawn at half size
    EXPECT_FLOAT_EQ(img.preferredWidth(), (img.sprite().border.left + img.sprite().border.right) / 2);
}

TEST_F(ImageTest, ASpriteChangeReflowsTheLayoutItSitsIn) {
    RectTransform& row = Box("Row", {540, 960}, {800, 200});
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    // The row sets its children to their preferred widths without stretching them, so B's left
    // edge is exactly A's width away from the row's.
    h.setChildControlSize(true, true);
    h.setChildForceExpand(false, false);
    Image& a = Panel("A", {0, 0}, {10, 10}, &row.gameObject());
    Image& b = Panel("B", {0, 0}, {10, 10}, &row.gameObject());
    a.setSprite(Round(100, 50));
    b.setSprite(Round(60, 50));
    Frames();
    EXPECT_NEAR(b.rectTransform()->WorldRect().x - row.WorldRect().x, 100, 1e-3f);
    a.setSprite(Round(150, 50));
    // The new width reaches B only when frames run and the layout is rebuilt.
    Frames();
    EXPECT_NEAR(b.rectTransform()->WorldRect().x - row.WorldRect().x, 150, 1e-3f);
}

TEST_F(ImageTest, QueryReportsSpriteFillAndColour) {
    Image& img = Panel("Img", {540, 960}, {100, 100});
    img.setSprite(Round(64, 64));
    img.setType(Image::Type::Filled);
    img.setFillAmount(1.5f);   // clamped
    // The tint is still white, so these bytes must survive the way to floats and back unchanged.
    img.setColor(Color::FromBytes(255, 128, 170, 128));
    nlohmann::json state;
    img.WriteState(state);
    EXPECT_EQ(state["sprite"], "round");
    EXPECT_EQ(state["fill"], 1.0);
    EXPECT_EQ(state["imageType"], "filled");
    EXPECT_EQ(state["colour"], (nlohmann::json{255, 128, 170, 128}));
}

}  // namespace
}  // namespace Engine::UI
