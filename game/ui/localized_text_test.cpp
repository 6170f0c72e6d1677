/*
 * Checks the component through what the neighbouring Text shows, not through its internals. Label
 * builds a complete element, and the tests then switch language, hide, copy or rekey it and read
 * the Text again. The last test leaves the Text out to see the warning.
 */
#include "game/ui/localized_text.h"

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/localization_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

class LocalizedTextTest : public Testing::LocalizationSceneTest {
protected:
    // A text element named `name` at the scene root showing `key`.
    Engine::GameObject& Label(const std::string& name, const std::string& key) {
        Engine::GameObject& go = scene().CreateRoot(name);
        go.AddComponent<Engine::UI::RectTransform>();
        go.AddComponent<Engine::UI::Text>();
        // Added last, because it writes as soon as it is enabled and needs the Text to be there
        // already.
        go.AddComponent<LocalizedText>(key);
        return go;
    }
    static std::string Shown(const Engine::GameObject& go) { return go.GetComponent<Engine::UI::Text>()->text(); }
};

TEST_F(LocalizedTextTest, WritesItsTextWhenEnabledAndAfterEverySwitchWhileEnabled) {
    Engine::GameObject& battle = Label("BtnPK", "home.btn.battle");
    EXPECT_EQ(Shown(battle), "Battle");
    ASSERT_TRUE(localization().SelectLocale("ja"));
    EXPECT_EQ(Shown(battle), "バトル");

    // Hiding drops the subscription, so the switch to Vietnamese passes unseen and the Japanese
    // text stays. Showing the object again looks the key up afresh and catches up.
    battle.SetActive(false);
    ASSERT_TRUE(localization().SelectLocale("vi"));
    EXPECT_EQ(Shown(battle), "バトル") << "a hidden text does not listen";
    battle.SetActive(true);
    EXPECT_EQ(Shown(battle), "Thi đấu");

    battle.GetComponent<LocalizedText>()->setKey("home.btn.cosplay");
    EXPECT_EQ(Shown(battle), "Cosplay");
}

TEST_F(LocalizedTextTest, FillsPlaceholdersInEachLanguagesOrder) {
    Engine::GameObject& day = Label("TxtDay", "dailyReward.day");
    day.GetComponent<LocalizedText>()->SetArguments(3);
    EXPECT_EQ(Shown(day), "Day 3");
    ASSERT_TRUE(localization().SelectLocale("ko"));
    EXPECT_EQ(Shown(day), "3일차");
    // New arguments are written at once in the current language, without another switch.
    day.GetComponent<LocalizedText>()->SetArguments(4);
    EXPECT_EQ(Shown(day), "4일차");
}

TEST_F(LocalizedTextTest, ACopyKeepsItsKeyAndListensOnItsOwn) {
    Engine::GameObject& original = Label("TxtTitle", "settings.title");
    Engine::GameObject& copy = Engine::Instantiate(original);
    app->Frame(1.0 / 60);
    EXPECT_EQ(copy.GetComponent<LocalizedText>()->key(), "settings.title");
    EXPECT_EQ(Shown(copy), "Settings");

    // With the original gone, a copy that had relied on its subscription would stay in English.
    Engine::Destroy(original);
    app->Frame(1.0 / 60);
    ASSERT_TRUE(localization().SelectLocale("ko"));
    EXPECT_EQ(Shown(copy), "설정");
}

TEST_F(LocalizedTextTest, AMissingKeyShowsItselfAndAMissingTextElementIsReportedOnce) {
    Engine::GameObject& wrong = Label("TxtWrong", "home.btn.nothing");
    EXPECT_EQ(Shown(wrong), "#home.btn.nothing#");

    Platform::LogCapture log;
    Engine::GameObject& bare = scene().CreateRoot("Bare");
    // Enabling and the two switches make three attempts to write, yet the warning may appear once.
    // The log capture starts after the wrong-key label, so that label's lines are not in it.
    bare.AddComponent<LocalizedText>("settings.title");
    ASSERT_TRUE(localization().SelectLocale("vi"));
    ASSERT_TRUE(localization().SelectLocale("en"));
    size_t lines = 0;
    for (size_t at = log.text().find("Bare has no Text"); at != std::string::npos;
         at = log.text().find("Bare has no Text", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << log.text();
}

}  // namespace
}  // namespace Game
