/*
 * Builds small trees of rects under a layout group, lets the layout run, and compares where the
 * children end up with positions worked out by hand. A test sets up the group and its children
 * first, then calls Frames(), because setters and new children take effect in a rebuild and not at
 * once; the last test forces that rebuild instead. Results are read back as world rects and turned
 * into offsets from the group's top-left corner, so the expected numbers do not depend on where
 * the group stands. The rebuild counter is shared static state, so it is compared with a value
 * taken earlier in the same test.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_test_support.h"

namespace Engine::UI {
namespace {

using Testing::UITest;

// Field order matters, since the tests fill it by position: left, top, width, height.
struct Placed {
    float left, top, width, height;   // from the group's top-left corner, y down
};

class LayoutTest : public UITest {
protected:
    RectTransform& Group(Vec2 size) { return Box("Group", {540, 960}, size); }
    // The starting position {0, 0} is a placeholder that the group overwrites. The size counts
    // where the group leaves child sizes alone; with child control on, or in a grid, the group
    // replaces it.
    RectTransform& Child(RectTransform& group, const std::string& name, Vec2 size) {
        return Box(name, {0, 0}, size, &group.gameObject());
    }
    static Placed Place(const RectTransform& child, const RectTransform& group) {
        const Engine::Rect g = group.WorldRect(), c = child.WorldRect();
        // World rects have y pointing up, so the top offset is the group's top edge minus the
        // child's. With a group from y 0 to 500 and a child whose top edge is at 470, top is 30.
        return {c.x - g.x, (g.y + g.height) - (c.y + c.height), c.width, c.height};
    }
    static void ExpectPlaced(const RectTransform& child, const RectTransform& group, Placed want) {
        const Placed p = Place(child, group);
        const std::string& n = child.gameObject().name();
        // The tolerance absorbs the float rounding of the trip through world coordinates. The
        // child's name is added to the message because one test checks several children.
        EXPECT_NEAR(p.left, want.left, 1e-3f) << n;
        EXPECT_NEAR(p.top, want.top, 1e-3f) << n;
        EXPECT_NEAR(p.width, want.width, 1e-3f) << n;
        EXPECT_NEAR(p.height, want.height, 1e-3f) << n;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    RectTransform& group = Group({400, 500});
    auto& v = group.gameObject().AddComponent<VerticalLayoutGroup>();
    v.setPadding(Padding{10, 20, 30, 40});
    v.setSpacing(5);
    // Force expand is on by default and would make each child count as flexible, spreading the
    // children over the spare room. Off, they stay packed, so the offsets follow from padding,
    // sizes and spacing alone.
    v.setChildForceExpand(false, false);
    RectTransform& a = Child(group, "A", {100, 50});
    RectTransform& b = Child(group, "B", {200, 60});
    RectTransform& c = Child(group, "C", {150, 40});
    Frames();
    ExpectPlaced(a, group, {10, 30, 100, 50});
    // B starts at 30 padding + 50 for A + 5 spacing = 85, and C at 85 + 60 + 5 = 150.
    ExpectPlaced(b, group, {10, 85, 200, 60});
    ExpectPlaced(c, group, {10, 150, 150, 40});
    // Top and bottom padding, child heights 50 + 60 + 40, and two gaps of 5. Across the column the
    // widest child counts, not the sum, hence 200 below.
    EXPECT_FLOAT_EQ(v.preferredHeight(), 30 + 40 + 150 + 10);
    EXPECT_FLOAT_EQ(v.preferredWidth(), 10 + 20 + 200);

    // Centred: the block of 230 units sits in the middle of 500; each child centred across.
    v.setChildAlignment(TextAnchor::MiddleCenter);
    Frames();
    // The 230 units include the padding, so half of the spare 270 is added after the top padding:
    // 30 + 135 = 165.
    const float top = 30 + (500 - 230) * 0.5f;
    ExpectPlaced(a, group, {10 + (370 - 100) * 0.5f, top, 100, 50});
    // C lies 120 below A's top: 50 + 5 + 60 + 5. Across, the room is 400 less 30 of padding, 370,
    // and the child's own width is centred in it.
    ExpectPlaced(c, group, {10 + (370 - 150) * 0.5f, top + 120, 150, 40});
}

TEST_F(LayoutTest, HorizontalGroupGivesFlexibleChildrenTheRestOfTheRow) {
    RectTransform& group = Group({600, 100});
    auto& h = group.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.setSpacing(10);
    h.setChildControlSize(true, true);
    // Width expansion is off so that A and C stay at their preferred 100 and the rest goes to B.
    // Height expansion is on, which together with height control stretches the children from 10 to
    // the row's full 100.
    h.setChildForceExpand(false, true);
    std::vector<RectTransform*> kids;
    for (const char* n : {"A", "B", "C"}) {
        RectTransform& k = Child(group, n, {10, 10});
        auto& e = k.gameObject().AddComponent<LayoutElement>();
        e.setPreferredWidth(100);
        kids.push_back(&k);
    }
    kids[1]->gameObject().GetComponent<LayoutElement>()->setFlexibleWidth(1);
    Frames();
    ExpectPlaced(*kids[0], group, {0, 0, 100, 100});
    // B takes its preferred 100 plus all the spare width: 600 - 300 - 20 = 280, so 380 in total.
    // It ends at 490, and C follows after the gap at 500.
    ExpectPlaced(*kids[1], group, {110, 0, 600 - 100 - 100 - 20, 100});
    ExpectPlaced(*kids[2], group, {600 - 100, 0, 100, 100});
}

TEST_F(LayoutTest, InactiveAndIgnoringChildrenAreLeftOut) {
    RectTransform& group = Group({400, 500});
    auto& v = group.gameObject().AddComponent<VerticalLayoutGroup>();
    v.setChildForceExpand(false, false);
    RectTransform& a = Child(group, "A", {100, 50});
    RectTransform& hidden = Child(group, "Hidden", {100, 70});
    RectTransform& loose = Child(group, "Loose", {100, 70});
    loose.gameObject().AddComponent<LayoutElement>().setIgnoreLayout(true);
    // An unusual position, so that the check below would notice if the group moved this child.
    loose.setAnchoredPosition({333, 444});
    RectTransform& b = Child(group, "B", {100, 50});
    hidden.gameObject().SetActive(false);
    Frames();
    ExpectPlaced(a, group, {0, 0, 100, 50});
    // B directly follows A at 50: neither the hidden child's 70 units nor the loose one's leave a
    // gap.
    ExpectPlaced(b, group, {0, 50, 100, 50});
    EXPECT_EQ(loose.anchoredPosition(), (Vec2{333, 444}));
    // Activating the child re-flows the column in the next frame.
    hidden.gameObject().SetActive(true);
    Frames();
    // The activated child returns to its sibling place between A and B, which pushes B down by 70
    // to 120. The loose child, also ahead of B, still takes no room.
    ExpectPlaced(hidden, group, {0, 50, 100, 70});
    ExpectPlaced(b, group, {0, 120, 100, 50});
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::StartAxis axis;
    int index;        // which child to check
    Placed expected;
};

// With cells of 100 and gaps of 10, neighbours are 110 apart, starting at padding 5. Index 4 in
// three columns is column 1, row 1, so (115, 115); index 6 is column 0, row 2, so (5, 225). From
// the upper right, index 0 takes the third column, 5 + 220 = 225. Going down three rows first,
// index 3 opens the second column at (115, 5).
TEST_F(LayoutTest, GridPlacesCellsByConstraintCornerAndAxis) {
    using G = GridLayoutGroup;
    // Cells 100 x 100, spacing 10, padding 5, in a 340 x 600 grid rect (3 columns fit).
    const GridCase cases[] = {
        {"fixed columns, 5th cell", G::Constraint::FixedColumnCount, 7, G::Corner::UpperLeft, G::StartAxis::Horizontal, 4, {115, 115, 100, 100}},
        {"fixed columns, 7th cell", G::Constraint::FixedColumnCount, 7, G::Corner::UpperLeft, G::StartAxis::Horizontal, 6, {5, 225, 100, 100}},
        {"flexible, as many columns as fit", G::Constraint::Flexible, 7, G::Corner::UpperLeft, G::StartAxis::Horizontal, 3, {5, 115, 100, 100}},
        {"from the upper right", G::Constraint::FixedColumnCount, 7, G::Corner::UpperRight, G::StartAxis::Horizontal, 0, {225, 5, 100, 100}},
        {"down the columns first", G::Constraint::FixedRowCount, 7, G::Corner::UpperLeft, G::StartAxis::Vertical, 3, {115, 5, 100, 100}},
    };
    for (const GridCase& c : cases) {
        // Each case starts from unloaded scenes and builds its own group, so no cells of an
        // earlier case take part.
        SceneManager::UnloadAll();
        Start(false);
        RectTransform& group = Group({340, 600});
        auto& grid = group.gameObject().AddComponent<GridLayoutGroup>();
        grid.setCellSize({100, 100});
        grid.setSpacing({10, 10});
        grid.setPadding(5);
        grid.setConstraint(c.constraint);
        grid.setConstraintCount(3);
        grid.setStartCorner(c.corner);
        grid.setStartAxis(c.axis);
        std::vector<RectTransform*> kids;
        for (int i = 0; i < c.count; ++i) kids.push_back(&Child(group, "Cell" + std::to_string(i), {10, 10}));
        Frames();
        // Adds the case name to failures reported until the end of this iteration.
        SCOPED_TRACE(c.name);
        ExpectPlaced(*kids[c.index], group, c.expected);
    }
}

TEST_F(LayoutTest, ContentSizeFitterSizesAListToItsGrid) {
    RectTransform& content = MakeRect("Content", {0, 1}, {1, 1}, {0.5f, 1}, {-740, 0});   // 340 wide, top-anchored
    auto& grid = content.gameObject().AddComponent<GridLayoutGroup>();
    grid.setCellSize({100, 100});
    grid.setSpacing({10, 10});
    grid.setPadding(5);
    grid.setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid.setConstraintCount(3);
    content.gameObject().AddComponent<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 7; ++i) Child(content, "Cell" + std::to_string(i), {10, 10});
    Frames();
    // Seven cells in three columns need three rows: 10 padding + 300 + 20 = 330.
    EXPECT_FLOAT_EQ(content.size().y, 10 + 3 * 100 + 2 * 10);
    for (int i = 7; i < 10; ++i) Child(content, "Cell" + std::to_string(i), {10, 10});
    Frames();
    // The tenth cell opens a fourth row, giving 440. Adding children alone must reach the fitter
    // too, since no setter is called here.
    EXPECT_FLOAT_EQ(content.size().y, 10 + 4 * 100 + 3 * 10);
}

TEST_F(LayoutTest, NothingIsRebuiltWhileNothingChanges) {
    RectTransform& group = Group({400, 500});
    auto& v = group.gameObject().AddComponent<VerticalLayoutGroup>();
    v.setChildForceExpand(false, false);
    RectTransform& a = Child(group, "A", {100, 50});
    RectTransform& b = Child(group, "B", {100, 60});
    Frames(2);
    // Taken after the first layout has settled, so that the later checks count just the rebuilds
    // caused by this test's changes.
    const int settled = LayoutRebuilder::rebuildCount();
    Frames(30);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled);
    // Each kind of change rebuilds once.
    b.gameObject().SetAsFirstSibling();
    // More frames than one rebuild needs, so that a layout which keeps marking itself dirty would
    // show up as a higher count.
    Frames(3);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled + 1);
    ExpectPlaced(b, group, {0, 0, 100, 60});
    ExpectPlaced(a, group, {0, 60, 100, 50});
    a.setSizeDelta({100, 80});
    Frames(3);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled + 2);
    v.setSpacing(4);
    Frames(3);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), settled + 3);
    // B is first now and 60 high, so A starts at 60 + 4 = 64, with the height of 80 set above.
    ExpectPlaced(a, group, {0, 64, 100, 80});
}

TEST_F(LayoutTest, ForceRebuildAllLaysOutAtOnce) {
    RectTransform& group = Group({400, 500});
    auto& h = group.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.setChildForceExpand(false, false);
    Child(group, "A", {100, 50});
    RectTransform& b = Child(group, "B", {100, 50});
    LayoutRebuilder::ForceRebuildAll();   // no frame needed
    ExpectPlaced(b, group, {100, 0, 100, 50});
    // The forced rebuild must also clear the queue, or the same work would be done again in the
    // next frame.
    EXPECT_EQ(LayoutRebuilder::pendingCount(), 0u);
}

}  // namespace
}  // namespace Engine::UI
