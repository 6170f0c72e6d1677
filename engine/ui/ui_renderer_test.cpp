/*
 * Runs the UI render pass over small trees and judges it by pixels read back from the frame, by
 * the drawn and culled counts of the last pass, and by a log of calls. Tests place elements
 * through the fixture, call Frames() to run the pass, then look; a later change to the tree shows
 * only after another Frames(). Probe graphics take the place of images where the order of prepare,
 * job and draw matters. The final test needs no app and inspects raw sprite bytes.
 */
#include "engine/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

// Channels are 0 or 1, so pixels read back as exactly 0 or 255 and can be compared without
// tolerance. Full alpha also lets BLUE act as an opaque cover.
constexpr Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 1};

class UIRendererTest : public UITest {
protected:
    // At() relies on this size: its divisor of 2 and its 960 must change along with it.
    void SetUp() override { Start(true, {540, 960}); }
    Renderer& renderer() { return static_cast<RenderBackend&>(app->backend()).renderer(); }
    // The pixel of the last frame at a canvas point (canvas 1080 x 1920 on 540 x 960 pixels).
    Engine::Image::Pixel At(Vec2 c) {
        auto image = static_cast<RenderBackend&>(app->backend()).ReadPixels();
        EXPECT_TRUE(image.has_value());
        // Canvas y grows upwards while image rows run down, hence the flip: canvas (540, 1918)
        // reads column 270, row 1. A y of 0 would give row 960, one past the last, so sample above
        // the bottom edge.
        return image ? image->At(static_cast<int>(c.x / 2), static_cast<int>(960 - c.y / 2)) : Engine::Image::Pixel{};
    }
    // `centre` is measured from the parent's lower left corner: (50, 50) inside a 400 x 400 parent
    // centred at (540, 960) lands on canvas (390, 810).
    Image& Solid(const std::string& name, Vec2 centre, Vec2 size, Color c, GameObject* parent = nullptr) {
        Image& img = Panel(name, centre, size, parent);
        img.setColor(c);
        return img;
    }
};

// A graphic that records its preparation, its job and its draw in one shared log.
class Probe : public Graphic {
public:
    struct Log {
        // Jobs may append from several worker threads at once, so Add() takes the lock. Tests read
        // `lines` directly, after Frames() has returned and the jobs are over.
        std::mutex lock;
        std::vector<std::string> lines;
        void Add(std::string line) {
            std::lock_guard guard(lock);
            lines.push_back(std::move(line));
        }
    };
    // Must be set before the first frame, since the calls below use it unchecked, and the log must
    // outlive the frames that draw the probe.
    Log* log = nullptr;
    std::string name;
    // Empty until the matching call happens, which is how a test tells that a culled probe was
    // left alone.
    std::optional<Affine2D> preparedWith, drawnWith;
    float preparedAlpha = -1, drawnAlpha = -1;

    std::function<void()> PrepareDraw(const UIDrawContext& c) override {
        preparedWith = c.toPixels;
        preparedAlpha = c.alpha;
        log->Add("prepare " + name);
        // Runs after the whole walk, so the probe must still exist then; it captures `this`, not
        // the context, which is a local of the walk.
        return [this] { log->Add("job " + name); };
    }
    void Draw(const UIDrawContext& c) override {
        drawnWith = c.toPixels;
        drawnAlpha = c.alpha;
        log->Add("draw " + name);
    }
};

// False when either side is empty. Exact comparison is right here because the pass records the
// matrix once and hands the same values to the draw.
bool SameMatrix(const std::optional<Affine2D>& a, const std::optional<Affine2D>& b) {
    return a && b && a->a == b->a && a->b == b->b && a->c == b->c && a->d == b->d && a->tx == b->tx && a->ty == b->ty;
}

