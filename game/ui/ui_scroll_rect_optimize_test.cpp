/*
 * Checks which items of a 20-row list stay active at the top, part-way down and at the bottom, and
 * tests the visibility rule on single rects. The set-up chains the two components: the layout is
 * measured and frozen, and its completion callback starts the culling. Expected ranges follow from
 * the view's vertical span and the 100-unit rows.
 */
#include "game/ui/ui_scroll_rect_optimize.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask.h"
#include "game/ui/ui_kit_test_support.h"
#include "game/ui/ui_layout_controller.h"

namespace Game {
namespace {

using Engine::UI::UINode;

// A 600 x 800 list view centred on the canvas (y 560 .. 1360) over a column of 20 items,
// 500 x 100 each, placed by a vertical layout group that is frozen once it has run.
class ScrollCullTest : public Testing::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        UINode view = UINode::Create(*canvasObject, "View").Size(600, 800).Pos(0, 0);
        view.go().SetAsFirstSibling();
        view.AddImage();
        view.AddMask();
        scroll = &view.Add<Engine::UI::ScrollRect>();
        scroll->setMovementType(Engine::UI::ScrollRect::MovementType::Clamped);
        // Anchored and pivoted at the top edge, the content grows downwards from there, and a
        // positive y offset scrolls it up.
        UINode content = view.Child("Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 0);
        auto& column = content.Add<Engine::UI::VerticalLayoutGroup>();
        column.setChildAlignment(Engine::UI::TextAnchor::UpperCenter);
        column.setChildForceExpand(false, false);
        // The fitter makes the content 20 x 100 = 2000 high, which the scroll range depends on.
        content.Add<Engine::UI::ContentSizeFitter>().setVerticalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 20; ++i) content.Child("Item" + std::to_string(i)).Size(500, 100).AddImage();
        scroll->setContent(&content.rect());
        layout = &content.Add<UILayoutController>();
        cull = &view.Add<UIScrollRectOptimize>();
        cull->setScrollRect(scroll);
        cull->setTargetParent(&content.rect());
        // Automatic start is off because the freeze callback below calls Init, so culling cannot
        // begin before the layout is frozen.
        cull->setInitAutomatically(false);
        contentRect = &content.rect();
        // The layout is measured and frozen first, then the items are culled.
        layout->SetEnabledAfterOneFrame(false, [this] { cull->Init(); });
        Frames();
    }
    std::vector<int> Active() const {
        std::vector<int> out;
        for (size_t i = 0; i < contentRect->gameObject().childCount(); ++i)
            if (contentRect->gameObject().child(i).activeSelf()) out.push_back(static_cast<int>(i));
        return out;
    }
    static std::vector<int> Range(int from, int to) {
        std::vector<int> out;
        for (int i = from; i <= to; ++i) out.push_back(i);
        return out;
    }

    Engine::UI::ScrollRect* scroll = nullptr;
    UILayoutController* layout = nullptr;
    UIScrollRectOptimize* cull = nullptr;
    Engine::UI::RectTransform* contentRect = nullptr;
};

TEST_F(ScrollCullTest, OnlyTheItemsInTheViewStayActiveAndKeepTheirPlaces) {
    ASSERT_TRUE(cull->isInitialized());
    EXPECT_EQ(cull->children().size(), 20u);
    // Item 7 ends exactly on the view's lower edge but its upper corners are inside; item 8's
    // upper corners lie on that edge, which is not inside.
    EXPECT_EQ(Active(), Range(0, 7));
    EXPECT_FLOAT_EQ(contentRect->rect().height, 2000) << "the frozen layout keeps the list's size";
    auto* item3 = contentRect->gameObject().child(3).GetComponent<Engine::UI::RectTransform>();
    // Item 3 has three rows above it, so it spans 960 to 1060; the rect's y is its lower edge.
    EXPECT_FLOAT_EQ(item3->WorldRect().y, 1360 - 400);
}

TEST_F(ScrollCullTest, ScrollingBringsItemsInAndTakesOthersOut) {
    // The top of item i is now at 1610 - 100 x i. Item 2 spans 1310 to 1410, so its lower corners
    // are inside; item 10 spans 510 to 610, so its upper corners are. Items 1 and 11 lie wholly
    // outside.
    contentRect->setAnchoredPosition({0, 250});   // 2.5 items up
    Frames();                                      // the scroll view reports the move
    EXPECT_EQ(Active(), Range(2, 10));
    // The list is now 2000 - 800 = 1200 up. Item 11 ends exactly on the upper edge at 1360 and
    // counts as hidden, while item 12 reaches down to 1260.
    scroll->setVerticalNormalizedPosition(0);      // the bottom of the list
    Frames();
    EXPECT_EQ(Active(), Range(12, 19));
    auto* item15 = contentRect->gameObject().child(15).GetComponent<Engine::UI::RectTransform>();
    EXPECT_FLOAT_EQ(item15->WorldRect().y, 1360 + 1200 - 1600) << "items keep their places";
}

TEST_F(ScrollCullTest, EnablingRunsThePassAgain) {
    cull->setEnabled(false);
    // Waking all the items by hand while the component is off gives the next pass something to
    // undo; nothing scrolls here, so the enabling alone must run it.
    for (size_t i = 0; i < 20; ++i) contentRect->gameObject().child(i).SetActive(true);
    cull->setEnabled(true);
    EXPECT_EQ(Active(), Range(0, 7));
}

TEST_F(ScrollCullTest, VisibleMeansACornerStrictlyInsideTheView) {
    struct Case {
        const char* what;
        Engine::Vec2 centre, size;
        bool visible;
    };
    // The view spans 240 to 840 across and 560 to 1360 up. The second probe's upper right corner
    // is at (241, 561), one unit inside; the third's is at (240, 560), on the edge. The covering
    // probe spans 140 to 940 and 460 to 1460, so its four corners are outside.
    const Case cases[] = {
        {"inside", {540, 960}, {100, 100}, true},
        {"one corner just inside", {240 - 49, 560 - 49}, {100, 100}, true},
        {"corner on the edge", {240 - 50, 560 - 50}, {100, 100}, false},
        {"covers the whole view", {540, 960}, {800, 1000}, false},
        {"beside the view", {100, 960}, {100, 100}, false},
    };
    for (const Case& c : cases) {
        Engine::UI::RectTransform& probe = Box(c.what, c.centre, c.size);
        EXPECT_EQ(cull->IsVisible(probe), c.visible) << c.what;
    }
}

}  // namespace
}  // namespace Game
