/*
 * Runs a small test rig through SkeletonDrawer and SkeletonRenderer on a headless backend, and
 * SoftwareCanvas and PremultipliedPage on hand-made bytes, and checks the resulting pixels. The
 * drawer tests share a fixture: a test changes the pose or the toPixel map, draws, renders, reads
 * the target back and samples it at points carried by the bones. Counters such as compositions(),
 * drawCalls() and preparedRegions() show whether work was done or reused, which pixels alone
 * cannot tell. The canvas tests compare two routes to the same picture, mostly bit for bit. The
 * SIMD switch, the clock and the scene registry are process-wide, so tests that depend on them set
 * or restore them.
 */
#include "engine/skeleton/skeleton_drawer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/jobs.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_backend.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_renderer.h"
#include "engine/skeleton/skeleton_test_support.h"
#include "engine/skeleton/software_canvas.h"

namespace Engine {
namespace {

constexpr int SIZE = 200;
// Comparing a pixel with this colour is how the tests show that nothing was drawn there.
constexpr Color BACKDROP = Color::FromBytes(244, 238, 252);

::testing::AssertionResult Near(Image::Pixel got, Color want, int tolerance = 3) {
    // Each channel is compared on its own and alpha is not looked at. With the default tolerance,
    // 52 passes for a wanted 55 and 51 fails.
    const bool ok = std::abs(got.r - want.R8()) <= tolerance && std::abs(got.g - want.G8()) <= tolerance &&
                    std::abs(got.b - want.B8()) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    // The casts to int make the stream print numbers; byte-sized channels would come out as
    // characters.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
                                         << int(want.R8()) << "," << int(want.G8()) << "," << int(want.B8()) << ")";
}

// Holds a rendered rig. The members build on each other in declaration order (backend, renderer,
// atlas, data), and destruction runs backwards, so the atlas goes before the backend whose
// renderer made it. Reordering them breaks both ends.
class Drawing : public ::testing::Test {
protected:
    HeadlessBackend backend{HeadlessOptions{{SIZE, SIZE}}};
    Renderer& renderer = backend.renderer();
    AtlasPtr atlas = SkeletonTest::RigAtlas(renderer);
    SkeletonDataPtr data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig", atlas.get());
    // Optional because the pose needs parsed data, which SetUp checks first.
    std::optional<Skeleton> skeleton;
    // Skeleton units to pixels: 1.5 pixels per unit, feet at (100, 195), y up.
    Affine2D toPixel{1.5f, 0, 0, -1.5f, 100, 195};

    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so the tests can dereference the
        // skeleton without checking it.
        ASSERT_TRUE(data);
        skeleton.emplace(data);
        renderer.setClearColor(BACKDROP);
    }
    // Draws one complete frame and returns its pixels. Drawing only submits; Render has to run
    // before ReadPixels can show the result.
    Image Frame(SkeletonDrawer& drawer, Color tint = Color::White()) {
        drawer.Draw(renderer, *skeleton, toPixel, tint);
        backend.Render();
        auto img = backend.ReadPixels();
        // An ASSERT macro cannot be used in a function that returns a value, so a failed read is
        // recorded here and an empty image is returned.
        EXPECT_TRUE(img);
        return img ? *img : Image{};
    }
    // Pixel of a point given in the space of a slot's bone.
    Image::Pixel At(const Image& img, const char* slot, Vec2 inBone) const {
        // The slot name must exist in the rig, as the result is dereferenced directly. The lookup
        // uses the present pose and toPixel, so sample an image before changing either, unless the
        // old picture is meant to be probed at the new place.
        const Slot* s = skeleton->FindSlot(slot);
        // Bone space goes to skeleton space through the bone's world transform, then to pixels.
        // Skeleton point (0, 60) lands at x = 100, y = 195 - 1.5 * 60 = 105.
        const Vec2 p = toPixel.Apply(skeleton->bones()[s->boneIndex()].world().Apply(inBone));
        // Floor picks the pixel that contains the point; a plain cast would round negative
        // coordinates towards zero.
        return img.At(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
};

// Runs each of its tests once per drawing path with the same expected colours, so the two paths
// are held to the same picture.
class BothPaths : public Drawing, public ::testing::WithParamInterface<SkeletonDrawer::Path> {};

TEST_P(BothPaths, EveryPartLandsWhereItsBonesPutIt) {
    SkeletonDrawer drawer;
    drawer.setPath(GetParam());
    skeleton->FindSlot("body")->setColor(Color::FromBytes(255, 128, 255));   // tint: green halved
    // At reads the bones' world transforms, so they must be current before the image is sampled.
    skeleton->UpdateWorldTransform();
    const Image img = Frame(drawer);
    using SkeletonTest::RegionColor;
    EXPECT_TRUE(Near(At(img, "body", {0, 0}), Color::FromBytes(70, 55, 230)));
    EXPECT_TRUE(Near(At(img, "head", {0, 22}), Color::FromBytes(255, 224, 208)));   // white tinted by its slot
    EXPECT_TRUE(Near(At(img, "eyes", {0, 10}), RegionColor("eyes_open")));
    // The arms are turned by their bones (-120 and -60 degrees) and by the attachment (90).
    EXPECT_TRUE(Near(At(img, "arm_l", {10, 0}), RegionColor("arm")));
    EXPECT_TRUE(Near(At(img, "arm_r", {10, 0}), RegionColor("arm")));
    // Bone x runs along the arm. The points at 17 and 25 bracket its end, and (10, 6) lies 6 * 1.5
    // = 9 pixels to the side of it.
    EXPECT_TRUE(Near(At(img, "arm_r", {17, 0}), RegionColor("arm")));     // near the hand, along the bone
    EXPECT_TRUE(Near(At(img, "arm_r", {10, 6}), BACKDROP));               // beside the arm
    EXPECT_TRUE(Near(At(img, "arm_r", {25, 0}), BACKDROP));               // past the hand
    EXPECT_TRUE(Near(img.At(5, 5), BACKDROP));
    // Without this check, a drawer that fell back to the other path would still pass on its
    // pixels.
    EXPECT_EQ(drawer.lastPath(), GetParam());
}

TEST_P(BothPaths, TintAndMirroringApply) {
    SkeletonDrawer drawer;
    drawer.setPath(GetParam());
    skeleton->setFlipX(true);
    skeleton->UpdateWorldTransform();
    // The tint of the whole draw halves green here, where the test above used the body slot's own
    // colour. Both multiply into the region, so the body is expected to be the same (70, 55, 230).
    const Image img = Frame(drawer, Color(1, 0.5f, 1, 1));
    // Mirrored, the right arm hangs on the left of the picture.
    const Vec2 hand = toPixel.Apply(skeleton->FindBone("arm_r")->world().Apply({10, 0}));
    // Skeleton x = 0 maps to pixel 100, which makes that column the mirror axis.
    EXPECT_LT(hand.x, 100);
    // At goes through the mirrored world transform, so the same bone point still finds the arm.
    EXPECT_TRUE(Near(At(img, "arm_r", {10, 0}), Color::FromBytes(60, 90, 90)));
    EXPECT_TRUE(Near(At(img, "body", {0, 0}), Color::FromBytes(70, 55, 230)));
}

// The last argument turns the parameter into a readable test-name suffix; names must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Paths, BothPaths, ::testing::Values(SkeletonDrawer::Path::Geometry, SkeletonDrawer::Path::Cached),
                         [](const auto& info) { return info.param == SkeletonDrawer::Path::Geometry ? "Geometry" : "Cached"; });

TEST_F(Drawing, AutoTakesTheCacheOnTheSoftwareRenderer) {
    EXPECT_TRUE(SkeletonDrawer::IsSoftware(renderer));
    // No path is set, so this exercises the drawer's default choice.
    SkeletonDrawer drawer;
    Frame(drawer);
    EXPECT_EQ(drawer.lastPath(), SkeletonDrawer::Path::Cached);
}

TEST_F(Drawing, GeometryDrawsAllPartsOfOneAtlasInOneCall) {
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Geometry);
    drawer.Draw(renderer, *skeleton, toPixel);
    // One call is possible because the parts share a texture; each part is a quad of two
    // triangles.
    EXPECT_EQ(renderer.drawCalls(), 1);
    EXPECT_EQ(renderer.triangles(), 2 * 5);   // five parts shown in the default skin (no hat)
    backend.Render();
}

TEST_F(Drawing, TheCacheComposesOnlyWhenThePictureChanges) {
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Cached);
    drawer.setMaxCacheRate(0);   // no rate limit: every change composes
    Frame(drawer);
    EXPECT_EQ(renderer.drawCalls(), 1);   // one upright quad
    // Same pose, map and tint as the frame before, so the count must stay at one.
    Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 1);

    // Whole-pixel moves reuse the picture, which moves along.
    const Image before = Frame(drawer);
    // Seven whole pixels leave each texel on the same sub-pixel position, which is what lets the
    // old picture be placed elsewhere without resampling.
    toPixel.tx += 7;
    const Image moved = Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 1);
    // Exact equality rather than Near: a reused picture has to give identical pixels, with column
    // 100 now found at 107.
    EXPECT_EQ(moved.At(100 + 7, 120), before.At(100, 120));

    // A pose change composes again.
    skeleton->FindBone("arm_r")->local().rotation = 0;
    // Writing to a bone's local transform does not move its world transform; this call carries the
    // change over.
    skeleton->UpdateWorldTransform();
    const Image posed = Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 2);
    EXPECT_TRUE(Near(At(posed, "arm_r", {10, 0}), SkeletonTest::RegionColor("arm")));
}

