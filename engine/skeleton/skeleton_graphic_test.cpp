/*
 * Draws a rigged character inside a masked strip of a 200 x 200 UI canvas and checks pixels read
 * back from the render backend. The fixture builds the canvas, atlas, skeleton data and masked
 * element anew for each test. The drawing tests then change the graphic or its group, call Shot to
 * run frames and read the target, and mostly use At to find the pixel under a point given in a
 * slot's bone space. Near compares that pixel with flat atlas colours or the backdrop, so no
 * reference images are needed.
 */
#include "engine/skeleton/skeleton_graphic.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/render/render_backend.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_test_support.h"

namespace Engine {
namespace {

constexpr int SIZE = 200;
constexpr Color BACKDROP = Color::FromBytes(244, 238, 252);

::testing::AssertionResult Near(Image::Pixel got, Color want, int tolerance = 3) {
    // The tolerance is inclusive and applies to each channel by itself; alpha is not compared.
    if (std::abs(got.r - want.R8()) <= tolerance && std::abs(got.g - want.G8()) <= tolerance &&
        std::abs(got.b - want.B8()) <= tolerance)
        return ::testing::AssertionSuccess();
    // The casts to int print the channels as numbers; an 8-bit value would be streamed as a
    // character.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                         << int(want.R8()) << "," << int(want.G8()) << "," << int(want.B8()) << ")";
}

// A 200 x 200 canvas of one unit per pixel (y up from the bottom-left) with a masked strip
// across its middle (canvas y 50..150) holding the character, as a scroll list would.
class SkeletonInUi : public UI::Testing::UITest {
protected:
    void SetUp() override {
        Start(true, {SIZE, SIZE});
        canvas->setScaleMode(UI::CanvasScaleMode::ConstantPixelSize);
        canvas->setScaleFactor(1);
        canvas->UpdateScale();
        Renderer::Current()->setClearColor(BACKDROP);
        atlas = SkeletonTest::RigAtlas(*Renderer::Current());
        data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig", atlas.get());
        // A fatal failure here keeps gtest from running the test body, which dereferences the
        // skeleton.
        ASSERT_TRUE(data);
        mask = &Box("Strip", {100, 100}, {200, 100}).gameObject();
        mask->AddComponent<UI::RectMask>();
        // The element's pivot (the skeleton's origin, its feet) at canvas (100, 60).
        UI::RectTransform& rt = MakeRect("Character", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {80, 130}, {0, -40}, mask);
        graphic = &rt.gameObject().AddComponent<SkeletonGraphic>(data);
    }
    // A failed read is recorded with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    Image Shot() {
        Frames();
        auto img = RenderBackend::Current()->ReadPixels();
        EXPECT_TRUE(img);
        return img ? *img : Image{};
    }
    // Pixel of a point in a slot's bone space.
    Image::Pixel At(const Image& img, const char* slot, Vec2 inBone) {
        const Skeleton& s = *graphic->skeleton();
        // {100, 60} repeats the pivot from SetUp: the strip's centre y of 100 with the offset of
        // -40. It does not follow the element when a test moves it.
        const Vec2 c = s.bones()[s.FindSlot(slot)->boneIndex()].world().Apply(inBone) * graphic->skeletonScale() + Vec2{100, 60};
        // Image rows run down while canvas y runs up: canvas y 125 is row 200 - 1 - 125 = 74.
        return img.At(static_cast<int>(c.x), SIZE - 1 - static_cast<int>(c.y));
    }

    AtlasPtr atlas;
    SkeletonDataPtr data;
    GameObject* mask = nullptr;
    SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonInUi, DrawsAtItsPivotAndIsClippedByTheMask) {
    const Image img = Shot();
    EXPECT_TRUE(Near(At(img, "body", {0, 0}), SkeletonTest::RegionColor("body")));   // canvas y 125: inside
    EXPECT_TRUE(Near(At(img, "arm_r", {10, 0}), SkeletonTest::RegionColor("arm")));
    EXPECT_TRUE(Near(At(img, "head", {0, 22}), BACKDROP));   // canvas y ~170: above the strip, cut away
    EXPECT_EQ(graphic->drawer().lastPath(), SkeletonDrawer::Path::Cached);
}

TEST_F(SkeletonInUi, ScrollingByWholePixelsMovesThePictureWithoutComposingAgain) {
    graphic->drawer().setMaxCacheRate(0);
    Shot();
    // Baseline after the first shot; the second shot must not raise it.
    const int composed = graphic->drawer().compositions();
    graphic->rectTransform()->setAnchoredPosition({12, -40});
    const Image img = Shot();
    EXPECT_EQ(graphic->drawer().compositions(), composed);
    const Skeleton& s = *graphic->skeleton();
    // The pivot is now 12 further right, at (112, 60), so the fixed 100 in At would look in the
    // wrong place.
    const Vec2 body = s.bones()[s.FindSlot("body")->boneIndex()].world().Apply({0, 0}) + Vec2{112, 60};
    EXPECT_TRUE(Near(img.At(static_cast<int>(body.x), SIZE - 1 - static_cast<int>(body.y)), SkeletonTest::RegionColor("body")));
}

TEST_F(SkeletonInUi, GroupAlphaAndColourTintTheCharacter) {
    mask->AddComponent<UI::CanvasGroup>().setAlpha(0.5f);
    graphic->setColor(Color(1, 0, 1, 1));   // no green
    const Image img = Shot();
    const Color body = SkeletonTest::RegionColor("body");
    // Body is (70, 110, 230). The tint drops green to give (70, 0, 230), and half alpha over the
    // backdrop (244, 238, 252) gives (157, 119, 241).
    EXPECT_TRUE(Near(At(img, "body", {0, 0}), Color::Lerp(BACKDROP, Color(body.r, 0, body.b), 0.5f)));
}

TEST_F(SkeletonInUi, AnimatesInGameTimeAndReportsItsState) {
    ASSERT_TRUE(graphic->state()->SetAnimation(0, "wave", false));
    Frames(15);   // a quarter second: the right arm is raised by 90 degrees
    EXPECT_NEAR(graphic->skeleton()->FindBone("arm_r")->local().rotation, 30, 1.0f);
    nlohmann::json state;
    graphic->WriteState(state);
    EXPECT_EQ(state["skeleton"], "test_rig");
    EXPECT_EQ(state["skin"], "default");
    EXPECT_EQ(state["animation"], "wave");
    EXPECT_EQ(state["loop"], false);
    // Fifteen frames make 0.25 s, so one frame is about 0.017 s and the tolerance allows for being
    // one frame off.
    EXPECT_NEAR(state["animationTime"].get<float>(), 0.25f, 0.02f);
}

}  // namespace
}  // namespace Engine
