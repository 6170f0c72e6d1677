/*
 * Instantiates the registered top-bar template under a "Home" screen and checks what a player
 * would see: balances, button swaps, "+" badges, pill positions and the popup that hides the
 * screen. The base fixture sets the balances and registers the template before it creates the bar,
 * then runs two frames so the layout has settled when a test reads rectangles. The derived fixture
 * changes one popup name, which has to happen before that registration.
 */
#include "game/progression/ui_top.h"

#include <gtest/gtest.h>

#include "framework/popup/ui_popup_message.h"
#include "game/core/data_resources.h"
#include "game/progression/resource_bar.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_layout_controller.h"

namespace Game {
namespace {

class UITopTest : public Testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        DataResources::coin() = 1250;
        DataResources::gem() = 36;
        TopBarOptions options;
        options.coinPopup = std::string(Zintra::Framework::UIPopupMessage::DEFAULT_TEMPLATE);
        options.gemPopup = gemPopup;
        // The registered builder captures a copy of the options, so both popup names must be
        // filled in before this call; later changes to them would not reach the bar.
        WidgetTemplates::Register(options);
        screen = &Screen("Home").go();
        top = Engine::Instantiate(WidgetTemplates::TOP, screen).GetComponent<UITop>();
        ASSERT_NE(top, nullptr);
        Frames(2);
    }
    // The path is relative to the bar and must name an existing node, because the result of the
    // lookup is dereferenced at once.
    Engine::Rect WorldRectOf(const char* path) {
        return top->gameObject().Find(path)->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    }

    Engine::GameObject* screen = nullptr;
    UITop* top = nullptr;
    std::string gemPopup = std::string(Zintra::Framework::UIPopupMessage::DEFAULT_TEMPLATE);
};

class UITopWithoutGemShopTest : public UITopTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which copies the name into the options; cleared
        // afterwards, the gem badge would still have its popup.
        gemPopup.clear();
        UITopTest::SetUp();
    }
};

TEST_F(UITopWithoutGemShopTest, APlusThatWouldOpenNothingStaysHidden) {
    EXPECT_FALSE(top->resourceBarGem()->objPlus()->activeSelf());
    EXPECT_TRUE(top->resourceBarCoin()->objPlus()->activeSelf());
    // Enabling the badges of the whole bar must not bring back one that was hidden for want of a
    // popup.
    top->SetPlusEnabled(true);
    EXPECT_FALSE(top->resourceBarGem()->objPlus()->activeSelf());
    EXPECT_FALSE(top->gameObject().Find("BtnSettings")->activeSelf());   // no settings screen yet
}

TEST_F(UITopTest, ShowsBothBalancesAndFreezesItsLayoutAfterTheFirstFrame) {
    EXPECT_EQ(top->resourceBarCoin()->txtCount()->text(), "1,250");
    EXPECT_EQ(top->resourceBarGem()->txtCount()->text(), "36");
    ASSERT_NE(top->layoutController(), nullptr);
    for (auto& group : top->layoutController()->layoutGroups()) EXPECT_FALSE(group->enabled());
    EXPECT_EQ(top->objParent(), screen) << "the bar's parent by default";
    // The coin pill sits left of the gem pill, both inside the bar.
    const Engine::Rect coin = WorldRectOf("Resources/ResourceBarCoin");
    const Engine::Rect gem = WorldRectOf("Resources/ResourceBarGem");
    EXPECT_LT(coin.max().x, gem.x);
    EXPECT_LT(gem.max().x, WorldRectOf("BtnSettings").x);
}

TEST_F(UITopTest, SetBackSwapsHomeAndBack) {
    // Both buttons are built at the same spot on the left, so exactly one may be active: false
    // shows the back button, true the home button.
    top->SetBack(false);
    EXPECT_FALSE(top->objHome()->activeSelf());
    EXPECT_TRUE(top->objBack()->activeSelf());
    top->SetBack(true);
    EXPECT_TRUE(top->objHome()->activeSelf());
    EXPECT_FALSE(top->objBack()->activeSelf());
}

TEST_F(UITopTest, HidingThePlusBadgesShrinksThePillsAndTheRowFollowsOnce) {
    const float gemRight = WorldRectOf("Resources/ResourceBarGem").max().x;
    const float coinLeft = WorldRectOf("Resources/ResourceBarCoin").x;
    top->SetPlusEnabled(false);
    EXPECT_FALSE(top->resourceBarCoin()->objPlus()->activeSelf());
    Frames(2);
    EXPECT_FLOAT_EQ(WorldRectOf("Resources/ResourceBarCoin").width, ResourceBar::WIDTH_WITHOUT_PLUS);
    EXPECT_FLOAT_EQ(WorldRectOf("Resources/ResourceBarGem").max().x, gemRight) << "the row stays right-aligned";
    // Each pill narrows by the same difference. With the right end fixed, the coin pill's left
    // edge moves by its own loss plus the gem pill's, hence the factor 2.
    EXPECT_FLOAT_EQ(WorldRectOf("Resources/ResourceBarCoin").x,
                    coinLeft + 2 * (ResourceBar::WIDTH_WITH_PLUS - ResourceBar::WIDTH_WITHOUT_PLUS));
    for (auto& group : top->layoutController()->layoutGroups()) EXPECT_FALSE(group->enabled()) << "frozen again";
}

TEST_F(UITopTest, TheScreenHidesWhileACurrencyPopupIsOpen) {
    TapOn(*top->resourceBarCoin()->objPlus());
    ASSERT_EQ(Zintra::Framework::UIPopupBehaviour::popupCount(), 1);
    EXPECT_FALSE(screen->activeSelf());
    Advance(0.3f);
    Zintra::Framework::UIPopupBehaviour::top()->Close();
    Advance(0.3f);
    EXPECT_EQ(Zintra::Framework::UIPopupBehaviour::popupCount(), 0);
    EXPECT_TRUE(screen->activeSelf());
}

}  // namespace
}  // namespace Game