TEST_F(Drawing, TheRateLimitShowsTheLastPictureUntilItsTimeHasCome) {
    // With the clock standing still, the interval that the rate limit demands cannot run out
    // between two frames.
    Time::Reset();   // real time does not move in this test
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Cached);
    drawer.setMaxCacheRate(30);
    Frame(drawer);
    // The eyes change while their bone stays put, so the same sample point serves for both
    // pictures.
    skeleton->SetAttachment("eyes", "eyes_closed");
    const Image stale = Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 1);
    EXPECT_TRUE(Near(At(stale, "eyes", {0, 10}), SkeletonTest::RegionColor("eyes_open")));
    // Invalidate overrides the rate limit: the next draw composes although no time has passed.
    drawer.Invalidate();
    const Image fresh = Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 2);
    EXPECT_TRUE(Near(At(fresh, "eyes", {0, 10}), SkeletonTest::RegionColor("eyes_closed")));
}

TEST_F(Drawing, AClosePictureIsCutToTheTargetAndFollowsItsMoves) {
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Cached);
    drawer.setMaxCacheRate(0);
    // 60 pixels per unit, the body's centre in the middle of the frame: thousands of pixels wide.
    const Vec2 body = skeleton->FindBone("torso")->world().Apply({0, 15});
    // The offsets cancel the body's position: x gives 60 * body.x + 100 - 60 * body.x = 100, and y
    // does the same with its sign turned, so the point lands at (100, 100).
    toPixel = {60, 0, 0, -60, 100 - 60 * body.x, 100 + 60 * body.y};
    Image img = Frame(drawer);
    // The cached picture must be bounded by the target; the uncut character at this scale would
    // need a far larger one.
    EXPECT_LE(drawer.cacheRect().w, SIZE);
    EXPECT_LE(drawer.cacheRect().h, SIZE);
    EXPECT_TRUE(Near(img.At(100, 100), SkeletonTest::RegionColor("body")));
    EXPECT_TRUE(Near(img.At(199, 0), SkeletonTest::RegionColor("body")));   // the body fills the view
    // This is a whole-pixel move, which would normally reuse the picture. The cut picture lacks
    // the part that now enters the view, about 1000 / 60 = 16.7 units away, so a second
    // composition is expected.
    toPixel.tx += 1000;   // the left arm comes into view
    img = Frame(drawer);
    EXPECT_EQ(drawer.compositions(), 2);
    // The geometry path keeps no cut picture, so it serves as the reference for what the moved
    // view should show.
    SkeletonDrawer reference;
    reference.setPath(SkeletonDrawer::Path::Geometry);
    const Image want = Frame(reference);
    int differing = 0;
    // Steps of 7 give 29 by 29 = 841 samples. The wider tolerance of 8 and the few allowed misses
    // leave room for the two paths treating edges differently.
    for (int y = 0; y < SIZE; y += 7)
        for (int x = 0; x < SIZE; x += 7) differing += !Near(img.At(x, y), Color::FromBytes(want.At(x, y).r, want.At(x, y).g, want.At(x, y).b), 8);
    EXPECT_LE(differing, 4);   // at most a few edge pixels
    EXPECT_TRUE(Near(img.At(100, 100), SkeletonTest::RegionColor("arm")));
}

