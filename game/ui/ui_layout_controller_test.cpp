/*
 * Checks that a frozen layout holds its sizes, takes a change once it is thawed, and drops a
 * pending freeze when its object is deactivated. Each test starts from the same fitted row, whose
 * width shows whether the layout has run. Frames are stepped by hand, because the delayed freeze
 * acts at the end of a frame.
 */
#include "game/ui/ui_layout_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "game/ui/ui_kit_test_support.h"

namespace Game {
namespace {

using Engine::UI::UINode;

// A row of three boxes (one hidden) in a fitted horizontal group.
class LayoutFreezeTest : public Testing::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        UINode row = UINode::Create(*canvasObject, "Row").Anchor({0, 0.5f}).Size(0, 100);
        group = &row.Add<Engine::UI::HorizontalLayoutGroup>();
        group->setSpacing(10);
        group->setChildControlSize(true, true);
        group->setChildForceExpand(false, false);
        row.Add<Engine::UI::ContentSizeFitter>().setHorizontalFit(Engine::UI::ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < 3; ++i) {
            UINode box = row.Child("Box" + std::to_string(i));
            elements[i] = &box.Add<Engine::UI::LayoutElement>();
            elements[i]->setPreferredWidth(100);
            elements[i]->setPreferredHeight(100);
        }
        // The hidden box takes no room in the row but must still be collected, so the two counts
        // differ: three elements found, two measured.
        row.go().child(2).SetActive(false);
        rowRect = &row.rect();
        // The controller goes on last because it collects on waking; boxes added after it would be
        // missing from its lists.
        controller = &row.Add<UILayoutController>();
    }
    float RowWidth() const { return rowRect->rect().width; }

    Engine::UI::HorizontalLayoutGroup* group = nullptr;
    Engine::UI::LayoutElement* elements[3] = {};
    Engine::UI::RectTransform* rowRect = nullptr;
    UILayoutController* controller = nullptr;
};

TEST_F(LayoutFreezeTest, CollectsTheLayoutComponentsOfTheWholeTreeInactiveOnesToo) {
    EXPECT_EQ(controller->layoutElements().size(), 3u);
    EXPECT_EQ(controller->layoutGroups().size(), 1u);
    EXPECT_EQ(controller->contentSizeFitters().size(), 1u);
}

TEST_F(LayoutFreezeTest, AFrozenLayoutKeepsItsPlacesUntilSwitchedOnAgain) {
    int completed = 0;
    controller->SetEnabledAfterOneFrame(false, [&] { ++completed; });
    EXPECT_TRUE(group->enabled()) << "nothing happens before the end of the frame";
    Frames();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(group->enabled());
    EXPECT_FALSE(elements[2]->enabled());
    EXPECT_FLOAT_EQ(RowWidth(), 210);   // measured before freezing: two boxes and a gap

    elements[0]->setPreferredWidth(300);
    Frames(2);
    EXPECT_FLOAT_EQ(RowWidth(), 210) << "frozen";

    // The components go back on before the delayed call, whose rebuild would otherwise find them
    // off and miss the new width. With them on, the row measures 300 + 10 + 100 = 410.
    controller->SetEnabled(true);
    controller->SetEnabledAfterOneFrame(false);
    Frames();
    EXPECT_FLOAT_EQ(RowWidth(), 410);
    EXPECT_FALSE(group->enabled());
    Frames();
    // The second delayed call had no callback, so the count stays at one.
    EXPECT_EQ(completed, 1);
}

TEST_F(LayoutFreezeTest, DeactivatingTheObjectCancelsAPendingFreeze) {
    int completed = 0;
    controller->SetEnabledAfterOneFrame(false, [&] { ++completed; });
    controller->gameObject().SetActive(false);
    Frames();
    // Waking the object again and running another frame shows that the routine was dropped, not
    // merely paused.
    controller->gameObject().SetActive(true);
    Frames();
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(group->enabled());
}

}  // namespace
}  // namespace Game