TEST_F(UIRendererTest, EveryJobOfTheFrameEndsBeforeTheFirstDrawAndDrawsKeepTreeOrder) {
    Probe::Log log;
    GameObject& view = Solid("View", {540, 960}, {400, 400}, BLUE).gameObject();
    view.AddComponent<RectMask>();
    view.AddComponent<CanvasGroup>().setAlpha(0.5f);
    std::vector<Probe*> probes;
    // Centres are within the 400 x 400 view, except the last: (900, 900) lies wholly outside its
    // mask.
    const std::pair<const char*, Vec2> places[] = {{"a", {100, 100}}, {"b", {300, 300}}, {"c", {200, 150}}, {"hidden", {900, 900}}};
    for (const auto& [name, centre] : places) {
        Probe& p = Box(name, centre, {50, 50}, &view).gameObject().AddComponent<Probe>();
        p.log = &log;
        p.name = name;
        probes.push_back(&p);
    }
    Frames();

    // Three visible probes times three calls. It has to stop the test on failure, because the
    // slices below index up to nine lines.
    ASSERT_EQ(log.lines.size(), 9u) << ::testing::PrintToString(log.lines);
    const std::vector<std::string> prepares(log.lines.begin(), log.lines.begin() + 3);
    const std::vector<std::string> draws(log.lines.begin() + 6, log.lines.end());
    EXPECT_EQ(prepares, (std::vector<std::string>{"prepare a", "prepare b", "prepare c"}));
    // Workers may finish in any order, so only the "job " prefix is checked, not which probe each
    // line names.
    for (size_t i = 3; i < 6; ++i) EXPECT_EQ(log.lines[i].rfind("job ", 0), 0u) << log.lines[i];
    EXPECT_EQ(draws, (std::vector<std::string>{"draw a", "draw b", "draw c"}));
    for (Probe* p : std::span(probes).first(3)) {
        EXPECT_TRUE(SameMatrix(p->preparedWith, p->drawnWith)) << p->name;
        EXPECT_FLOAT_EQ(p->preparedAlpha, 0.5f);
        EXPECT_FLOAT_EQ(p->drawnAlpha, 0.5f);
    }
    EXPECT_FALSE(probes[3]->preparedWith) << "a culled graphic has nothing to prepare";
    EXPECT_FALSE(probes[3]->drawnWith);
    EXPECT_EQ(UIRenderer::lastStats().drawn, 4);   // the view and three probes
    EXPECT_EQ(UIRenderer::lastStats().culled, 1);
}

TEST_F(UIRendererTest, LaterSiblingsAndChildrenDrawOnTop) {
    Image& back = Solid("Back", {540, 960}, {400, 400}, RED);
    Solid("Front", {640, 960}, {200, 200}, BLUE);
    Solid("Child", {50, 50}, {60, 60}, WHITE, &back.gameObject());   // canvas (390, 810)
    Frames();
    EXPECT_EQ(At({400, 1100}), (Engine::Image::Pixel{255, 0, 0}));
    EXPECT_EQ(At({640, 960}), (Engine::Image::Pixel{0, 0, 255}));
    EXPECT_EQ(At({390, 810}), (Engine::Image::Pixel{255, 255, 255}));
    // Back now comes after Front, so the point they share turns from blue to red.
    back.gameObject().SetAsLastSibling();
    Frames();
    EXPECT_EQ(At({640, 960}), (Engine::Image::Pixel{255, 0, 0}));
}

TEST_F(UIRendererTest, GroupAlphaMultipliesDownTheTree) {
    Image& panel = Solid("Panel", {540, 960}, {400, 400}, WHITE);
    panel.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    Solid("Inner", {200, 200}, {100, 100}, {1, 1, 1, 0.5f}, &panel.gameObject());
    Frames();
    // White at 0.5 over the black clear colour gives about 128; this point is on the panel but
    // outside the inner image.
    EXPECT_NEAR(At({400, 1100}).r, 128, 2);
    // The inner image is drawn at 0.25 over the panel's 0.5 grey.
    EXPECT_NEAR(At({540, 960}).r, 128 + 0.25 * 127, 3);
    panel.gameObject().GetComponent<CanvasGroup>()->setAlpha(0);
    Frames();
    EXPECT_EQ(At({540, 960}), (Engine::Image::Pixel{0, 0, 0}));
}

