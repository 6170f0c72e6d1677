// The texts that show fixed values: composed localised texts, the names and the version line.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/data_player.h"
#include "game/progression/ui_text_name_enemy.h"
#include "game/progression/ui_text_name_player.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_text_localization_format.h"
#include "game/ui/ui_text_version.h"
#include "sdk/config/app_utils.h"

namespace Game {
namespace {

// Creates texts whose component can be set up before it wakes, and puts back the static state the
// tests change, which would otherwise carry over into later tests.
class FixedTextTest : public Testing::WidgetTest {
protected:
    // A text with component T, built detached and attached (T wakes with `setUp` applied).
    template <class T>
    Engine::UI::Text& Make(std::function<void(T&)> setUp = {}) {
        auto detached = Engine::GameObject::Create("Label");
        Engine::UI::UINode node(*detached);
        node.Size(800, 100);
        Engine::UI::Text& text = node.AddText("authored", 40, Engine::Color::Black());
        T& component = node.Add<T>();
        if (setUp) setUp(component);
        // The component wakes here, so setUp has to be done by now. The canvas takes over
        // ownership, and the returned reference is good for as long as the object stays alive.
        canvasObject->AddChild(std::move(detached));
        return text;
    }
    void TearDown() override {
        UITextNameEnemy::setEnemyNameSource({});
        Zintra::Sdk::AppUtils::setVersionText("1.1");
        WidgetTest::TearDown();
    }
};

TEST_F(FixedTextTest, AFormatIsFilledWithLocalisedTextsInOrder) {
    Engine::UI::Text& text = Make<UITextLocalizationFormat>([](UITextLocalizationFormat& f) {
        // The placeholders are reversed on purpose of the check: {1} takes the second text,
        // "Home", and {0} the first, "Fashion Battle", so a fill by position in the format would
        // fail.
        f.setStrFormat("{1} · {0}!");
        f.setStrLocalizeds({Platform::LocalizedString("mode.battle"), Platform::LocalizedString("common.btn.home")});
    });
    EXPECT_EQ(text.text(), "Home · Fashion Battle!");
}

TEST_F(FixedTextTest, NamesAreWrittenOnceWhenTheTextWakes) {
    DataPlayer::name() = "Mina";
    Engine::UI::Text& player = Make<UITextNamePlayer>();
    EXPECT_EQ(player.text(), "Mina");
    DataPlayer::name() = "Mina2";
    // The same label is read again after the name changed, which shows that it does not follow the
    // player data.
    EXPECT_EQ(player.text(), "Mina") << "set once";

    EXPECT_EQ(Make<UITextNameEnemy>().text(), "authored") << "no rival source yet";
    // The name is written on waking, so every change of source needs a newly made text to become
    // visible.
    UITextNameEnemy::setEnemyNameSource([] { return std::string("Rosalind"); });
    EXPECT_EQ(Make<UITextNameEnemy>().text(), "Rosalind");

    // Without a source the text follows the battle's rival, drawn from the ranking table.
    UITextNameEnemy::setEnemyNameSource({});
    GameStateManager::PlayPK();
    // Checked first, since an empty rival name would make the comparison below say little.
    ASSERT_FALSE(GameStateManager::pkEnemyName().empty());
    EXPECT_EQ(Make<UITextNameEnemy>().text(), GameStateManager::pkEnemyName());
    // Drops the rival so that the next test starts without one.
    GameStateManager::ResetForTests();
}

TEST_F(FixedTextTest, TheVersionLineFollowsTheLanguage) {
    Zintra::Sdk::AppUtils::setVersionText("1.1");
    Engine::UI::Text& text = Make<UITextVersion>();
    EXPECT_EQ(text.text(), "Version 1.1");
    ASSERT_TRUE(Platform::Localization::Main().SelectLocale("ja"));
    // The label is the one made before the switch, so it must have rewritten itself when the
    // locale changed.
    EXPECT_EQ(text.text(), "バージョン 1.1");
    Engine::DestroyImmediate(text.gameObject());
    ASSERT_TRUE(Platform::Localization::Main().SelectLocale("ko"));   // a destroyed line stopped listening
}

}  // namespace
}  // namespace Game
