#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>

#include "engine/render/render_backend.h"
#include "engine/render/texture.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

constexpr Color LILAC = Color::FromBytes(244, 238, 252);
constexpr Color PINK = Color::FromBytes(255, 128, 170);
constexpr Color PLUM = Color::FromBytes(70, 40, 90);
constexpr Color TEAL = Color::FromBytes(64, 200, 210);

Image::Pixel Px(Color c) { return {c.R8(), c.G8(), c.B8()}; }

::testing::AssertionResult Near(Image::Pixel got, Image::Pixel want, int tolerance) {
    const bool ok = std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
                    std::abs(got.b - want.b) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << ") want (" << int(want.r) << "," << int(want.g) << "," << int(want.b)
                                         << ") +-" << tolerance;
}

// A 200x200 headless canvas whose local space is y-up pixels (origin bottom-left).
class HeadlessFrame : public ::testing::Test {
protected:
    static constexpr int SIZE = 200;
    HeadlessBackend backend{HeadlessOptions{{SIZE, SIZE}}};
    Renderer& r = backend.renderer();
    const Affine2D yUp{1, 0, 0, -1, 0, static_cast<float>(SIZE)};

    void SetUp() override { r.setClearColor(LILAC); }
    Image Finish() {
        backend.Render();
        auto img = backend.ReadPixels();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Image{};
    }
    // The pixel at local (x, y-up) coordinates.
    static Image::Pixel At(const Image& img, int x, int yUpCoord) { return img.At(x, SIZE - 1 - yUpCoord); }

    TexturePtr Solid(int w, int h, Color c) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) px[i] = c.R8(), px[i + 1] = c.G8(), px[i + 2] = c.B8(), px[i + 3] = c.A8();
        return Texture::FromRGBA(r, w, h, px);
    }
};

TEST_F(HeadlessFrame, AnUndrawnFrameIsClearedToTheClearColour) {
    const Image img = Finish();
    ASSERT_EQ(img.w, SIZE);
    ASSERT_EQ(img.h, SIZE);
    EXPECT_EQ(img.At(0, 0), Px(LILAC));
    EXPECT_EQ(img.At(SIZE - 1, SIZE - 1), Px(LILAC));
}

TEST_F(HeadlessFrame, SolidRectCoversExactlyItsPixelsInYUpSpace) {
    r.FillRect({10, 20, 50, 30}, yUp, PINK);   // pixels x 10..59, y-up 20..49
    r.FillPixelRect({150, 0, 20, 10}, TEAL);    // pixel space, top-left origin
    const Image img = Finish();
    EXPECT_EQ(At(img, 10, 20), Px(PINK));
    EXPECT_EQ(At(img, 59, 49), Px(PINK));
    EXPECT_EQ(At(img, 35, 35), Px(PINK));
    EXPECT_EQ(At(img, 9, 35), Px(LILAC));
    EXPECT_EQ(At(img, 60, 35), Px(LILAC));
    EXPECT_EQ(At(img, 35, 50), Px(LILAC));
    EXPECT_EQ(At(img, 35, 19), Px(LILAC));
    EXPECT_EQ(img.At(160, 5), Px(TEAL));
    EXPECT_EQ(img.At(160, 10), Px(LILAC));
}

TEST_F(HeadlessFrame, TranslucentFillBlendsOverTheBackground) {
    r.FillRect({0, 0, 100, 100}, yUp, PLUM.WithAlpha(0.5f));
    const Image img = Finish();
    const Image::Pixel want{static_cast<uint8_t>((70 + 244) / 2), static_cast<uint8_t>((40 + 238) / 2),
                            static_cast<uint8_t>((90 + 252) / 2)};
    EXPECT_TRUE(Near(At(img, 50, 50), want, 2));
}

