/*
 * Checks the number on a resource bar: how it is formatted, how it counts towards a changed
 * balance, and how a forced value interrupts that count. The fixture builds a minimal bar by hand,
 * and the tests change the shared balances and advance time to see the text partway and at rest.
 * The last test needs no bar, as it calls the formatter directly.
 */
#include "game/progression/resource_bar.h"

#include <gtest/gtest.h>

#include "game/core/data_resources.h"
#include "game/progression/widgets_test_support.h"

namespace Game {
namespace {

class ResourceBarTest : public Testing::WidgetTest {
protected:
    // The bar reads its set-up when it wakes: it is built detached and then attached, as a
    // template is.
    ResourceBar& MakeBar(ResourceType type) {
        auto detached = Engine::GameObject::Create("Bar");
        Engine::UI::UINode node(*detached);
        node.Size(190, 76);
        text = &node.Child("TxtCount").Stretch(40, 0, 48, 0).AddText("", 36, Engine::Color::Black());
        auto& bar = node.Add<ResourceBar>();
        bar.setType(type);
        bar.setTxtCount(text);
        canvasObject->AddChild(std::move(detached));
        return bar;
    }
    Engine::UI::Text* text = nullptr;
};

TEST_F(ResourceBarTest, ShowsTheBalanceWithSeparatorsAndCountsToEachChangeOnRealTime) {
    DataResources::coin() = 1234567;
    ResourceBar& bar = MakeBar(ResourceType::Coin);
    Engine::UI::Text& label = *text;
    EXPECT_EQ(label.text(), "1,234,567");

    // Game time stands still from here on, so the text can only move if the count runs on real
    // time.
    Engine::Time::setTimeScale(0);
    DataResources::coin() = 1234567 + 700;
    EXPECT_EQ(bar.currentValue(), 1234567 + 700);
    // Partway through the count, so the text must have left the old number without reaching the
    // new one. The next step brings the total to 0.71 s, when it must be exact.
    Advance(0.35f);
    const std::string midway = label.text();
    EXPECT_NE(midway, "1,234,567");
    EXPECT_NE(midway, "1,235,267");
    Advance(0.36f);
    EXPECT_EQ(label.text(), "1,235,267");

    DataResources::Spend(ResourceType::Coin, 267);   // spending counts down the same way
    Advance(0.1f);
    EXPECT_NE(label.text(), "1,235,000");
    Advance(0.65f);
    EXPECT_EQ(label.text(), "1,235,000");
}

TEST_F(ResourceBarTest, ForceUpdateShowsANumberAtOnceAndStopsTheCount) {
    ResourceBar& bar = MakeBar(ResourceType::Gem);
    EXPECT_EQ(text->text(), "0");
    DataResources::gem() = 40;
    // Long enough for the count to 40 to be under way, so the forced value has something to
    // interrupt.
    Advance(0.2f);
    bar.ForceUpdateValue(10);
    EXPECT_EQ(text->text(), "10");
    Advance(1.0f);
    EXPECT_EQ(text->text(), "10") << "the stopped count does not come back";
    // Forcing a number leaves the balance alone, so an update counts from 10 to the real 40.
    bar.UpdateValue();
    Advance(0.75f);
    EXPECT_EQ(text->text(), "40");
}

TEST_F(ResourceBarTest, ThePlusBadgeResizesTheBarAndItsText) {
    ResourceBar& bar = MakeBar(ResourceType::Coin);
    Engine::GameObject& plus = bar.gameObject().CreateChild("ObjPlus");
    bar.setObjPlus(&plus);
    auto* rect = bar.gameObject().GetComponent<Engine::UI::RectTransform>();
    auto* textRect = text->gameObject().GetComponent<Engine::UI::RectTransform>();
    // Checked off first and then on, so the second half also proves that both sizes are restored.
    bar.SetPlusEnabled(false);
    EXPECT_FALSE(plus.activeSelf());
    EXPECT_FLOAT_EQ(rect->rect().width, ResourceBar::WIDTH_WITHOUT_PLUS);
    EXPECT_FLOAT_EQ(textRect->offsetMax().x, -20);
    bar.SetPlusEnabled(true);
    EXPECT_TRUE(plus.activeSelf());
    EXPECT_FLOAT_EQ(rect->rect().width, ResourceBar::WIDTH_WITH_PLUS);
    EXPECT_FLOAT_EQ(textRect->offsetMax().x, -48);
}

// The exact form ends at 9,999,999. Cutting digits off instead of rounding keeps a balance from
// looking larger than it is: 99,999,999 gives 99.9M, not 100.0M. The one decimal is dropped once
// the number has three digits before it, as in 123M.
TEST(ResourceBarText, BalancesUpToTheThresholdAreExactLargerOnesAbbreviatedNeverRoundedUp) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},          {999, "999"},          {1234567, "1,234,567"}, {9999999, "9,999,999"},
        {10000000, "10.0M"}, {12345678, "12.3M"}, {99999999, "99.9M"},    {123456789, "123M"},
        {999999999, "999M"}, {1000000000, "1.0B"}, {2147483647, "2.1B"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ResourceBar::CountText(value), text) << value;
}

}  // namespace
}  // namespace Game
