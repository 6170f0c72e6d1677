/*
 * Runs the manager against the shipped tables in English, Vietnamese, Korean and Japanese. One
 * group of tests reads texts through the properties and checks that they are present, distinct and
 * follow the selected language. Another follows the manager's life: relaying changes, going away
 * with its object or scene, and starting the service's load. The rest check the composed costume
 * tab keys, first as plain strings and then against the tables. Each fixture test adds its own
 * manager when it needs one, because the fixture supplies just the scene and the service.
 */
#include "game/ui/localization_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "game/catalogue/costume_type.h"
#include "game/ui/localization_keys.h"
#include "game/ui/localization_test_support.h"
#include "platform/core/log.h"

namespace Game {
namespace {

class LocalizationManagerTest : public Testing::LocalizationSceneTest {
protected:
    LocalizationManager& AddManager() {
        return scene().CreateRoot("LocalizationManager").AddComponent<LocalizationManager>();
    }
};

// A key without a text reads back as the key between # signs, so a leading # counts as a failure
// here. A new text property has to be added to the table below by hand to be covered.
TEST_F(LocalizationManagerTest, EveryPropertyHasARealTextInEveryLanguage) {
    using Property = std::string (LocalizationManager::*)() const;
    const std::pair<const char*, Property> properties[] = {
        {"costumeChoiceExitPK", &LocalizationManager::costumeChoiceExitPK},
        {"costumeChoiceExitCosplay", &LocalizationManager::costumeChoiceExitCosplay},
        {"costumeChoiceExitWardrobe", &LocalizationManager::costumeChoiceExitWardrobe},
        {"strAvatarSaveSuccess", &LocalizationManager::strAvatarSaveSuccess},
        {"strVersion", &LocalizationManager::strVersion},
        {"strAvatarMakerConfirmExit", &LocalizationManager::strAvatarMakerConfirmExit},
        {"strDay", &LocalizationManager::strDay},
        {"strToday", &LocalizationManager::strToday},
        {"strNoAdsAvailable", &LocalizationManager::strNoAdsAvailable},
        {"strNotEnoughCoin", &LocalizationManager::strNotEnoughCoin},
        {"strNotEnoughGem", &LocalizationManager::strNotEnoughGem},
        {"strProgressNotSaved", &LocalizationManager::strProgressNotSaved},
        {"strNextReward", &LocalizationManager::strNextReward},
    };
    LocalizationManager& manager = AddManager();
    Platform::LogCapture log;
    for (const char* code : {"en", "vi", "ko", "ja"}) {
        ASSERT_TRUE(localization().SelectLocale(code));
        // Collected afresh per language: 13 properties must leave 13 different texts, so a key
        // pasted onto two properties shows up as 12.
        std::set<std::string> seen;
        for (const auto& [name, property] : properties) {
            const std::string text = (manager.*property)();
            EXPECT_FALSE(text.empty()) << code << " " << name;
            EXPECT_NE(text.front(), '#') << code << " " << name << ": " << text;
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), std::size(properties)) << code << ": two properties share a text";
    }
    EXPECT_FALSE(log.Contains("no text")) << log.text();
}

TEST_F(LocalizationManagerTest, PropertiesAnswerTheLanguageInUseWhenRead) {
    LocalizationManager& manager = AddManager();
    EXPECT_EQ(manager.strNotEnoughCoin(), "Not enough coins!");
    EXPECT_EQ(manager.VersionText("1.1"), "Version 1.1");
    EXPECT_EQ(manager.DayText(3), "Day 3");

    // The same manager object is read again after each switch, which would fail if a property kept
    // the text of an earlier read.
    ASSERT_TRUE(localization().SelectLocale("vi"));
    EXPECT_EQ(manager.strNotEnoughCoin(), "Không đủ xu!");
    EXPECT_EQ(manager.DayText(3), "Ngày 3");
    ASSERT_TRUE(localization().SelectLocale("ko"));
    EXPECT_EQ(manager.DayText(3), "3일차");   // the number leads in Korean
    ASSERT_TRUE(localization().SelectLocale("ja"));
    EXPECT_EQ(manager.DayText(7), "7日目");
    EXPECT_EQ(manager.VersionText("1.1"), "バージョン 1.1");
}

TEST_F(LocalizationManagerTest, RelaysLanguageChangesWhileItLives) {
    LocalizationManager& manager = AddManager();
    int changes = 0;
    manager.eventLocaleChanged.AddListener(this, "count", [&] { ++changes; });
    ASSERT_TRUE(localization().SelectLocale("ko"));
    // Selecting the language already in use is accepted but is no change: from English, the calls
    // ko, ko, en raise the event twice.
    ASSERT_TRUE(localization().SelectLocale("ko"));
    ASSERT_TRUE(localization().SelectLocale("en"));
    EXPECT_EQ(changes, 2);

    Engine::Destroy(manager.gameObject());
    // The destruction is checked after a frame has run, not straight after the Destroy call.
    app->Frame(1.0 / 60);
    EXPECT_FALSE(LocalizationManager::hasInstance());
    ASSERT_TRUE(localization().SelectLocale("ja"));   // nobody left to call: no crash
    EXPECT_EQ(changes, 2);
}

TEST_F(LocalizationManagerTest, BelongsToItsSceneAndGoesWithIt) {
    LocalizationManager& manager = AddManager();
    EXPECT_EQ(LocalizationManager::instance(), &manager);
    EXPECT_EQ(manager.gameObject().Path(), "LocalizationManager");   // not moved under Singletons
    // The second scene has an empty builder, so no new manager appears there and hasInstance
    // answers for the old one alone.
    Engine::SceneManager::Register("Other", 2, [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Other");
    app->Frame(1.0 / 60);
    EXPECT_FALSE(LocalizationManager::hasInstance());
}

TEST_F(LocalizationManagerTest, StartsTheServiceLoadWhichCompletesOnAFrame) {
    // The fixture has already selected a language on the current service. Resetting gives a new
    // one, so the load awaited below is the one the manager's Awake starts.
    Platform::Localization::ResetMainForTests();
    AddManager();
    bool notified = false;
    Platform::Connection waiting = localization().WhenInitialized([&] { notified = true; });
    // The deadline turns a load that does not finish into a failed expectation instead of a test
    // that hangs.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!notified && std::chrono::steady_clock::now() < until) {
        app->Frame(1.0 / 60);   // the frame drains the main-thread queue
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(notified);
    EXPECT_TRUE(localization().isInitialized());
}

// Just the first letter is lowered, so BodyColor keeps its inner capital; Earring_R loses the
// underscore and keeps the R. An empty name returns before the prefix is added, so the key is
// empty too.
TEST(CostumeTabKey, IsTheLowerCamelSlotName) {
    EXPECT_EQ(CostumeTabKey("Hat"), "wardrobe.tab.hat");
    EXPECT_EQ(CostumeTabKey("BodyColor"), "wardrobe.tab.bodyColor");
    EXPECT_EQ(CostumeTabKey("Earring_R"), "wardrobe.tab.earringR");
    EXPECT_EQ(CostumeTabKey(""), "");
}

TEST_F(LocalizationManagerTest, EverySlotHasItsOwnTabLabelInEveryLanguage) {
    Platform::LogCapture log;
    size_t slots = 0;
    // Sets drop duplicates, so a language whose set is smaller than the slot count has two slots
    // with the same label.
    std::map<std::string, std::set<std::string>> labels;   // language -> labels
    for (CostumeType type : CostumeTypeHelper::types()) {
        if (!CostumeTypeHelper::IsSlot(type)) continue;
        ++slots;
        const std::string key = CostumeTabKey(CostumeTypeHelper::Name(type));
        for (const auto& locale : localization().locales()) {
            ASSERT_TRUE(localization().SelectLocale(locale.code));
            labels[locale.code].insert(localization().Get(key));
        }
    }
    EXPECT_EQ(slots, 32u);
    ASSERT_EQ(labels.size(), 4u);
    for (const auto& [code, set] : labels) EXPECT_EQ(set.size(), slots) << code << ": two tabs share a label";
    // A missing text would still give a distinct #key# label and pass the size check above, which
    // is why the log is searched as well.
    EXPECT_FALSE(log.Contains("no text")) << log.text();
}

}  // namespace
}  // namespace Game
