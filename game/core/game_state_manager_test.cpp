// Play modes: what each Play… operation sets, clears and logs, the return to Home on
// EventHomeStart, and the rival drawn for a battle.
#include "game/core/game_state_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/serialize.h"
#include "game/catalogue/costume.h"
#include "game/catalogue/wardrobe_test_support.h"
#include "game/core/config_factory.h"
#include "game/core/game_helper.h"
#include "platform/core/log.h"

namespace Game {
namespace {

using State = GameStateManager::State;
using Zintra::Sdk::KeyValues;

// One event as the logger received it. The defaulted comparison covers the name and the whole key
// and value list, so vectors of events can be compared in one check.
struct LoggedEvent {
    std::string name;
    KeyValues keyValues;
    bool operator==(const LoggedEvent&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints events with it when a
// comparison fails. The list is flat, so keys and values come out in turn.
std::ostream& operator<<(std::ostream& os, const LoggedEvent& e) {
    os << e.name << "(";
    for (const auto& v : e.keyValues) os << v.ToText() << " ";
    return os << ")";
}

// Records what GameHelper sends to the event log while it lives.
class EventRecorder {
public:
    // The installed lambda captures this, so the recorder must stay where it was built until its
    // destructor runs. The name arrives as a view and is copied into a string, because the view
    // may not outlast the call.
    EventRecorder() {
        _previous = GameHelper::SetEventLogger(
            [this](std::string_view name, const KeyValues& keyValues) { events.push_back({std::string(name), keyValues}); });
    }
    // Puts the earlier logger back before the members are destroyed, so no event can reach a dead
    // list. Nested recorders must therefore end in reverse order.
    ~EventRecorder() { GameHelper::SetEventLogger(std::move(_previous)); }
    std::vector<LoggedEvent> events;

private:
    GameHelper::EventLogger _previous;
};

LoggedEvent GameMode(const char* location) { return {"game_mode", {"location", location}}; }

// Builds a ConfigFactory from JSON rows and installs it as the instance, so PlayPK draws from
// these names until the next call or reset. An empty list gives an empty table.
void SetRivals(const std::vector<std::string>& names) {
    nlohmann::json rows = nlohmann::json::array();
    int point = 1000;
    // The JSON library reads a braced list of pairs that each start with a string as an object, so
    // every inner pair is one field. Points fall by one per row: three names get 1000, 999 and
    // 998.
    for (const auto& name : names) rows.push_back({{"_name", name}, {"_country", "vn"}, {"_point", point--}});
    auto config = std::make_unique<ConfigFactory>();
    Engine::FromJson(nlohmann::json{{"_rankingDatas", rows}}, *config);
    ConfigFactory::SetInstanceForTests(std::move(config));
}

// Starts every test from the reset state with a single rival, which makes the name drawn by a
// battle predictable. Mode and configuration are process-wide, so both are reset again afterwards.
class PlayModes : public ::testing::Test {
protected:
    PlayModes() {
        GameStateManager::ResetForTests();
        SetRivals({"Lotte Mulder"});
    }
    // This body runs before the members are destroyed, so the static pointers are cleared while
    // the outfits they may point to still exist.
    ~PlayModes() override {
        GameStateManager::ResetForTests();
        ConfigFactory::ResetForTests();
    }

    const CostumeCharacter cosplayA{static_cast<CostumeCharacterType>(2), "A"};
    const CostumeCharacter gachaB{static_cast<CostumeCharacterType>(3), "B"};
    const CostumeCharacter otherC{static_cast<CostumeCharacterType>(4), "C"};
    EventRecorder recorder;
    Testing::QuestReports quests;
};

TEST_F(PlayModes, EachOperationSetsClearsAndLogsExactlyItsOwnFields) {
    struct Case {
        const char* operation;
        // Two of the operations keep the address of the argument, so the outfit passed in must
        // outlive the checks.
        std::function<void(const CostumeCharacter&)> play;
        State mode;
        const char* cosplay;   // name of the expected cosplayCharacter, nullptr for none
        const char* gacha;
        std::vector<LoggedEvent> logged;
        int playPKReports;
    };
    // Before each case the cosplay target is A and the gacha set is B, and C is the argument. A or
    // B in a row thus means the field was left alone, C that it was replaced, and nullptr that it
    // was cleared.
    const std::vector<Case> cases = {
        {"PlayHome", [](const CostumeCharacter&) { GameStateManager::PlayHome(); }, State::Home, "A", nullptr, {}, 0},
        {"PlayWardrobe", [](const CostumeCharacter&) { GameStateManager::PlayWardrobe(); }, State::Wardrobe, "A", "B",
         {GameMode("doll_maker")}, 0},
        {"PlayCosplay", [](const CostumeCharacter& c) { GameStateManager::PlayCosplay(&c); }, State::Cosplay, "C", "B",
         {GameMode("cosplay")}, 0},
        {"PlayPK", [](const CostumeCharacter&) { GameStateManager::PlayPK(); }, State::PK, nullptr, "B", {GameMode("pk")}, 1},
        {"PlayGacha", [](const CostumeCharacter& c) { GameStateManager::PlayGacha(&c); }, State::Gacha, "A", "C", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Start from a state in which every field holds something.
        GameStateManager::PlayCosplay(&cosplayA);
        GameStateManager::PlayGacha(&gachaB);
        // The set-up has itself logged a cosplay event, which must not count towards the case.
        recorder.events.clear();
        quests.reports.clear();

        c.play(otherC);

        EXPECT_EQ(GameStateManager::mode(), c.mode);
        const CostumeCharacter* cosplay = GameStateManager::cosplayCharacter();
        const CostumeCharacter* gacha = GameStateManager::gachaCharacter();
        if (c.cosplay) {
            // An ASSERT, because the next line reads through the pointer.
            ASSERT_NE(cosplay, nullptr);
            EXPECT_EQ(cosplay->name(), c.cosplay);
        } else {
            EXPECT_EQ(cosplay, nullptr);
        }
        if (c.gacha) {
            ASSERT_NE(gacha, nullptr);
            EXPECT_EQ(gacha->name(), c.gacha);
        } else {
            EXPECT_EQ(gacha, nullptr);
        }
        EXPECT_EQ(recorder.events, c.logged);
        EXPECT_EQ(quests.Count(QuestCondition::PlayPK), c.playPKReports);
        EXPECT_EQ(quests.reports.size(), static_cast<size_t>(c.playPKReports)) << "no other quest condition is raised";
    }
}

TEST_F(PlayModes, DerivedGettersAnswerForTheCurrentModeOnly) {
    const std::vector<std::pair<std::function<void()>, State>> steps = {
        {[] { GameStateManager::PlayWardrobe(); }, State::Wardrobe},
        {[this] { GameStateManager::PlayCosplay(&cosplayA); }, State::Cosplay},
        {[] { GameStateManager::PlayPK(); }, State::PK},
        {[this] { GameStateManager::PlayGacha(&gachaB); }, State::Gacha},
        {[] { GameStateManager::PlayHome(); }, State::Home},
    };
    for (const auto& [play, mode] : steps) {
        play();
        SCOPED_TRACE(static_cast<int>(mode));
        // Comparing each getter with the expected mode also requires the other four to answer
        // false at every step.
        EXPECT_EQ(GameStateManager::isHome(), mode == State::Home);
        EXPECT_EQ(GameStateManager::isCosplay(), mode == State::Cosplay);
        EXPECT_EQ(GameStateManager::isWardrobe(), mode == State::Wardrobe);
        EXPECT_EQ(GameStateManager::isPK(), mode == State::PK);
        EXPECT_EQ(GameStateManager::isGacha(), mode == State::Gacha);
    }
    EXPECT_EQ(static_cast<int>(State::Home), 0);
    EXPECT_EQ(static_cast<int>(State::Gacha), 4);
}

TEST_F(PlayModes, EveryHomeStartReturnsToHomeAfterRuntimeInit) {
    using Bus = Zintra::Framework::StaticBus<EventHomeStart>;
    // Counted beforehand, so the check does not depend on other subscribers of the bus.
    const size_t before = Bus::count();
    GameStateManager::RuntimeInit();
    GameStateManager::RuntimeInit();   // a second start-up does not subscribe twice
    // The second call connects again, but assigning to the stored connection drops the first, so
    // the count rises by 1 and not by 2.
    EXPECT_EQ(Bus::count(), before + 1);
    EXPECT_TRUE(GameStateManager::isHome());

    // The handler ignores the event's flag, so both values must lead home.
    for (bool initCheck : {true, false}) {
        GameStateManager::PlayCosplay(&cosplayA);
        GameStateManager::PlayGacha(&gachaB);
        Bus::Post(EventHomeStart(initCheck));
        EXPECT_TRUE(GameStateManager::isHome());
        EXPECT_EQ(GameStateManager::gachaCharacter(), nullptr);
        EXPECT_EQ(GameStateManager::cosplayCharacter(), &cosplayA) << "the cosplay target survives the return home";
    }
}

// The fixture's reset drops the subscription, so this holds even when an earlier test has called
// RuntimeInit.
TEST_F(PlayModes, HomeStartDoesNothingBeforeRuntimeInit) {
    GameStateManager::PlayWardrobe();
    Zintra::Framework::StaticBus<EventHomeStart>::Post(EventHomeStart(true));
    EXPECT_TRUE(GameStateManager::isWardrobe());
}

TEST_F(PlayModes, BattleWithOneRivalAlwaysNamesThatRival) {
    for (uint64_t seed : {1u, 2u, 77u}) {
        Engine::Random::InitState(seed);
        // Three seeds with 20 battles each give 60 draws, and the ASSERT stops at the first wrong
        // name.
        for (int i = 0; i < 20; ++i) {
            GameStateManager::PlayPK();
            ASSERT_EQ(GameStateManager::pkEnemyName(), "Lotte Mulder");
        }
    }
}

TEST_F(PlayModes, BattleRivalIsDrawnFromTheWholeTable) {
    SetRivals({"Aroha Ngata", "Minji Park", "Léa Dubois"});
    // A fixed seed makes the draws repeatable.
    Engine::Random::InitState(12345);
    std::set<std::string> drawn;
    // With a uniform draw, the chance that a given name is missing after 300 battles is (2/3)^300,
    // about 10^-53.
    for (int i = 0; i < 300; ++i) {
        GameStateManager::PlayPK();
        drawn.insert(GameStateManager::pkEnemyName());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"Aroha Ngata", "Minji Park", "Léa Dubois"}));
}

TEST_F(PlayModes, BattleWithAnEmptyRankingTableStartsWithoutTheOldRivalName) {
    Platform::LogCapture log;
    SetRivals({"Kemi Obi"});
    // Stores a name first; otherwise the empty name checked later could simply be left from the
    // reset.
    GameStateManager::PlayPK();
    ASSERT_EQ(GameStateManager::pkEnemyName(), "Kemi Obi");
    SetRivals({});
    GameStateManager::PlayPK();
    EXPECT_TRUE(GameStateManager::isPK());
    EXPECT_EQ(GameStateManager::pkEnemyName(), "");
    EXPECT_TRUE(log.Contains("ranking table is empty"));
    // PlayPK reports to the quests before it looks at the table, so the battle without a rival
    // counts too: 1 + 1 = 2.
    EXPECT_EQ(quests.Count(QuestCondition::PlayPK), 2);
}

TEST_F(PlayModes, CostumeUseIsLoggedUnderTheModeWithAFlatItemName) {
    const Costume hair("Hair/Long_Pink", CostumeType::Hair);
    const Costume keyless("", CostumeType::Hat);
    GameHelper::LogCostumeUsed(true, &hair);
    GameHelper::LogCostumeUsed(false, &hair);
    GameHelper::LogCostumeUsed(true, &keyless);
    GameHelper::LogCostumeUsed(true, nullptr);
    // Four calls give two events, since the empty skin key and the null pointer log nothing. The
    // location follows the bool argument and not the play mode, which is Home throughout.
    const std::vector<LoggedEvent> expected = {
        {"item_used", {"location", "pk", "item_name", "hair_long_pink"}},
        {"item_used", {"location", "doll_maker", "item_name", "hair_long_pink"}},
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST(GameHelper, ItemNamesAreLowerCaseWithUnderscoresForSlashes) {
    // Each slash is replaced on its own, so "//" gives two underscores, while digits and existing
    // underscores stay as they are.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Hair/Long_Pink", "hair_long_pink"},
        {"cosplay/12/Hat", "cosplay_12_hat"},
        {"already_flat", "already_flat"},
        {"//", "__"},
        {"", ""},
    };
    for (const auto& [skin, name] : cases) EXPECT_EQ(GameHelper::CostumeItemName(skin), name) << skin;
}

}  // namespace
}  // namespace Game