TEST_F(UIRendererTest, MasksClipTheirChildrenAndSkipWhatIsOutOfView) {
    Image& view = Solid("View", {540, 960}, {200, 200}, BLUE);
    view.gameObject().AddComponent<RectMask>();
    Solid("Wide", {100, 100}, {600, 100}, RED, &view.gameObject());
    Solid("Far", {1000, 100}, {50, 50}, WHITE, &view.gameObject());
    Frames();
    // The view spans 440 to 640 in x, while Wide would reach from 240 to 840. So x = 700 is on
    // Wide but past the mask, and a partly clipped graphic still counts as drawn.
    EXPECT_EQ(At({540, 960}), (Engine::Image::Pixel{255, 0, 0}));   // inside the mask
    EXPECT_EQ(At({700, 960}), (Engine::Image::Pixel{0, 0, 0}));     // the child's part outside
    EXPECT_EQ(UIRenderer::lastStats().culled, 1);
    EXPECT_EQ(UIRenderer::lastStats().drawn, 2);
}

TEST_F(UIRendererTest, WhatAFullScreenOpaqueCoverHidesIsNotDrawn) {
    Solid("Under", {540, 960}, {400, 400}, RED);
    // Holder is created first, as an argument, so the tree order is Under, Holder, UnderChild,
    // Cover, Above. Cover is number 3, and the three numbered below it are culled.
    Solid("UnderChild", {0, 0}, {100, 100}, BLUE, &Solid("Holder", {540, 960}, {10, 10}, WHITE).gameObject());
    Image& cover = Solid("Cover", {540, 960}, {1080, 1920}, BLUE);
    Solid("Above", {540, 960}, {200, 200}, WHITE);
    Frames();
    EXPECT_EQ(At({400, 1100}), (Engine::Image::Pixel{0, 0, 255}));
    EXPECT_EQ(At({540, 960}), (Engine::Image::Pixel{255, 255, 255}));
    EXPECT_EQ(UIRenderer::lastStats().drawn, 2);    // the cover and what is above it
    EXPECT_EQ(UIRenderer::lastStats().culled, 3);

    // Whatever lets anything under it show draws everything: see-through, smaller than the
    // frame, rotated, inside a mask.
    struct Case {
        const char* what;
        std::function<void(Image&)> change, undo;
    };
    const Case cases[] = {
        {"see-through", [](Image& i) { i.setColor({0, 0, 1, 0.99f}); }, [](Image& i) { i.setColor(BLUE); }},
        {"smaller", [](Image& i) { i.rectTransform()->setSizeDelta({1080, 1900}); },
         [](Image& i) { i.rectTransform()->setSizeDelta({1080, 1920}); }},
        {"rotated", [](Image& i) { i.gameObject().transform().setLocalEulerAngles({0, 0, 1}); },
         [](Image& i) { i.gameObject().transform().setLocalEulerAngles({0, 0, 0}); }},
        {"in a group at half", [](Image& i) { i.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f); },
         [](Image& i) { i.gameObject().GetComponent<CanvasGroup>()->setAlpha(1); }},
    };
    // The cases share one cover, so each must be undone before the next; the count of 2 afterwards
    // proves that culling came back.
    for (const Case& c : cases) {
        c.change(cover);
        Frames();
        EXPECT_EQ(UIRenderer::lastStats().culled, 0) << c.what;
        EXPECT_EQ(UIRenderer::lastStats().drawn, 5) << c.what;
        c.undo(cover);
        Frames();
        EXPECT_EQ(UIRenderer::lastStats().drawn, 2) << c.what << " undone";
    }
    // A frame after a covered one (which starts without its clear) is cleared where nothing
    // covers it: the strip the smaller cover leaves shows the clear colour, not the last frame.
    cover.rectTransform()->setSizeDelta({1080, 1900});
    Frames();
    // The cover spans y 10 to 1910, so 1918 falls in the uncovered strip at the top.
    EXPECT_EQ(At({540, 1918}), (Engine::Image::Pixel{0, 0, 0}));
    cover.rectTransform()->setSizeDelta({1080, 1920});
    Image& masked = Solid("Masked", {540, 960}, {1080, 1920}, BLUE, &Solid("Mask", {540, 960}, {1080, 1920}, {1, 1, 1, 0.5f}).gameObject());
    masked.gameObject().parent()->AddComponent<RectMask>();
    // With the cover and the mask's own image both see-through, Masked is the only opaque
    // full-frame graphic left. Being inside a mask it must not count as a cover, so nothing is
    // culled.
    cover.setColor({0, 0, 1, 0.5f});
    Frames();
    EXPECT_EQ(UIRenderer::lastStats().culled, 0);
}