TEST_F(Drawing, TheCacheHonoursTheClip) {
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Cached);
    // The clip has to enclose the drawer's Draw call alone, so this test spells out the steps
    // instead of using Frame. It leaves rows 0 to 99 open.
    renderer.PushClip(PixelRect{0, 0, SIZE, 100});   // upper half only
    drawer.Draw(renderer, *skeleton, toPixel);
    renderer.PopClip();
    backend.Render();
    const Image img = *backend.ReadPixels();
    EXPECT_TRUE(Near(At(img, "head", {0, 22}), Color::FromBytes(255, 224, 208)));   // above y 100
    EXPECT_TRUE(Near(At(img, "body", {0, 0}), BACKDROP));                            // below: cut away
}

// Characters posed, tinted and placed differently, each with its own drawer.
struct Crowd {
    // Parallel arrays: index i in all four describes one character.
    std::vector<Skeleton> poses;
    std::vector<SkeletonDrawer> drawers;
    std::vector<Affine2D> places;
    std::vector<Color> tints;

    explicit Crowd(const SkeletonDataPtr& data) {
        for (int i = 0; i < 4; ++i) {
            // The references s and d are good for this round only, as the next emplace_back may
            // reallocate the vector and leave them dangling.
            Skeleton& s = poses.emplace_back(data);
            s.setFlipX(i % 2 == 1);
            s.FindBone("arm_r")->local().rotation = -20.0f * i;
            if (i == 2) s.SetAttachment("eyes", "eyes_closed");
            // The values spread with i: the last character's body gets green 1 - 0.6 = 0.4 and
            // alpha 1 - 0.45 = 0.55.
            s.FindSlot("body")->setColor(Color(1, 1 - 0.2f * i, 1, 1 - 0.15f * i));
            // Must follow the flip and the bone rotation, which take effect in the world
            // transforms here.
            s.UpdateWorldTransform();
            SkeletonDrawer& d = drawers.emplace_back();
            d.setPath(SkeletonDrawer::Path::Cached);
            d.setMaxCacheRate(0);
            // Quarter-pixel offsets and a turn, so that sampling is not trivially aligned.
            places.push_back(Affine2D::TRS({30.25f + 45 * i, 180.75f - 10 * i}, 7.0f * i, {0.9f + 0.1f * i, -(0.9f + 0.1f * i)}));
            tints.push_back(Color(1, 1, 1 - 0.25f * i, 1 - 0.1f * i));
        }
    }
    void Draw(Renderer& renderer) {
        // Index order is paint order. The tints are partly transparent, so overlapping characters
        // would blend differently in another order.
        for (size_t i = 0; i < drawers.size(); ++i) drawers[i].Draw(renderer, poses[i], places[i], tints[i]);
    }
};

