/*
 * Drives the reward fly-out end to end through the real top bar: a test credits a balance, posts
 * the start event, advances time and reads the coin text, the live fly-outs and the number of end
 * events. The waits are built from the config's own delay and the bar's count duration, so most
 * checks follow a change of timing. The fixture makes a new screen for each test and listens for
 * end events between SetUp and TearDown.
 */
#include "game/progression/resource_bar_spread.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/template.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/core/data_resources.h"
#include "game/progression/economy_templates.h"
#include "game/progression/resource_spread.h"
#include "game/progression/ui_top.h"
#include "game/progression/widgets_test_support.h"

namespace Game {
namespace {

// Kept at file level because the bus delegate binds a plain function; SetUp zeroes it so that
// counts do not leak between tests.
int s_ends = 0;
void CountEnd(const EventResourceSpreadEnd&) { ++s_ends; }

class ResourceSpreadTest : public Testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Set before the top bar exists, so that it wakes with known balances and the first
        // expected text is 1,000.
        DataResources::coin() = 1000;
        DataResources::gem() = 30;
        screen = &Screen("Home").go();
        top = Engine::Instantiate(WidgetTemplates::TOP, screen).GetComponent<UITop>();
        ASSERT_NE(top, nullptr);
        Frames(2);
        s_ends = 0;
        Zintra::Framework::StaticBus<EventResourceSpreadEnd>::Subscribe(
            Engine::Delegate<const EventResourceSpreadEnd&>::FromFunction<&CountEnd>());
    }
    void TearDown() override {
        // The bus is static and outlasts the fixture, so the listener has to be taken off or the
        // next SetUp would add it again.
        Zintra::Framework::StaticBus<EventResourceSpreadEnd>::Unsubscribe(
            Engine::Delegate<const EventResourceSpreadEnd&>::FromFunction<&CountEnd>());
        WidgetTest::TearDown();
    }

    // What a granter does: credit first, then announce the gain from where it was earned.
    void Grant(ResourceType type, int count, Engine::Vec3 from = {540, 700, 0}) {
        // The order matters: the bar subtracts the count from its current value, so posting before
        // the credit would show a number too low by the count.
        DataResources::Earn(type, count);
        Zintra::Framework::StaticBus<EventResourceSpreadStart>::Post(EventResourceSpreadStart(count, from, type));
    }
    std::string CoinText() const { return top->resourceBarCoin()->txtCount()->text(); }
    Engine::GameObject& Resources() const { return *top->resourceBarCoin()->gameObject().parent(); }
    // Looks only at direct children of the bar's parent, which is where ResourceBarSpread puts its
    // copies.
    std::vector<ResourceSpread*> Spreads() const {
        std::vector<ResourceSpread*> out;
        for (size_t i = 0; i < Resources().childCount(); ++i)
            if (auto* s = Resources().child(i).GetComponent<ResourceSpread>()) out.push_back(s);
        return out;
    }
    float ReachEnd() const { return ResourceSpreadConfig::Get().reachEndDelay(); }

    Engine::GameObject* screen = nullptr;
    UITop* top = nullptr;
};

TEST_F(ResourceSpreadTest, TheBarWaitsForTheIconsThenCountsUpAndTheFlyOutEndsItself) {
    ASSERT_NE(ResourceSpreadConfig::instance(), nullptr) << "the shipped timing asset loads";
    Grant(ResourceType::Coin, 250);
    Frames();
    EXPECT_EQ(CoinText(), "1,000") << "the old balance shows while the icons fly";
    auto spreads = Spreads();
    ASSERT_EQ(spreads.size(), 1u);
    ResourceSpread* spread = spreads[0];
    EXPECT_EQ(spread->textCount()->text(), "+250");
    // The root holds the spawn points as well as the icons made under it, hence twice the number
    // of points.
    EXPECT_EQ(spread->spawnPointRoot()->childCount(), static_cast<size_t>(EconomyTemplates::SPAWN_POINTS) * 2)
        << "one icon per spawn point";

    // Stops just short of the count-up; the next step passes that moment by 0.05 s and adds the
    // whole count duration.
    Advance(ReachEnd() - 0.05f);
    EXPECT_EQ(CoinText(), "1,000");
    Advance(0.1f + ResourceBar::s_duration);
    EXPECT_EQ(CoinText(), "1,250");

    Advance(2.0f);
    EXPECT_EQ(s_ends, 1);
    EXPECT_TRUE(Spreads().empty()) << "the fly-out destroys itself after its end event";
}