TEST_F(HeadlessFrame, TexturedQuadIsTintedAndKeepsItsOrientation) {
    // 2x2 texture: top row red, green; bottom row blue, white (image rows run downwards).
    const std::vector<uint8_t> px{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const TexturePtr t = Texture::FromRGBA(r, 2, 2, px, "quadrants");
    r.DrawTexture(*t, {0, 0, 2, 2}, {20, 20, 80, 80}, yUp);                  // untinted
    r.DrawTexture(*t, {1, 1, 1, 1}, {120, 20, 40, 40}, yUp, TEAL);          // white texel, tinted
    r.DrawTexture(*t, {1, 1, 1, 1}, {120, 120, 40, 40}, yUp, Color(1, 1, 1, 0.5f));
    const Image img = Finish();
    EXPECT_TRUE(Near(At(img, 35, 85), {255, 0, 0}, 8));     // top-left: red
    EXPECT_TRUE(Near(At(img, 85, 85), {0, 255, 0}, 8));     // top-right: green
    EXPECT_TRUE(Near(At(img, 35, 35), {0, 0, 255}, 8));     // bottom-left: blue
    EXPECT_TRUE(Near(At(img, 85, 35), {255, 255, 255}, 8)); // bottom-right: white
    EXPECT_TRUE(Near(At(img, 140, 40), Px(TEAL), 1));
    EXPECT_TRUE(Near(At(img, 140, 140), {250, 247, 254}, 2));   // half white over lilac
}

TEST_F(HeadlessFrame, GreyScaleDrawUsesLuma) {
    const TexturePtr t = Solid(4, 4, Color::FromBytes(255, 0, 0));
    r.DrawSprite(Sprite::FromTexture(t), {0, 0, 50, 50}, yUp, Color::White(), /*grey=*/true);
    const Image img = Finish();
    EXPECT_TRUE(Near(At(img, 25, 25), {76, 76, 76}, 2));
}

TEST_F(HeadlessFrame, NineSliceKeepsBorderPixelsAndStretchesTheCentre) {
    // 12x12: a 4-pixel plum rim around a white centre.
    std::vector<uint8_t> px(12 * 12 * 4);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool rim = x < 4 || y < 4 || x >= 8 || y >= 8;
            const Color c = rim ? PLUM : Color::White();
            uint8_t* p = &px[(y * 12 + x) * 4];
            p[0] = c.R8(), p[1] = c.G8(), p[2] = c.B8(), p[3] = 255;
        }
    Sprite s = Sprite::FromTexture(Texture::FromRGBA(r, 12, 12, px));
    s.border = {4, 4, 4, 4};
    r.DrawSliced(s, {20, 20, 160, 100}, yUp);                      // rim stays 4 px wide
    r.DrawSliced(s, {20, 140, 160, 40}, yUp, Color::White(), 2);   // rim 8 px wide
    const Image img = Finish();
    EXPECT_TRUE(Near(At(img, 21, 70), Px(PLUM), 8));
    EXPECT_TRUE(Near(At(img, 22, 70), Px(PLUM), 8));
    EXPECT_TRUE(Near(At(img, 26, 70), {255, 255, 255}, 8));
    EXPECT_TRUE(Near(At(img, 100, 70), {255, 255, 255}, 2));
    EXPECT_TRUE(Near(At(img, 177, 70), Px(PLUM), 8));
    EXPECT_TRUE(Near(At(img, 100, 117), Px(PLUM), 8));
    EXPECT_TRUE(Near(At(img, 25, 160), Px(PLUM), 8));
    EXPECT_TRUE(Near(At(img, 30, 160), {255, 255, 255}, 8));
}