TEST_F(Drawing, CompositionsPreparedAndComposedSideBySideGiveTheSerialPixels) {
    // The baseline: each drawer composes inside its own Draw, one after the other.
    Crowd serial(data);
    serial.Draw(renderer);
    backend.Render();
    const Image want = *backend.ReadPixels();

    // Fresh pages (another atlas texture), so the regions are converted by the worker threads.
    const AtlasPtr otherAtlas = SkeletonTest::RigAtlas(renderer);
    const SkeletonDataPtr otherData = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig", otherAtlas.get());
    ASSERT_TRUE(otherData);
    Crowd crowd(otherData);
    // Preparing runs on this thread, one drawer at a time. Each drawer is new and has no picture
    // yet, so each must answer true.
    for (size_t i = 0; i < crowd.drawers.size(); ++i)
        EXPECT_TRUE(crowd.drawers[i].PrepareCompose(renderer, crowd.poses[i], crowd.places[i], crowd.tints[i])) << i;
    // Each index touches its own drawer, so the jobs share no drawer state; what they do share is
    // the atlas page they read regions from.
    ParallelFor(crowd.drawers.size(), [&](size_t i) { crowd.drawers[i].ComposePrepared(); }, crowd.drawers.size());
    // Pose, place and tint are the same as in PrepareCompose, so Draw finds the finished pictures.
    // The count of one per drawer at the end proves that it did not compose again.
    crowd.Draw(renderer);
    backend.Render();
    const Image got = *backend.ReadPixels();

    int drawn = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const Image::Pixel a = got.At(x, y), b = want.At(x, y);
            // ASSERT stops at the first differing pixel instead of reporting thousands.
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << x << "," << y;
            drawn += !Near(a, BACKDROP, 0);
        }
    // Guards against two equally empty frames passing as equal.
    EXPECT_GT(drawn, 2000);
    for (const SkeletonDrawer& d : crowd.drawers) EXPECT_EQ(d.compositions(), 1);
}

TEST_F(Drawing, PrepareComposeAnswersTrueOnlyWhenTheComingDrawWouldCompose) {
    SkeletonDrawer drawer;
    drawer.setPath(SkeletonDrawer::Path::Cached);
    drawer.setMaxCacheRate(0);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool composes;
    };
    // The order matters: each step starts from the picture the previous one left, so "nothing
    // changed" means unchanged since the first picture.
    const Step steps[] = {
        {"first picture", [] {}, true},
        {"nothing changed", [] {}, false},
        {"whole-pixel move", [&] { toPixel.tx += 5; }, false},
        {"pose change", [&] { skeleton->FindBone("arm_l")->local().rotation += 15; skeleton->UpdateWorldTransform(); }, true},
        {"sub-pixel move", [&] { toPixel.tx += 0.5f; }, true},
        {"invalidated", [&] { drawer.Invalidate(); }, true},
    };
    int compositions = 0;
    for (const Step& step : steps) {
        step.change();
        // Arguments must match those of the coming Frame, whose default tint is white, or the
        // answer would be about another picture.
        EXPECT_EQ(drawer.PrepareCompose(renderer, *skeleton, toPixel), step.composes) << step.what;
        // Called even when nothing was readied; the count checked below shows that it then
        // composes nothing.
        drawer.ComposePrepared();
        Frame(drawer);
        compositions += step.composes;
        EXPECT_EQ(drawer.compositions(), compositions) << step.what;
    }

    // Under the rate limit the last picture stands, and nothing is readied.
    Time::Reset();   // real time does not move from here on
    drawer.setMaxCacheRate(30);
    skeleton->SetAttachment("eyes", "eyes_closed");
    // Forces the one picture that the rate limit would otherwise hold back, which gives the limit
    // a fresh picture to keep.
    drawer.Invalidate();
    EXPECT_TRUE(drawer.PrepareCompose(renderer, *skeleton, toPixel));
    Frame(drawer);   // without ComposePrepared, Draw composes what was readied
    EXPECT_EQ(drawer.compositions(), compositions + 1);
    skeleton->SetAttachment("eyes", "eyes_open");
    // The attachment did change, but the limit's interval has not passed, so the next frame still
    // shows the closed eyes.
    EXPECT_FALSE(drawer.PrepareCompose(renderer, *skeleton, toPixel));
    EXPECT_TRUE(Near(At(Frame(drawer), "eyes", {0, 10}), SkeletonTest::RegionColor("eyes_closed")));
    EXPECT_EQ(drawer.compositions(), compositions + 1);

    // The geometry path keeps no picture, so there is nothing to ready.
    SkeletonDrawer geometry;
    geometry.setPath(SkeletonDrawer::Path::Geometry);
    EXPECT_FALSE(geometry.PrepareCompose(renderer, *skeleton, toPixel));
}

