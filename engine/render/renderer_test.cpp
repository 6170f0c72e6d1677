#include "engine/render/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <vector>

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

TEST_F(HeadlessFrame, UprightFillsMatchTheirTrianglesAndCoverPixelCentres) {
    // FillRect takes a rectangle fill for upright rectangles. On whole-pixel rectangles it must
    // give the picture the quad's triangles give (colour rounding aside), clipped alike.
    for (const Rect& rect : {Rect{10, 20, 30, 10}, Rect{0, 0, 200, 200}, Rect{-20, 190, 60, 40}})
        for (float alpha : {1.0f, 0.5f}) {
            auto draw = [&](bool asMesh) {
                r.PushClip(PixelRect{5, 5, 150, 190});
                if (asMesh) {
                    Mesh quad;
                    AppendQuad(quad, rect, {});
                    r.DrawMesh(nullptr, quad, yUp, PINK.WithAlpha(alpha));
                } else {
                    r.FillRect(rect, yUp, PINK.WithAlpha(alpha));
                }
                r.PopClip();
                return Finish();
            };
            const Image filled = draw(false), meshed = draw(true);
            int differ = 0;
            for (int y = 0; y < SIZE; ++y)
                for (int x = 0; x < SIZE; ++x) differ += !Near(filled.At(x, y), meshed.At(x, y), 2);
            EXPECT_EQ(differ, 0) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << " alpha " << alpha;
        }
    // Fractional edges: the pixels whose centres lie inside, x 10.4 .. 40.6 -> 10 .. 40 and
    // y-up 20.6 .. 31.1 -> 21 .. 30; a sliver that holds no centre draws nothing.
    r.FillRect({10.4f, 20.6f, 30.2f, 10.5f}, yUp, PINK);
    r.FillRect({100.6f, 50, 0.3f, 30}, yUp, TEAL);
    const Image img = Finish();
    EXPECT_EQ(At(img, 10, 21), Px(PINK));
    EXPECT_EQ(At(img, 40, 30), Px(PINK));
    EXPECT_EQ(At(img, 9, 25), Px(LILAC));
    EXPECT_EQ(At(img, 41, 25), Px(LILAC));
    EXPECT_EQ(At(img, 25, 20), Px(LILAC));
    EXPECT_EQ(At(img, 25, 31), Px(LILAC));
    for (int x = 98; x < 103; ++x) EXPECT_EQ(At(img, x, 60), Px(LILAC)) << x;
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
    EXPECT_EQ(t->size(), (PixelSize{4, 4}));
    EXPECT_EQ(t->PixelAt(1, 1), Color::Clear());   // the texels went with the renderer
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

// A 32x32 picture with every texel different: a colour ramp, an opaque middle and alpha
// falling off towards the edges (as the rounded corners of a 9-slice do).
std::vector<uint8_t> RampPixels(bool translucentEdges) {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 32 + x) * 4];
            const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
            p[0] = static_cast<uint8_t>(8 * x), p[1] = static_cast<uint8_t>(255 - 8 * y), p[2] = static_cast<uint8_t>(4 * (x + y));
            p[3] = translucentEdges && edge < 6 ? static_cast<uint8_t>(40 * edge + 15) : 255;
        }
    return px;
}

// The software path copies scaled or tinted regions from a cache once the same draw repeats;
// what it draws from the cache must be what SDL drew the first time.
TEST_F(HeadlessFrame, RepeatedScaledOrTintedCopiesLookLikeTheFirst) {
    struct Case {
        const char* name;
        bool translucent;
        Rect local;       // the 32x32 region stretched over this
        Color tint;
        int tolerance;    // blending translucent texels rounds a little differently
        bool grey = false;
    };
    const Case cases[] = {
        {"opaque, halved", false, {20, 20, 16, 16}, Color::White(), 0},
        {"opaque, enlarged", false, {20, 20, 90, 70}, Color::White(), 0},
        {"opaque, tinted 1:1", false, {20, 20, 32, 32}, TEAL, 0},
        {"opaque, tinted and scaled", false, {20, 20, 50, 40}, PINK, 0},
        {"translucent, halved", true, {20, 20, 16, 16}, Color::White(), 0},
        {"translucent, tinted", true, {20, 20, 32, 32}, PLUM, 4},
        {"translucent, faded and scaled", true, {20, 20, 61, 47}, Color(1, 1, 1, 0.6f), 4},
        {"opaque, faded", false, {20, 20, 32, 32}, Color(1, 1, 1, 0.5f), 4},
        {"grey, tinted 1:1", false, {20, 20, 32, 32}, TEAL, 0, true},
        {"grey, translucent, enlarged", true, {20, 20, 70, 50}, Color::White(), 4, true},
    };
    ASSERT_TRUE(r.isSoftware());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TexturePtr t = Texture::FromRGBA(r, 32, 32, RampPixels(c.translucent), c.name);
        auto draw = [&] {
            r.DrawTexture(*t, {0, 0, 32, 32}, c.local, yUp, c.tint, c.grey);
            return Finish();
        };
        const size_t before = r.scaledCopies();
        const Image first = draw();    // SDL's own path: the draw was not seen before
        draw();                        // seen twice: cached now
        EXPECT_EQ(r.scaledCopies(), before + 1);
        const Image cached = draw();
        int worst = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const Image::Pixel a = first.At(x, y), b = cached.At(x, y);
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        EXPECT_LE(worst, c.tolerance);
    }
}