TEST_F(HeadlessFrame, RadialFillShowsTheSweptQuarterOnly) {
    const Sprite white = Sprite::FromTexture(Solid(8, 8, Color::White()));
    // Clockwise from the bottom: a quarter covers the lower-left quadrant.
    r.DrawFilled(white, {20, 20, 80, 80}, yUp, {FillMethod::Radial360, 0, 0.25f, true}, PINK);
    // Counter-clockwise from the bottom: the lower-right quadrant.
    r.DrawFilled(white, {110, 20, 80, 80}, yUp, {FillMethod::Radial360, 0, 0.25f, false}, PINK);
    // Horizontal from the right, 30 %.
    r.DrawFilled(white, {20, 110, 100, 40}, yUp, {FillMethod::Horizontal, 1, 0.3f, true}, TEAL);
    const Image img = Finish();
    EXPECT_EQ(At(img, 40, 40), Px(PINK));
    EXPECT_EQ(At(img, 80, 40), Px(LILAC));
    EXPECT_EQ(At(img, 40, 80), Px(LILAC));
    EXPECT_EQ(At(img, 80, 80), Px(LILAC));
    EXPECT_EQ(At(img, 170, 40), Px(PINK));
    EXPECT_EQ(At(img, 130, 40), Px(LILAC));
    EXPECT_EQ(At(img, 110, 130), Px(TEAL));
    EXPECT_EQ(At(img, 80, 130), Px(LILAC));
}

TEST_F(HeadlessFrame, ClipStackIntersectsAndRestores) {
    r.PushClip(PixelRect{50, 50, 100, 100});
    r.PushClip(PixelRect{100, 0, 200, 200});   // intersected: x 100..149, y 50..149
    EXPECT_EQ(r.currentClip(), (PixelRect{100, 50, 50, 100}));
    r.FillPixelRect({0, 0, SIZE, SIZE}, PINK);
    r.PopClip();
    r.FillRect({0, 0, 200, 200}, Affine2D{}, TEAL.WithAlpha(0.0f));   // invisible; must not reset clip
    r.FillPixelRect({0, 60, SIZE, 10}, TEAL);                          // clipped to the outer rect
    r.PopClip();
    r.FillPixelRect({0, 190, SIZE, 10}, PLUM);                         // unclipped again
    const Image img = Finish();
    EXPECT_EQ(img.At(120, 100), Px(PINK));
    EXPECT_EQ(img.At(99, 100), Px(LILAC));
    EXPECT_EQ(img.At(150, 100), Px(LILAC));
    EXPECT_EQ(img.At(120, 49), Px(LILAC));
    EXPECT_EQ(img.At(60, 65), Px(TEAL));
    EXPECT_EQ(img.At(40, 65), Px(LILAC));
    EXPECT_EQ(img.At(5, 195), Px(PLUM));
}

TEST_F(HeadlessFrame, EmptyClipHidesEverythingAndUnbalancedPopsAreHarmless) {
    Platform::LogCapture log;
    r.PushClip(PixelRect{10, 10, 20, 20});
    r.PushClip(PixelRect{100, 100, 20, 20});   // disjoint: nothing visible
    r.FillPixelRect({0, 0, SIZE, SIZE}, PINK);
    r.FillRect({0, 0, 200, 200}, yUp, PINK);
    r.PopClip();
    r.PopClip();
    r.PopClip();
    EXPECT_TRUE(log.Contains("PopClip without a matching PushClip"));
    const Image img = Finish();
    EXPECT_EQ(img.At(110, 110), Px(LILAC));
    EXPECT_EQ(img.At(15, 15), Px(LILAC));
}

TEST_F(HeadlessFrame, ClipPushedFromALocalRectUsesItsPixelBounds) {
    r.PushClip({20, 20, 40, 40}, yUp);   // y-up 20..60 -> pixel rows 140..180
    EXPECT_EQ(r.currentClip(), (PixelRect{20, 140, 40, 40}));
    r.PopClip();
}

TEST_F(HeadlessFrame, FrameStaysReadableAfterRenderAndNextDrawClears) {
    r.FillPixelRect({0, 0, 10, 10}, PINK);
    backend.Render();
    EXPECT_EQ(backend.ReadPixels()->At(5, 5), Px(PINK));
    EXPECT_EQ(backend.ReadPixels()->At(5, 5), Px(PINK));   // reading does not disturb it
    r.FillPixelRect({100, 100, 10, 10}, TEAL);             // next frame: cleared first
    const Image img = Finish();
    EXPECT_EQ(img.At(5, 5), Px(LILAC));
    EXPECT_EQ(img.At(105, 105), Px(TEAL));
}