TEST(SoftwareCanvas, BlendsOverInPremultipliedSpaceAndHandsBackStraightColour) {
    const std::vector<uint8_t> red{255, 0, 0, 255}, blueHalf{0, 0, 255, 128};
    const auto redPage = PremultipliedPage::FromRGBA(1, 1, red);
    const auto bluePage = PremultipliedPage::FromRGBA(1, 1, blueHalf);
    SoftwareCanvas canvas;
    canvas.Reset(4, 4);
    const Affine2D cover{4, 0, 0, 4, 0, 0};   // unit square onto the whole canvas
    canvas.DrawRegion(redPage, {0, 0, 1, 1}, cover, Color::White());
    canvas.DrawRegion(bluePage, {0, 0, 1, 1}, {2, 0, 0, 4, 0, 0}, Color::White());   // left half
    // Covers exactly pixel (3, 3), the one checked below; zero alpha must leave it pure red.
    canvas.DrawRegion(bluePage, {0, 0, 1, 1}, {1, 0, 0, 1, 3, 3}, Color(1, 1, 1, 0));  // invisible
    std::vector<uint8_t> out;
    canvas.ToStraightRGBA(out);
    // Copies the four bytes of one pixel; (3, 3) starts at byte (3 * 4 + 3) * 4 = 60.
    auto px = [&](int x, int y) { return std::vector<int>(out.begin() + (y * 4 + x) * 4, out.begin() + (y * 4 + x) * 4 + 4); };
    EXPECT_EQ(px(3, 3), (std::vector<int>{255, 0, 0, 255}));
    // Pixel (0, 2) has blue at alpha 128 over opaque red: red keeps 255 * (1 - 128 / 255) = 127,
    // blue adds 128, and alpha stays full.
    const auto mixed = px(0, 2);
    EXPECT_NEAR(mixed[0], 127, 1);
    EXPECT_NEAR(mixed[2], 128, 1);
    EXPECT_EQ(mixed[3], 255);

    // A half-transparent pixel alone comes back with its own colour.
    canvas.Reset(2, 2);
    canvas.DrawRegion(bluePage, {0, 0, 1, 1}, {2, 0, 0, 2, 0, 0}, Color::White());
    canvas.ToStraightRGBA(out);
    // The vector still held the 64 bytes of the 4 by 4 canvas, so this also shows that the call
    // resizes its output, and it guards the indexing below.
    ASSERT_EQ(out.size(), 2u * 2 * 4);
    // Premultiplied, the blue is stored as 255 * 128 / 255 = 128; dividing by the alpha again
    // restores 255.
    EXPECT_EQ(out[3 * 4 + 2], 255);   // straight blue at full strength ...
    EXPECT_EQ(out[3 * 4 + 3], 128);   // ... with its own alpha
}