// A fade changes the tint every frame, so no tinted copy ever repeats: the stretched texels
// are cached without the tint, and SDL's modulation of them matches its own path exactly.
TEST_F(HeadlessFrame, AFadingScaledDrawIsCachedWithoutItsTintAndLooksLikeSdlsOwn) {
    ASSERT_TRUE(r.isSoftware());
    const Rect left{10, 20, 61, 47}, right{110, 20, 61, 47};
    const TexturePtr fading = Texture::FromRGBA(r, 32, 32, RampPixels(true), "fading");
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        const Color tint(1, 0.9f, 0.8f, 1 - 0.12f * frame);
        r.DrawTexture(*fading, {0, 0, 32, 32}, left, yUp, tint);
        // Beside it the reference: a texture never drawn before takes SDL's own path.
        const TexturePtr fresh = Texture::FromRGBA(r, 32, 32, RampPixels(true), "fresh");
        r.DrawTexture(*fresh, {0, 0, 32, 32}, right, yUp, tint);
        const Image img = Finish();
        int differing = 0;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < 100; ++x) differing += !(img.At(x, y) == img.At(x + 100, y));
        EXPECT_EQ(differing, 0);
    }
    EXPECT_EQ(r.scaledCopies(), 1u);   // the untinted stretch, made on the second frame
}

TEST_F(HeadlessFrame, CachedCopiesFollowTheirTextureAndSkipOneOffSizes) {
    auto drawScaled = [&](const TexturePtr& t, float side) {
        r.DrawTexture(*t, {0, 0, 8, 8}, {10, 10, side, side}, yUp);
        return Finish();
    };
    TexturePtr pink = Solid(8, 8, PINK);
    drawScaled(pink, 40);
    drawScaled(pink, 41);   // a size seen once (a tween passing through) is not kept
    drawScaled(pink, 42);
    EXPECT_EQ(r.scaledCopies(), 0u);
    drawScaled(pink, 42);
    EXPECT_EQ(r.scaledCopies(), 1u);

    // A texture that goes takes its copies along, so a new one (perhaps at the same address)
    // never draws the old pixels.
    pink.reset();
    EXPECT_EQ(r.scaledCopies(), 0u);
    const TexturePtr teal = Solid(8, 8, TEAL);
    drawScaled(teal, 42);
    EXPECT_EQ(At(drawScaled(teal, 42), 30, 30), Px(TEAL));

    // A scaled copy cut by the clip keeps SDL's path (it samples the cut part differently).
    r.PushClip(PixelRect{0, 0, 200, 170});
    r.DrawTexture(*teal, {0, 0, 8, 8}, {10, 10, 60, 60}, yUp);
    r.PopClip();
    Finish();
    r.PushClip(PixelRect{0, 0, 200, 170});
    r.DrawTexture(*teal, {0, 0, 8, 8}, {10, 10, 60, 60}, yUp);
    r.PopClip();
    EXPECT_EQ(At(Finish(), 30, 30), Px(TEAL));
    EXPECT_EQ(r.scaledCopies(), 1u);
}

TEST(TextureOpacity, RegionsAreOpaqueOnlyWhenEveryTexelIs) {
    HeadlessBackend backend{HeadlessOptions{{16, 16}}};
    const std::vector<uint8_t> px = RampPixels(true);   // translucent within 6 texels of an edge
    const TexturePtr t = Texture::FromRGBA(backend.renderer(), 32, 32, px);
    struct Case {
        PixelRect region;
        bool opaque;
    };
    const Case cases[] = {
        {{6, 6, 20, 20}, true},  {{5, 6, 20, 20}, false}, {{6, 6, 21, 20}, false},
        {{10, 10, 1, 1}, true},  {{0, 0, 32, 32}, false}, {{40, 40, 4, 4}, false},   // outside
    };
    EXPECT_FALSE(t->opaque());
    for (int pass = 0; pass < 2; ++pass)   // the second pass answers from the memo
        for (const Case& c : cases)
            EXPECT_EQ(t->IsOpaque(c.region), c.opaque) << c.region.x << "," << c.region.y << " " << c.region.w << "x" << c.region.h;
    const TexturePtr solid = Texture::FromRGBA(backend.renderer(), 2, 2, std::vector<uint8_t>(16, 255));
    EXPECT_TRUE(solid->opaque());
}


}  // namespace
}  // namespace Engine
