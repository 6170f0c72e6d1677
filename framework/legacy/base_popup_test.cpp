/*
 * Tests the popup and singleton bases through two small subclasses. The fixture registers a
 * template that builds a RewardPopup with a body; INSTANCE() makes the popup, Show and Close scale
 * that body, and Advance moves time on so a test can look at the state halfway and at the end.
 * Destruction is seen through a Ref, which turns false once the object is gone, and through
 * IsAwake.
 */
#include "framework/legacy/base_popup.h"

#include <gtest/gtest.h>

#include "framework/popup/popup_test_support.h"

namespace Zintra::Framework {
namespace {

using Engine::Ref;
using Testing::PopupTest;

class RewardPopup final : public BasePopup<RewardPopup> {
public:
    // The name must equal the one SetUp registers, or INSTANCE() falls back to an empty object.
    // The 0 is the sibling index that the first test reads back.
    static constexpr TemplateAttribute TEMPLATE{"RewardPopupTemplate", 0};
    int shownBegin = 0, shownComplete = 0;
    bool cancelOnShow = false;

protected:
    void PopupShowBegin() override {
        ++shownBegin;
        // Runs while Show is still on the stack, so the popup is closed before its scale-in has
        // got anywhere.
        if (cancelOnShow) Close();
    }
    void PopupShowComplete() override { ++shownComplete; }
};

// No template attribute: found by name or made empty.
class PlainSingleton final : public SingletonTemplate<PlainSingleton> {};

class BasePopupTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        // The factory receives the new root object and fills it. Setting popup.body gives the
        // animation its target; without a body, Show completes at once, as the last test shows.
        Engine::Template::Register("RewardPopupTemplate", [](Engine::GameObject& root) {
            Engine::UI::UINode node(root);
            auto& popup = root.AddComponent<RewardPopup>();
            Engine::UI::UINode body = node.Child("Body").Size(500, 500);
            body.AddImage();
            popup.body = &body.go();
        });
    }
};

TEST_F(BasePopupTest, InstanceComesFromItsTemplateUnderTheCanvasAtItsSiblingIndex) {
    EXPECT_FALSE(RewardPopup::IsAwake());
    RewardPopup* popup = RewardPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(RewardPopup::IsAwake());
    EXPECT_EQ(RewardPopup::INSTANCE(), popup);
    EXPECT_EQ(popup->gameObject().name(), "RewardPopup");
    EXPECT_EQ(popup->gameObject().parent(), canvasObject);
    EXPECT_EQ(popup->gameObject().siblingIndex(), 0);
    EXPECT_EQ(popup->gameObject().transform().localScale(), (Engine::Vec3{1, 1, 1}));
}

TEST_F(BasePopupTest, ShowScalesTheBodyInOnRealTimeAndCloseScalesItOutThenDestroys) {
    Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    popup->Show({{"coins", std::any(120)}});
    EXPECT_EQ(popup->GetData<int>("coins", 0), 120);
    EXPECT_EQ(popup->GetData<int>("gems", 7), 7);
    EXPECT_EQ(popup->GetData<std::string>("coins", "none"), "none") << "a value of another type gives the default";
    // This reference points into the popup, so it is last read before the Advance that destroys
    // the popup.
    Engine::Transform& body = popup->body->transform();
    EXPECT_FLOAT_EQ(body.localScale().x, 0);
    Advance(0.15f);
    // The wide tolerance accepts 0.2 to 0.8: the body must be on its way, whatever the easing
    // curve.
    EXPECT_NEAR(body.localScale().x, 0.5f, 0.3f);
    EXPECT_EQ(popup->shownComplete, 0);
    // 0.15 + 0.16 gives 0.31 s since Show, by which time the scale-in must have ended.
    Advance(0.16f);
    EXPECT_FLOAT_EQ(body.localScale().x, 1);
    EXPECT_EQ(popup->shownComplete, 1);

    popup->Close();
    Advance(0.1f);
    ASSERT_TRUE(popup);
    EXPECT_LT(body.localScale().x, 1);
    // 0.1 + 0.11 gives 0.21 s since Close: the popup still existed at 0.1 and must be gone now.
    Advance(0.11f);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(RewardPopup::IsAwake());
}

TEST_F(BasePopupTest, ClosingFromShowBeginCancelsTheShowing) {
    Ref<RewardPopup> popup = RewardPopup::INSTANCE();
    popup->cancelOnShow = true;
    popup->Show();
    EXPECT_EQ(popup->shownBegin, 1);
    Advance(0.3f);
    EXPECT_FALSE(popup);
}

TEST_F(BasePopupTest, AnObjectNamedLikeTheClassIsUsedAndOtherwiseAnEmptyOneIsMade) {
    Engine::GameObject& existing = canvasObject->CreateChild("PlainSingleton");
    EXPECT_EQ(&PlainSingleton::INSTANCE()->gameObject(), &existing);
    Engine::Destroy(existing);
    // Destroy is deferred, so time has to pass before the next INSTANCE() call, which would
    // otherwise still find the old object.
    Advance(0.01f);

    PlainSingleton* made = PlainSingleton::INSTANCE();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().parent(), nullptr);
    EXPECT_EQ(made->gameObject().scene(), &Engine::SceneManager::PersistentScene()) << "a root survives scene changes";
    Engine::Destroy(made->gameObject());
    Advance(0.01f);
}

TEST_F(BasePopupTest, AMissingTemplateIsLoggedAndGivesAnEmptyObject) {
    Engine::Template::Clear();
    // Capturing has to start before INSTANCE(), since that call writes the message.
    Platform::LogCapture log;
    RewardPopup* popup = RewardPopup::INSTANCE();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(log.Contains("RewardPopupTemplate"));
    popup->Show();   // no body: shown at once
    EXPECT_EQ(popup->shownComplete, 1);
    popup->Close();
    Advance(0.01f);
    EXPECT_FALSE(RewardPopup::IsAwake());
}

}  // namespace
}  // namespace Zintra::Framework