TEST_F(UIRendererTest, FilledAndSlicedImagesShowTheirShapes) {
    ProceduralSprites::Shape shape;
    shape.width = shape.height = 64;
    shape.radius = 24;
    Sprite round = ProceduralSprites::RoundedRect(renderer(), shape, "round");
    ASSERT_TRUE(round.border.any());
    Image& sliced = Panel("Sliced", {300, 960}, {400, 200});
    sliced.setSprite(round);
    sliced.setType(Image::Type::Sliced);
    Image& bar = Panel("Bar", {800, 960}, {400, 100});
    bar.setType(Image::Type::Filled);
    bar.setFillMethod(FillMethod::Horizontal);
    bar.setFillAmount(0.5f);
    Frames();
    EXPECT_EQ(At({300, 960}), (Engine::Image::Pixel{255, 255, 255}));
    EXPECT_EQ(At({102, 862}), (Engine::Image::Pixel{0, 0, 0}));   // the rounded-off corner
    EXPECT_EQ(At({110, 960}), (Engine::Image::Pixel{255, 255, 255}));   // the edge beside it
    // The bar spans x 600 to 1000; half filled from the left it ends at 800, so 620 is white and
    // 980 stays clear.
    EXPECT_EQ(At({620, 960}), (Engine::Image::Pixel{255, 255, 255}));
    EXPECT_EQ(At({980, 960}), (Engine::Image::Pixel{0, 0, 0}));
}

TEST_F(UIRendererTest, TextIsRenderedOnceUntilItChanges) {
    RectTransform& rt = Box("Label", {540, 960}, {600, 100});
    auto& text = rt.gameObject().AddComponent<Text>();
    text.setColor(WHITE);
    text.setFontSize(60);
    text.setText("Hello");
    Frames(3);
    EXPECT_EQ(text.renderCount(), 1);
    text.setAlpha(0.5f);   // alpha is applied when drawing
    // A move changes neither the rect size nor the canvas scale, so the kept texture still fits.
    rt.setAnchoredPosition({560, 960});
    Frames(2);
    EXPECT_EQ(text.renderCount(), 1);
    text.setText("Hello!");
    Frames();
    EXPECT_EQ(text.renderCount(), 2);
}

TEST(ProceduralSpritesTest, RoundedRectHasAnOpaqueCentreClearCornersAndItsBorder) {
    ProceduralSprites::Shape s;
    s.width = 40;
    s.height = 20;
    s.radius = 8;
    s.fill = {1, 1, 1, 1};
    s.borderWidth = 3;
    s.border = {1, 0, 0, 1};
    const auto px = ProceduralSprites::RoundedRectPixels(s);
    // Four bytes per pixel, red first and alpha last, rows from the top. The 40 repeats s.width:
    // (20, 10) starts at byte (10 * 40 + 20) * 4 = 1680.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 40 + x) * 4]; };
    EXPECT_EQ(at(20, 10)[3], 255);   // centre: opaque fill
    EXPECT_EQ(at(20, 10)[1], 255);
    EXPECT_EQ(at(0, 0)[3], 0);       // corner: clear
    EXPECT_EQ(at(20, 1)[0], 255);    // top edge: border colour
    // Green tells border from fill here, as red is 255 in both.
    EXPECT_EQ(at(20, 1)[1], 0);
    const auto grad = ProceduralSprites::GradientPixels(2, 3, {1, 0, 0, 1}, {0, 0, 1, 1});
    EXPECT_EQ(grad[0], 255);                    // top row red
    EXPECT_EQ(grad[(2 * 2 + 0) * 4 + 2], 255);  // bottom row blue
}

}  // namespace
}  // namespace Engine::UI
