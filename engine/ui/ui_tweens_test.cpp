/*
 * Runs UI tweens through real application frames of 1/60 s and checks values midway, at the end
 * and after the element is gone. Each wait is longer than the tween it follows, so end values can
 * be compared directly.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

class UITweensTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // Clears tweens left by earlier tests; the hooks below then let Frames advance new ones.
        TweenManager::KillAll();
        TweenManager::InstallFrameHooks();
    }
    void TearDown() override {
        // Tweens go first, while the components they point to still exist.
        TweenManager::KillAll();
        UITest::TearDown();
    }
};

TEST_F(UITweensTest, AnchoredPositionTweensSnapToWholeUnitsAndLandOnTheEnd) {
    RectTransform& rt = Box("Box", {100, 100}, {50, 50});
    TweenAnchorPos(rt, {300.4f, 101}, 0.5f, true).SetEase(Ease::Linear);
    // About 0.12 s of 0.5 s, so x is well short of its end.
    Frames(7);
    const Vec2 mid = rt.anchoredPosition();
    EXPECT_EQ(mid.x, std::nearbyint(mid.x));
    EXPECT_GT(mid.x, 100);
    EXPECT_LT(mid.x, 300);
    Frames(30);
    // Snapping also applies to the end value: 300.4 lands on 300.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{300, 101}));
    // The Transform moved with it.
    EXPECT_NEAR(rt.WorldRect().center().x, 300, 1e-3f);
}

TEST_F(UITweensTest, FadeFillAndColourReachTheirEnds) {
    Image& img = Panel("Img", {540, 960}, {100, 100});
    auto& group = img.gameObject().AddComponent<CanvasGroup>();
    img.setType(Image::Type::Filled);
    img.setFillAmount(0);
    TweenFade(group, 0.25f, 0.2f);
    TweenFillAmount(img, 1, 0.2f);
    TweenColor(img, {1, 0, 0, 1}, 0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    EXPECT_FLOAT_EQ(img.fillAmount(), 1);
    EXPECT_EQ(img.color(), (Color{1, 0, 0, 1}));
    TweenFade(img, 0, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(img.color().a, 0);
    EXPECT_FLOAT_EQ(img.color().r, 1);
}

TEST_F(UITweensTest, ATweenDiesWithItsElement) {
    Image& img = Panel("Img", {540, 960}, {100, 100});
    Tween t = TweenFillAmount(img, 0, 1.0f);
    Frames(2);
    EXPECT_TRUE(t.IsActive());
    DestroyImmediate(img.gameObject());
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    // The image is already destroyed; its address serves only as a key here.
    EXPECT_EQ(TweenManager::KillTweensOf(&img), 0);
}

}  // namespace
}  // namespace Engine::UI
