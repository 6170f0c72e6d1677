/*
 * Tests the debug panel's widgets by tapping them in a test scene and checking the saved data they
 * change. The fixture builds a widget on a button, and tests that need it working call EnableDebug
 * before Make. The cases cover the hidden state without the setting, the flag and colour of the
 * switches, the inverted tutorial flag, the battle record and the lack of effect of the hidden
 * flag.
 */
#include "game/ui/debug_button.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/core/data_master.h"
#include "game/core/data_player.h"
#include "game/progression/debug_toggles.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_hidden.h"

namespace Game {
namespace {

class DebugWidgetTest : public Testing::WidgetTest {
protected:
    // A debug widget T on a button, built detached and then attached, as a template is.
    template <class T>
    T& Make(const std::string& name, std::function<void(T&)> setUp = {}) {
        // Building the object detached lets setUp configure the widget before it joins the canvas.
        // The returned reference stays usable because the canvas takes over the same object.
        auto detached = Engine::GameObject::Create(name);
        Engine::UI::UINode node(*detached);
        // The first widget is at y 700, the second at 540 and the third at 380. At 120 high they
        // stand 40 apart, so a tap reaches one widget only.
        node.Size(300, 120).Pos(0, 700.0f - 160.0f * static_cast<float>(_made++));
        node.AddImage();
        node.AddButton();
        T& widget = node.Add<T>();
        if (setUp) setUp(widget);
        canvasObject->AddChild(std::move(detached), 0);
        return widget;
    }
    static Engine::UI::Button& ButtonOf(Engine::Component& c) { return *c.gameObject().GetComponent<Engine::UI::Button>(); }
    static Engine::Color Colour(Engine::Component& c) { return ButtonOf(c).targetGraphic()->color(); }
    void EnableDebug() { Platform::Settings::Set(DebugMode::SETTING, "true"); }

private:
    int _made = 0;   // widgets are stacked down the screen, one under the other
};

// EnableDebug is deliberately not called here. Hiding and disabling are checked separately, since
// an inactive object could still have an interactable button.
TEST_F(DebugWidgetTest, WithoutTheDebugSettingEveryDebugWidgetIsHiddenAndInert) {
    const std::vector<Engine::Component*> widgets = {
        &Make<DebugToggleAdInterSkip>("AdInter"), &Make<DebugToggleAdRewardSkip>("AdReward"),
        &Make<DebugToggleTutorial>("Tutorial"),   &Make<DebugToggleUIHidden>("UIHidden"),
        &Make<DebugButtonMatchCount>("MatchCount")};
    for (Engine::Component* w : widgets) {
        EXPECT_FALSE(w->gameObject().activeSelf()) << w->TypeName();
        EXPECT_FALSE(ButtonOf(*w).interactable()) << w->TypeName();
    }
}

TEST_F(DebugWidgetTest, TogglesFlipTheirSavedFlagAndShowItInGreenOrCoral) {
    EnableDebug();
    // The flag is a function rather than a value, so each check reads the saved state anew after a
    // tap.
    struct Case {
        Engine::Component* widget;
        std::function<bool()> flag;
    };
    const Case cases[] = {
        {&Make<DebugToggleAdInterSkip>("AdInter"), [] { return DataMaster::adInterSkip().value(); }},
        {&Make<DebugToggleAdRewardSkip>("AdReward"), [] { return DataMaster::adRewardSkip().value(); }},
        {&Make<DebugToggleUIHidden>("UIHidden"), [] { return DataMaster::uiHidden().value(); }},
    };
    Frames();
    for (const Case& c : cases) {
        ASSERT_TRUE(c.widget->gameObject().activeSelf()) << c.widget->TypeName();
        EXPECT_TRUE(ButtonOf(*c.widget).interactable());
        EXPECT_FALSE(c.flag());
        EXPECT_EQ(Colour(*c.widget), DebugToggle::OFF) << "painted from the start";
        // Two taps make a round trip: the first must set the flag and the ON colour, the second
        // must bring both back.
        TapOn(c.widget->gameObject());
        EXPECT_TRUE(c.flag()) << c.widget->TypeName();
        EXPECT_EQ(Colour(*c.widget), DebugToggle::ON);
        TapOn(c.widget->gameObject());
        EXPECT_FALSE(c.flag());
        EXPECT_EQ(Colour(*c.widget), DebugToggle::OFF);
    }
}

TEST_F(DebugWidgetTest, TheTutorialToggleIsTheInverseOfTheTutorialSeenFlag) {
    EnableDebug();
    DataMaster::tutorialPK() = true;   // seen: the toggle shows off
    auto& toggle = Make<DebugToggleTutorial>("Tutorial");
    Frames();
    EXPECT_FALSE(toggle.isOn());
    Platform::LogCapture log;   // without a scene transition template the reload is only logged
    TapOn(toggle.gameObject());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FALSE(DataMaster::tutorialPK().value()) << "the battle tutorial runs again";
    // Switching off writes the seen flag back without asking for a scene reload.
    TapOn(toggle.gameObject());
    EXPECT_TRUE(DataMaster::tutorialPK().value());
}

TEST_F(DebugWidgetTest, MatchCountAddsToTheBattleRecordAndAnnouncesIt) {
    EnableDebug();
    DataPlayer::setMatchWinCount(2);
    DataPlayer::setMatchLoseCount(1);
    // setCounts takes losses first, so 3 is added to the 1 loss and 5 to the 2 wins, giving the 4
    // and 7 expected below.
    auto& button = Make<DebugButtonMatchCount>("MatchCount", [](DebugButtonMatchCount& b) { b.setCounts(3, 5); });
    int completes = 0;
    struct Listener {
        int* count;
        void On(const EventPKComplete&) { ++*count; }
    } listener{&completes};
    using Bus = Zintra::Framework::StaticBus<EventPKComplete>;
    // The same delegate is kept for Unsubscribe. It refers to a local listener, so it has to leave
    // the bus before the test ends.
    const auto handler = Engine::Delegate<const EventPKComplete&>::From<&Listener::On>(listener);
    Bus::Subscribe(handler);
    Frames();
    TapOn(button.gameObject());
    Bus::Unsubscribe(handler);
    EXPECT_EQ(DataPlayer::matchLoseCount(), 4);
    EXPECT_EQ(DataPlayer::matchWinCount(), 7);
    EXPECT_EQ(completes, 1);
}

TEST_F(DebugWidgetTest, UIHiddenOnlyMarksAndTheHiddenFlagHidesNothing) {
    EnableDebug();
    // The badge stands beside the toggle rather than under it, so the toggle cannot take the
    // raycast below.
    Engine::UI::UINode badge = Engine::UI::UINode::Create(*canvasObject, "Badge").Size(100, 100).Pos(300, 600);
    badge.AddImage();
    badge.Add<UIHidden>();
    auto& toggle = Make<DebugToggleUIHidden>("UIHidden");
    Frames();
    TapOn(toggle.gameObject());
    Frames(3);
    ASSERT_TRUE(DataMaster::uiHidden().value());
    EXPECT_TRUE(badge.go().activeInHierarchy());
    EXPECT_TRUE(badge.Get<Engine::UI::Image>()->enabled());
    // A raycast at the badge's centre must hit the badge itself, which shows that it still
    // receives pointer input as well as being drawn.
    EXPECT_EQ(Engine::UI::EventSystem::Raycast(canvas->CanvasToWindow(badge.rect().WorldRect().center())).gameObject,
              &badge.go());
}

}  // namespace
}  // namespace Game
