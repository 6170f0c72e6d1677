/*
 * Drives the paying buttons with simulated taps and checks the balance, the answer given to
 * listeners and the notice on screen. The fixture builds each button in a screen of its own, with
 * an icon and a price text in a row, so the layout refresh has a group to work on. The payment
 * tests set the balance, construct the price, let frames pass and then tap. The other tests check
 * how a price is written and that an authored one appears without a call to Construct.
 */
#include "game/progression/ui_button_resource.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/core/data_resources.h"
#include "game/progression/resource_bar.h"
#include "game/progression/ui_button_coin.h"
#include "game/progression/ui_top.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_notification_text.h"

namespace Game {
namespace {

class PayButtonTest : public Testing::WidgetTest {
protected:
    // A price button as screens build it: a row (icon + price) inside the button.
    template <class T>
    T& MakeButton(const std::string& name) {
        Engine::UI::UINode node = Screen("Screen" + name).Child(name).Anchor({0.5f, 0.5f}).Size(320, 140);
        node.AddImage();
        node.AddButton();
        Engine::UI::UINode row = node.Child("Row").Stretch();
        // Built before the button component is added, whose Awake looks for a layout group among
        // the children just once.
        row.Add<Engine::UI::HorizontalLayoutGroup>();
        row.Child("Icon").Size(60, 60).AddImage();
        Engine::UI::Text& price = row.Child("TxtCount").Size(200, 80).AddText("", 40, Engine::Color::White());
        T& button = node.Add<T>();
        button.setTxtCount(&price);
        return button;
    }
    // Answers an empty string when there is no notice line or it is hidden, so cases without a
    // shortage can compare against "".
    std::string NoticeText() {
        auto* line = popupRoot->GetComponentInChildren<UINotificationText>(true);
        return line && line->gameObject().activeInHierarchy() ? line->txtMain()->text() : "";
    }
};

TEST_F(PayButtonTest, PayingTakesThePriceOrTellsWhatIsMissing) {
    struct Case {
        ResourceType type;
        int balance;
        int price;
        bool paid;
        int left;
        const char* notice;   // locale key of the shortage notice, or "" for none
    };
    // The coin rows sit on the border: 500 pays a price of 500 and leaves 0, while 499 fails and
    // stays 499. The gem rows check that the shortage notice follows the currency.
    const Case cases[] = {
        {ResourceType::Coin, 500, 500, true, 0, ""},
        {ResourceType::Coin, 499, 500, false, 499, "notice.notEnoughCoin"},
        {ResourceType::Gem, 12, 5, true, 7, ""},
        {ResourceType::Gem, 4, 5, false, 4, "notice.notEnoughGem"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        auto& button = MakeButton<UIButtonResource>("BtnPay" + std::to_string(i++));
        *DataResources::Get(c.type) = c.balance;
        button.Construct(c.price, c.type);
        std::vector<bool> answers;
        // A list instead of a flag also catches a press that raises the event twice or not at all.
        button.eventPurchase.AddListener(this, "p", [&answers](bool paid) { answers.push_back(paid); });
        Frames();
        UINotificationText::Push("");   // clear the line of the previous case
        TapOn(button.gameObject());
        EXPECT_EQ(answers, std::vector<bool>{c.paid});
        EXPECT_EQ(DataResources::Get(c.type)->value(), c.left);
        EXPECT_EQ(NoticeText(), *c.notice ? Platform::Localization::Main().Get(c.notice) : "");
        // The button hangs directly under its screen, so this removes the whole screen before the
        // next case builds another.
        Engine::DestroyImmediate(*button.gameObject().parent());
    }
}

// Both balances start at 300, so charging the wrong currency would show: coins go to 300 - 120 =
// 180 and gems stay.
TEST_F(PayButtonTest, ACoinButtonPaysInCoins) {
    DataResources::coin() = 300;
    DataResources::gem() = 300;
    auto& button = MakeButton<UIButtonCoin>("BtnCoin");
    button.Construct(120);
    bool paid = false;
    button.eventPurchase.AddListener(this, "p", [&paid](bool ok) { paid = ok; });
    Frames();
    TapOn(button.gameObject());
    EXPECT_TRUE(paid);
    EXPECT_EQ(DataResources::coin().value(), 180);
    EXPECT_EQ(DataResources::gem().value(), 300);
}

TEST_F(PayButtonTest, PricesShowPlainWhileTheBarGroupsThousands) {
    // One number feeds the balance and both prices, so the expected texts differ only in the
    // separators.
    DataResources::coin() = 1234567;
    UITop* top = Engine::Instantiate(WidgetTemplates::TOP, &Screen("Home").go()).GetComponent<UITop>();
    auto& resource = MakeButton<UIButtonResource>("BtnPrice");
    resource.Construct(1234567, ResourceType::Coin);
    auto& coin = MakeButton<UIButtonCoin>("BtnCoinPrice");
    coin.Construct(1234567);
    Frames(2);
    EXPECT_EQ(resource.txtCount()->text(), "1234567");
    EXPECT_EQ(coin.txtCount()->text(), "1234567");
    EXPECT_EQ(top->resourceBarCoin()->txtCount()->text(), "1,234,567");
}

TEST_F(PayButtonTest, AnAuthoredPriceShowsOnTheFirstFrame) {
    auto& button = MakeButton<UIButtonResource>("BtnAuthored");
    // Gem differs from the default currency, so the type check below proves that Start passed the
    // authored one on.
    button.setPrice(75, ResourceType::Gem);
    button.setConstructAtStart(true);
    Frames();
    EXPECT_EQ(button.txtCount()->text(), "75");
    EXPECT_EQ(button.type(), ResourceType::Gem);
}

}  // namespace
}  // namespace Game
