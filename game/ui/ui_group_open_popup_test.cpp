/*
 * Checks that a screen group gives way to a popup and returns after it closes, whether the popup
 * comes from a watched button or from code, and that a popup can close after its screen is
 * destroyed. The fixture builds a small screen with one opener button, and the tests step time
 * past the fades.
 */
#include "game/ui/ui_group_open_popup.h"

#include <gtest/gtest.h>

#include "framework/popup/ui_popup_message.h"
#include "game/ui/ui_group.h"
#include "game/ui/ui_kit_test_support.h"

namespace Game {
namespace {

using Zintra::Framework::UIPopupBehaviour;
using Zintra::Framework::UIPopupHelper;
using Zintra::Framework::UIPopupMessage;

class GroupPopupTest : public Testing::UIKitTest {
protected:
    void SetUp() override {
        UIKitTest::SetUp();
        // Built detached, so that the screen wakes with its buttons wired, as a template does.
        auto detached = Engine::GameObject::Create("Shop");
        Engine::UI::UINode screen(*detached);
        screen.Stretch();
        Engine::UI::UINode open = screen.Child("BtnInfo").Size(300, 150);
        open.AddImage();
        open.AddButton();
        auto& opener = open.Add<Zintra::Framework::UIButtonOpenPopup>();
        opener.setPopup(std::string(UIPopupMessage::DEFAULT_TEMPLATE));
        group = &screen.Add<UIGroup>();
        // The list must be set before the screen joins the canvas, because Awake subscribes to the
        // buttons only once.
        screen.Add<UIGroupOpenPopup>().setBtnOpenPopup({Engine::Ref<Zintra::Framework::UIButtonOpenPopup>(opener)});
        canvasObject->AddChild(std::move(detached), 0);
        button = &open.go();
        Frames();
    }
    UIGroup* group = nullptr;
    Engine::GameObject* button = nullptr;
};

TEST_F(GroupPopupTest, APopupFromTheScreensButtonHidesTheScreenUntilItCloses) {
    TapOn(*button);
    ASSERT_EQ(UIPopupBehaviour::popupCount(), 1);
    // Input is already off while the group is still fading out.
    EXPECT_FALSE(group->canvasGroup().blocksRaycasts());
    Advance(0.25f);
    EXPECT_FALSE(group->gameObject().activeSelf()) << "faded out over 0.2 s";
    UIPopupBehaviour::top()->Close();
    Advance(0.3f);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
    EXPECT_TRUE(group->gameObject().activeSelf());
    // The fade-out ended at alpha 0, so the return takes the full default 0.3 s; 0.35 s more is
    // enough wherever in the previous step it began.
    Advance(0.35f);
    EXPECT_FLOAT_EQ(group->canvasGroup().alpha(), 1.0f);
}

TEST_F(GroupPopupTest, APopupOpenedByCodeCanBeHandedOverToo) {
    UIPopupBehaviour* popup = UIPopupHelper::Create(UIPopupMessage::DEFAULT_TEMPLATE);
    ASSERT_NE(popup, nullptr);
    // No watched button spawned this popup, so the group hides only through this direct call.
    group->gameObject().GetComponent<UIGroupOpenPopup>()->HandleOpenPopup(*popup);
    Advance(0.3f);
    EXPECT_FALSE(group->gameObject().activeSelf());
    popup->ForceClose();
    Advance(0.3f);
    EXPECT_TRUE(group->gameObject().activeSelf());
}

TEST_F(GroupPopupTest, APopupThatOutlivesTheScreenClosesSafely) {
    TapOn(*button);
    Advance(0.3f);   // opened
    // The popup still holds its close listener, whose group reference is now empty, so closing
    // must skip the Show.
    Engine::DestroyImmediate(group->gameObject());
    UIPopupBehaviour::top()->ForceClose();
    Advance(0.3f);
    EXPECT_EQ(UIPopupBehaviour::popupCount(), 0);
}

}  // namespace
}  // namespace Game