TEST_F(ResourceSpreadTest, EveryIconLandsOnTheBarIcon) {
    Grant(ResourceType::Coin, 40, {200, 500, 0});
    Frames();
    ResourceSpread* spread = Spreads().at(0);
    Engine::GameObject* points = spread->spawnPointRoot();
    const Engine::Vec3 target = top->resourceBarCoin()->gameObject().Find("Icon")->transform().position();
    // The start's x of 200 lies left of the bar, so Construct makes the first offset's x positive
    // and the second's negative.
    EXPECT_GT(spread->controlStart().x, 0) << "the curve leaves towards the bar, which is to the right";
    EXPECT_LT(spread->controlEnd().x, 0);
    // With the built-in timing the last icon starts at 0.35 s and needs 1.17 s, landing at 1.52 s.
    // This wait is 1.15 + 0.4 = 1.55 s, before the fade ends at 1.82 s and the object is
    // destroyed.
    Advance(ReachEnd() + 0.4f);   // every icon has arrived; the backdrop fades
    int landed = 0;
    for (size_t i = 0; i < points->childCount(); ++i) {
        Engine::GameObject& child = points->child(i);
        // Skips the spawn points, which share the root with the icons.
        if (child.name() != EconomyTemplates::ICON_COIN) continue;
        ++landed;
        EXPECT_FALSE(child.activeSelf());
        EXPECT_NEAR(child.transform().position().x, target.x, 1.0f);
        EXPECT_NEAR(child.transform().position().y, target.y, 1.0f);
    }
    EXPECT_EQ(landed, EconomyTemplates::SPAWN_POINTS);
}

TEST_F(ResourceSpreadTest, ARewardOfNothingStillRunsAFullFlyOut) {
    Grant(ResourceType::Coin, 0);
    Frames();
    ASSERT_EQ(Spreads().size(), 1u);
    EXPECT_EQ(Spreads()[0]->textCount()->text(), "+0");
    Advance(ReachEnd() + 2.0f);
    EXPECT_EQ(s_ends, 1);
    EXPECT_EQ(CoinText(), "1,000");
    EXPECT_TRUE(Spreads().empty());
}

TEST_F(ResourceSpreadTest, AFlyOutDestroyedWithItsScreenAnnouncesNoEnd) {
    Grant(ResourceType::Coin, 100);
    Advance(0.5f);
    ASSERT_EQ(Spreads().size(), 1u);
    // The fly-out is still running at 0.5 s, so its sequence is killed before completion and the
    // end event in its completion callback is not posted.
    Engine::DestroyImmediate(*screen);
    Advance(3.0f);
    EXPECT_EQ(s_ends, 0);
}

TEST_F(ResourceSpreadTest, TwoRewardsInARowShowTheFirstAtOnceAndCountUpOnlyTheSecond) {
    Grant(ResourceType::Coin, 100);
    Advance(0.3f);
    Grant(ResourceType::Coin, 200);
    Frames();
    // The second event rolls back only its own count: 1,300 - 200 = 1,100.
    EXPECT_EQ(CoinText(), "1,100");
    // With the built-in timing this is 0.3 + 1.05 = 1.35 s after the first reward: past its
    // count-up at 1.15 s, before the second's at 1.45 s. A first sequence left alive would already
    // have changed the text.
    Advance(ReachEnd() - 0.1f);   // the first fly-out's count-up would have started by now
    EXPECT_EQ(CoinText(), "1,100");
    Advance(0.2f + ResourceBar::s_duration);
    EXPECT_EQ(CoinText(), "1,300");
    Advance(3.0f);
    // Replacing the bar's count-up does not stop the first fly-out, so both post their end.
    EXPECT_EQ(s_ends, 2);
}

TEST_F(ResourceSpreadTest, OnlyAVisibleBarOfThatCurrencyFliesOut) {
    Grant(ResourceType::Gem, 5);
    Frames();
    ASSERT_EQ(Spreads().size(), 1u);
    EXPECT_EQ(Spreads()[0]->gameObject().name(), EconomyTemplates::SPREAD_GEM);
    EXPECT_EQ(CoinText(), "1,000");
    // Lets the gem fly-out finish, so that the empty list below can only mean that no coin one was
    // made.
    Advance(3.0f);

    // Hiding the parent is enough, since the bar checks whether it is active in the hierarchy, not
    // just its own flag.
    top->gameObject().SetActive(false);
    Grant(ResourceType::Coin, 70);
    Frames();
    EXPECT_TRUE(Spreads().empty());
    EXPECT_EQ(DataResources::coin().value(), 1070) << "the balance is right without a bar";
}

TEST_F(ResourceSpreadTest, TheCountersKeepTheirOrderWhenTheRowIsLaidOutAgain) {
    auto left = [&](const char* bar) {
        return top->gameObject().Find(std::string("Resources/") + bar)->GetComponent<Engine::UI::RectTransform>()->WorldRect().x;
    };
    Grant(ResourceType::Coin, 10);
    Frames();
    ASSERT_EQ(Spreads().size(), 1u);
    EXPECT_EQ(Spreads()[0]->gameObject().siblingIndex() + 1, top->resourceBarCoin()->gameObject().siblingIndex())
        << "the fly-out is drawn just beneath the bar it fills";
    Advance(3.0f);
    // Forces a new layout pass; a bar moved to the end of its siblings would now change places
    // with the gem bar.
    top->SetPlusEnabled(false);   // the row is measured again
    Advance(0.2f);
    EXPECT_LT(left("ResourceBarCoin"), left("ResourceBarGem"));
}

}  // namespace
}  // namespace Game