TEST_F(HeadlessFrame, ReadPixelsOfARegion) {
    r.FillPixelRect({10, 10, 5, 5}, PINK);
    backend.Render();
    const auto part = backend.ReadPixels(PixelRect{8, 8, 10, 4});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->w, 10);
    EXPECT_EQ(part->h, 4);
    EXPECT_EQ(part->At(0, 0), Px(LILAC));
    EXPECT_EQ(part->At(3, 3), Px(PINK));
    Platform::LogCapture log;
    EXPECT_FALSE(backend.ReadPixels(PixelRect{500, 500, 10, 10}));
    EXPECT_TRUE(log.Contains("read-back"));
}

TEST_F(HeadlessFrame, BadMeshIndicesAreSkippedWithALogLine) {
    Platform::LogCapture log;
    const Vertex v[3] = {{{0, 0}, {}, PINK}, {{100, 0}, {}, PINK}, {{0, 100}, {}, PINK}};
    const int idx[3] = {0, 1, 7};
    r.DrawMesh(nullptr, v, idx, yUp);
    EXPECT_TRUE(log.Contains("mesh index 7"));
    EXPECT_EQ(Finish().At(10, 190), Px(LILAC));
}

TEST(Texture, BadPixelDataGivesThePlaceholder) {
    HeadlessBackend backend{HeadlessOptions{{16, 16}}};
    Platform::LogCapture log;
    const std::vector<uint8_t> tooShort(10);
    const TexturePtr t = Texture::FromRGBA(backend.renderer(), 4, 4, tooShort, "short");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_TRUE(log.Contains("bad pixel data for 'short'"));
    EXPECT_EQ(t->PixelAt(0, 0), Color::FromBytes(255, 0, 255));
}

TEST(Texture, OutlivingItsRendererIsHarmless) {
    TexturePtr t;
    {
        HeadlessBackend backend{HeadlessOptions{{16, 16}}};
        const std::vector<uint8_t> px(4 * 4 * 4, 200);
        t = Texture::FromRGBA(backend.renderer(), 4, 4, px);
        ASSERT_NE(t->sdl(), nullptr);
    }
    EXPECT_EQ(t->sdl(), nullptr);
    EXPECT_EQ(t->renderer(), nullptr);
    EXPECT_EQ(t->PixelAt(1, 1).A8(), 200);   // the CPU copy stays
}

TEST(Renderer, TextureOfAnotherRendererIsNotDrawn) {
    HeadlessBackend a{HeadlessOptions{{16, 16}}}, b{HeadlessOptions{{16, 16}}};
    const std::vector<uint8_t> px(4 * 4 * 4, 255);
    const TexturePtr fromA = Texture::FromRGBA(a.renderer(), 4, 4, px);
    Platform::LogCapture log;
    b.renderer().DrawSprite(Sprite::FromTexture(fromA), {0, 0, 16, 16}, Affine2D{});
    b.Render();
    EXPECT_EQ(b.ReadPixels()->At(8, 8), (Image::Pixel{0, 0, 0}));
    EXPECT_EQ(b.renderer().drawCalls(), 0);
    EXPECT_TRUE(a.renderer().isSoftware());
}

TEST(Renderer, CurrentIsTheNewestLiveRenderer) {
    auto a = std::make_unique<HeadlessBackend>(HeadlessOptions{{8, 8}});
    EXPECT_EQ(Renderer::Current(), &a->renderer());
    auto b = std::make_unique<HeadlessBackend>(HeadlessOptions{{8, 8}});
    EXPECT_EQ(Renderer::Current(), &b->renderer());
    Renderer* first = &a->renderer();
    b.reset();
    EXPECT_EQ(Renderer::Current(), first);
    a.reset();
    EXPECT_EQ(Renderer::Current(), nullptr);
}

}  // namespace
}  // namespace Engine