TEST(SoftwareCanvas, SamplesNeverLeaveTheirRegionAndDegenerateMapsDrawNothing) {
    // A 3x1 page: red | green | blue. Drawing only the middle texel, stretched wide, must
    // stay green even at the edges where bilinear taps would reach the neighbours.
    const std::vector<uint8_t> strip{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    const auto page = PremultipliedPage::FromRGBA(3, 1, strip);
    SoftwareCanvas canvas;
    canvas.Reset(10, 2);
    // At the first pixel's centre the sample sits at 1 + 0.5 / 10 = 1.05 texels. An unclamped
    // bilinear tap would take 45 percent from the red texel, whose centre is at 0.5.
    canvas.DrawRegion(page, {1, 0, 1, 1}, {10, 0, 0, 2, 0, 0}, Color::White());
    // This and the next call come after the green, so that any pixel they wrote would show up in
    // the check.
    canvas.DrawRegion(page, {0, 0, 3, 1}, {0, 0, 0, 0, 5, 1}, Color::White());          // zero area
    // Coordinates of this size do not fit an int, so they must be bounded before any conversion to
    // pixel indices.
    canvas.DrawRegion(page, {0, 0, 3, 1}, {1e30f, 0, 0, 1e30f, -1e30f, 0}, Color::White());  // wild
    // Opaque green in the packed pixel format, with alpha in the top byte. The value has to match
    // exactly, so even a trace of red or blue fails.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(canvas.pixels()[x], 0xFF00FF00u) << x;
}

TEST(SoftwareCanvas, TheSimdAndPortableLoopsGiveTheSamePixels) {
    // A soft-edged, half-transparent gradient drawn turned, scaled, mirrored and tinted over itself.
    std::vector<uint8_t> rgba(16 * 16 * 4);
    // The casts wrap modulo 256, so blue and alpha jump about between neighbouring texels while
    // red and green run as ramps.
    for (int i = 0; i < 16 * 16; ++i)
        rgba[4 * i] = static_cast<uint8_t>(i), rgba[4 * i + 1] = static_cast<uint8_t>(255 - i),
        rgba[4 * i + 2] = static_cast<uint8_t>(i * 7), rgba[4 * i + 3] = static_cast<uint8_t>((i * 13) % 256);
    const auto page = PremultipliedPage::FromRGBA(16, 16, rgba);
    auto draw = [&](bool simd) {
        // The switch is static and so affects each canvas in the process; the lambda turns it back
        // on before returning to keep later tests unaffected.
        SoftwareCanvas::setSimd(simd);
        SoftwareCanvas canvas;
        canvas.Reset(64, 64);
        canvas.DrawRegion(page, {0, 0, 16, 16}, Affine2D::TRS({32, 32}, 33, {40, -30}), Color::White());
        canvas.DrawRegion(page, {2, 3, 11, 9}, Affine2D::TRS({20, 40}, -71, {30, 35}), Color(0.8f, 0.4f, 1, 0.7f));
        SoftwareCanvas::setSimd(true);
        return canvas.pixels();
    };
    const auto fast = draw(true), portable = draw(false);
    int drawn = 0;
    for (uint32_t p : fast) drawn += p != 0;
    // Two blank canvases would also be equal, so a minimum of covered pixels is required.
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(fast, portable);
}

TEST(SoftwareCanvas, ATexturePageConvertsOnlyTheRegionsDrawn) {
    HeadlessBackend backend{HeadlessOptions{{8, 8}}};
    constexpr int W = 192, H = 128;
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    // i * 31 alone repeats every 256 bytes and a row is 192 * 4 = 768 bytes, so all rows would be
    // alike. The slowly growing i / 977 makes them differ, so that a mix-up of rows shows.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 31 + i / 977);
    // Clear and opaque texels too (they take their own path), among the partly clear ones.
    for (size_t t = 0; t < rgba.size() / 4; t += 3) rgba[4 * t + 3] = t % 2 ? 255 : 0;
    const TexturePtr texture = Texture::FromRGBA(backend.renderer(), W, H, rgba, "tiles");
    // Asking for the page converts nothing yet, as the count of zero below confirms; regions are
    // converted when a draw needs them.
    const auto lazy = PremultipliedPage::Of(texture);
    ASSERT_TRUE(lazy);
    EXPECT_EQ(lazy->preparedRegions(), 0u);
    EXPECT_EQ(PremultipliedPage::Of(texture), lazy);   // shared while the texture lives
    const auto full = PremultipliedPage::FromRGBA(W, H, rgba);

    // Two regions, each drawn twice: converted once each.
    const PixelRect regions[] = {{3, 5, 40, 30}, {100, 60, 60, 10}};
    auto draw = [&](const PremultipliedPage& page) {
        SoftwareCanvas canvas;
        canvas.Reset(48, 48);
        canvas.DrawRegion(page, regions[0], Affine2D::TRS({24, 24}, 20, {40, 30}), Color::White());
        canvas.DrawRegion(page, regions[1], Affine2D::TRS({20, 30}, -35, {44, 12}), Color(1, 0.5f, 1, 0.8f));
        return canvas.pixels();
    };
    EXPECT_EQ(draw(*lazy), draw(full));
    // The second round must be served from the regions already converted, so the count ends at 2
    // and not 4.
    EXPECT_EQ(draw(*lazy), draw(full));
    EXPECT_EQ(lazy->preparedRegions(), 2u);
}

TEST(SoftwareCanvas, APictureDrawnInBandsOfRowsIsThePictureDrawnWhole) {
    constexpr int W = 64, H = 48;
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37 + i / 211);
    const auto page = PremultipliedPage::FromRGBA(W, H, rgba);
    // One draw call's arguments, kept so that the whole and the banded canvas replay the same
    // list.
    struct Part {
        PixelRect region;
        Affine2D m;
        Color tint;
    };
    const Part parts[] = {{{0, 0, 40, 30}, Affine2D::TRS({30, 40}, 25, {50, 40}), Color::White()},
                          {{20, 10, 30, 30}, Affine2D::TRS({40, 30}, -70, {36, 60}), Color(1, 0.6f, 0.8f, 0.7f)},
                          {{5, 20, 50, 20}, Affine2D::TRS({20, 60}, 180, {70, 20}), Color::White()}};
    SoftwareCanvas whole;
    whole.Reset(72, 90);
    for (const Part& p : parts) whole.DrawRegion(page, p.region, p.m, p.tint);
    SoftwareCanvas banded;
    // Unlike Reset above, Resize is paired with ClearRows for each band, so a band has to be
    // cleared before it is drawn.
    banded.Resize(72, 90);
    // Half-open row ranges that cover 0 to 90 without gap or overlap, including a band of a single
    // row (17).
    for (const auto& [begin, end] : {std::pair{0, 17}, std::pair{17, 18}, std::pair{18, 61}, std::pair{61, 90}}) {
        banded.ClearRows(begin, end);
        // Each band draws all parts in the same order, since blending depends on what already lies
        // underneath.
        for (const Part& p : parts) banded.DrawRegion(page, p.region, p.m, p.tint, begin, end);
    }
    int drawn = 0;
    for (uint32_t px : whole.pixels()) drawn += px != 0;
    EXPECT_GT(drawn, 2000);
    EXPECT_EQ(banded.pixels(), whole.pixels());
    // The row-wise call writes through a raw pointer and cannot grow the buffer, so it is sized in
    // advance: 72 * 90 * 4 = 25920 bytes.
    std::vector<uint8_t> all, rows(whole.pixels().size() * 4);
    whole.ToStraightRGBA(all);
    // Both calls get the start of the whole buffer; the rows land at their absolute position. The
    // split at 40 falls inside a drawing band on purpose of independence: it need not match the
    // bands.
    banded.ToStraightRGBARows(rows.data(), 0, 40);
    banded.ToStraightRGBARows(rows.data(), 40, 90);
    EXPECT_EQ(rows, all);
}

TEST(SoftwareCanvas, ATexturePageConvertsEveryChannelValueAtEveryAlphaExactly) {
    HeadlessBackend backend{HeadlessOptions{{8, 8}}};
    // Texel (x, y): red x, green 255 - x, blue x * 7, alpha y; a width that leaves a tail.
    constexpr int W = 259, H = 256;
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            uint8_t* t = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            t[0] = static_cast<uint8_t>(x), t[1] = static_cast<uint8_t>(255 - x), t[2] = static_cast<uint8_t>(x * 7), t[3] = static_cast<uint8_t>(y);
        }
    const auto full = PremultipliedPage::FromRGBA(W, H, rgba);
    for (const bool simd : {true, false}) {
        SoftwareCanvas::setSimd(simd);
        // A new texture in each round, because a page is shared while its texture lives; reusing
        // it could return texels converted under the other setting.
        const TexturePtr texture = Texture::FromRGBA(backend.renderer(), W, H, rgba, "ramp");
        const auto page = PremultipliedPage::Of(texture);
        const PixelRect all{0, 0, W, H};
        const PremultipliedPage::Texels got = page->Prepare(all), want = full.Prepare(all);
        // Mismatches are counted so that a fault gives one message instead of up to 259 * 256 =
        // 66304.
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                wrong += got.data[y * got.stride + x] != want.data[y * want.stride + x];
        EXPECT_EQ(wrong, 0) << (simd ? "simd" : "portable");
    }
    SoftwareCanvas::setSimd(true);
}

TEST(SoftwareCanvas, ThreadsPreparingOnePageAtOnceGetTheSameTexels) {
    HeadlessBackend backend{HeadlessOptions{{8, 8}}};
    constexpr int W = 256, H = 96;
    std::vector<uint8_t> rgba(static_cast<size_t>(W) * H * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 13 + i / 301);
    const TexturePtr texture = Texture::FromRGBA(backend.renderer(), W, H, rgba, "shared");
    const auto page = PremultipliedPage::Of(texture);
    const auto full = PremultipliedPage::FromRGBA(W, H, rgba);
    // Overlapping and repeated regions, one clipped by the page edge; every thread asks for all.
    const std::vector<PixelRect> regions{{0, 0, 64, 40}, {32, 20, 64, 40}, {200, 50, 100, 60},
                                         {0, 0, 64, 40}, {100, 10, 1, 1},   {10, 60, 180, 36}};
    constexpr size_t CALLS = 48;
    // One counter per call, so that no two threads write the same element; the expectations run
    // later on the test thread.
    std::vector<int> wrong(CALLS, 0);
    ParallelFor(CALLS, [&](size_t call) {
        for (size_t k = 0; k < regions.size(); ++k) {
            // Each call starts at a different region, so that threads ask for different and equal
            // regions at the same time. Clipping turns {200, 50, 100, 60} into {200, 50, 56, 46}.
            const PixelRect r = regions[(call + k) % regions.size()].Intersect({0, 0, W, H});
            const PremultipliedPage::Texels got = page->Prepare(r), want = full.Prepare(r);
            // x and y are page coordinates, while data begins at (x0, y0), so both offsets must be
            // subtracted before indexing.
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    wrong[call] += got.data[(y - got.y0) * got.stride + (x - got.x0)] !=
                                   want.data[(y - want.y0) * want.stride + (x - want.x0)];
        }
    }, 8);
    for (size_t call = 0; call < CALLS; ++call) EXPECT_EQ(wrong[call], 0) << call;
    // Six entries with one repeated make five; overlapping but unequal regions count separately.
    EXPECT_EQ(page->preparedRegions(), 5u);   // the repeated one converted once
}

// The component in a running frame loop: drawn through its camera during eventRender.
TEST(SkeletonRendererComponent, DrawsThroughItsCameraEveryFrameAndAnimates) {
    Time::Reset();
    // The scene manager is global, so scenes and registrations left by other tests are removed
    // before this one registers its own.
    SceneManager::UnloadAll();
    SceneManager::ClearRegistry();
    SceneManager::Register("Main", 0, [](Scene&) {});
    SceneManager::LoadScene("Main");
    auto owned = std::make_unique<HeadlessBackend>(HeadlessOptions{{SIZE, SIZE}});
    // Taken before the pointer is moved into the application; the reference is good as long as the
    // application lives, hence the inner block.
    HeadlessBackend& backend = *owned;
    {
        Application app(std::move(owned));
        backend.renderer().setClearColor(BACKDROP);
        AtlasPtr atlas = SkeletonTest::RigAtlas(backend.renderer());
        auto data = SkeletonData::Parse(SkeletonTest::RigJson(), "test_rig", atlas.get());
        ASSERT_TRUE(data);
        Camera camera({0, 60}, 60, {0, 0, SIZE, SIZE});
        // LoadScene takes effect in a step, so the active scene can be used from here on.
        app.Step();   // loads the scene
        GameObject& object = SceneManager::ActiveScene()->CreateRoot("Character");
        auto& rig = object.AddComponent<SkeletonRenderer>(data);
        rig.setCamera(&camera);
        // Without a limit each pose change reaches the picture in the same frame, so the samples
        // below match the current bones.
        rig.drawer().setMaxCacheRate(0);
        ASSERT_TRUE(rig.state()->SetAnimation(0, "wave", false));
        app.Step();
        const Vec2 hand = camera.WorldToScreen(rig.skeleton()->FindBone("arm_r")->world().Apply({10, 0}));
        const Image first = *backend.ReadPixels();
        EXPECT_TRUE(Near(first.At(static_cast<int>(hand.x), static_cast<int>(hand.y)), SkeletonTest::RegionColor("arm")));
        for (int i = 0; i < 15; ++i) app.Step();   // a quarter second: the arm is raised
        const Vec2 raised = camera.WorldToScreen(rig.skeleton()->FindBone("arm_r")->world().Apply({10, 0}));
        // Screen y grows downwards, so a raised hand has the smaller y.
        EXPECT_LT(raised.y, hand.y - 10);
        const Image later = *backend.ReadPixels();
        EXPECT_TRUE(Near(later.At(static_cast<int>(raised.x), static_cast<int>(raised.y)), SkeletonTest::RegionColor("arm")));
        // The hand's old place shows the backdrop again, so frames replace each other and do not
        // pile up.
        EXPECT_TRUE(Near(later.At(static_cast<int>(hand.x), static_cast<int>(hand.y)), BACKDROP));

        object.SetActive(false);   // disabled: no longer drawn
        app.Step();
        const Image gone = *backend.ReadPixels();
        EXPECT_TRUE(Near(gone.At(static_cast<int>(raised.x), static_cast<int>(raised.y)), BACKDROP));
        // The component holds a pointer to the local camera, so the scene has to go before the
        // block ends and the camera with it.
        SceneManager::UnloadAll();
    }
}

}  // namespace
}  // namespace Engine
