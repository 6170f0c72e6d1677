// A sample screen of the shared widgets, drawn headless and written as widgets.png: the top bar
// with both counters, a daily-reward card with its countdown, and a notification line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/procedural_sprites.h"
#include "engine/ui/text.h"
#include "game/core/data_resources.h"
#include "game/progression/resource_bar.h"
#include "game/progression/ui_top.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/ui_notification_text.h"
#include "game/ui/ui_text_time_countdown_hms.h"
#include "game/ui/widget_skin.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using P = WidgetPalette;

class WidgetLookTest : public Testing::WidgetLookTest {
protected:
    // For fixed texts only; a text that carries a number, such as the day labels, goes through
    // Format.
    static std::string L(const char* key) { return Platform::Localization::Main().Get(key); }

    // A daily-reward card: header band, four day tiles, the countdown pill.
    UITextTimeCountdownHMS& BuildRewardCard(UINode screen) {
        // Siblings are drawn in the order they are created, so the shadow, panel, header and tiles
        // have to be added from back to front.
        UINode card = screen.Child("RewardCard").Size(960, 700).Pos(0, -260);
        // Negative insets let the shadow reach beyond the card on all four sides. It ignores
        // raycasts, so this overhang takes no touches.
        card.Child("Shadow").Stretch(-26, -36, -26, -14).AddImage(WidgetSkin::Shadow(), P::SHADOW).setRaycastTarget(false);
        card.Child("Panel").Stretch().AddImage(WidgetSkin::Card(), P::PANEL);
        UINode header = card.Child("Header").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 150);
        header.AddImage(WidgetSkin::Card(), P::ACTIVE_TAB);
        // The band uses the card sprite as well; this plain strip, 44 units high, covers its lower
        // end so that the band meets the panel in a straight edge.
        header.Child("Fill").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 44).AddImage({}, P::ACTIVE_TAB);
        Engine::UI::Text& title = header.Child("Title").Stretch(40, 10, 40, 10).AddText(L("dailyReward.title"), 62, Color::White());
        title.setBold(true);
        title.setOutline(4, P::PLUM);
        // The first sparkle hangs on the left end at size 52, slightly above the middle; the
        // second on the right end at size 40, slightly below it.
        for (int i = 0; i < 2; ++i)
            header.Child("Sparkle" + std::to_string(i)).Anchor({i == 0 ? 0.0f : 1.0f, 0.5f}).Size(52.0f - i * 12, 52.0f - i * 12)
                .Pos(i == 0 ? 52.0f : -60.0f, i == 0 ? 14.0f : -18.0f).AddImage(WidgetSkin::Sparkle(), Color(1, 1, 1, 0.9f));

        const int amounts[] = {100, 150, 200, 300};
        for (int i = 0; i < 4; ++i) {
            // The sample state is fixed: day 1 is claimed, day 2 is today, days 3 and 4 are still
            // to come.
            const bool today = i == 1;
            // The centres fall at -327, -109, 109 and 327, which is symmetric about the card's
            // middle. Tiles 196 wide at a step of 218 leave gaps of 22, so a change to one of
            // these numbers needs the others adjusted.
            UINode tile = card.Child("Day" + std::to_string(i + 1)).Anchor({0.5f, 1}).Size(196, 250)
                              .Pos(-327.0f + 218.0f * i, -185);
            tile.AddImage(WidgetSkin::Card(), today ? Color::FromBytes(255, 236, 244) : Color::FromBytes(246, 241, 253));
            // The group fades the tile together with its coin and texts, which tinting the tile's
            // image alone would not do.
            if (i == 0) tile.AddGroup(0.55f);   // claimed
            if (today)
                tile.Child("Sparkle").Size(36, 36).Pos(46, 42).AddImage(WidgetSkin::Sparkle(), P::GOLD);
            const std::string dayText =
                today ? L("dailyReward.today") : Platform::Localization::Main().Format("dailyReward.day", i + 1);
            Engine::UI::Text& day = tile.Child("Label").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size(0, 56).Pos(0, -8)
                                        .AddText(dayText, 32, today ? P::PINK : P::SOFT_PLUM);
            day.setBold(true);
            tile.Child("Coin").Size(96, 96).Pos(0, 4).AddImage(WidgetSkin::Coin(), Color::White()).setPreserveAspect(true);
            Engine::UI::Text& amount = tile.Child("Amount").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(0, 56).Pos(0, 10)
                                           .AddText("x" + std::to_string(amounts[i]), 36, P::PLUM);
            amount.setBold(true);
        }

        // The pill spans 130 to 240 above the card's lower edge. The tiles end at 700 - 185 - 250
        // = 265, so 25 units stay free between them.
        UINode pill = card.Child("Countdown").Anchor({0.5f, 0}).Size(700, 110).Pos(0, 130);
        pill.AddImage(WidgetSkin::Pill(), P::COUNTER);
        pill.Child("Clock").Anchor({0, 0.5f}).Size(78, 78).Pos(22, 0).AddImage(WidgetSkin::Clock(), Color::White());
        // The clock takes up 22 to 100 from the left end, so a left inset of 110 keeps the text
        // clear of it.
        UINode label = pill.Child("TxtTime").Stretch(110, 6, 36, 6);
        Engine::UI::Text& text = label.AddText("", 42, P::PLUM, TextAnchor::MiddleCenter);
        text.setBold(true);
        text.setBestFit(true, 26);
        // Sits on the same node as the text it writes, which starts empty. The countdown is not
        // started here: the caller does that through the returned reference.
        auto& countdown = label.Add<UITextTimeCountdownHMS>();

        // Reaches from 64 below the card's lower edge to 56 above it, so the button straddles the
        // edge.
        UINode claim = card.Child("BtnClaim").Anchor({0.5f, 0}).Size(420, 120).Pos(0, -64);
        claim.Child("Base").Stretch(0, -10, 0, 10).AddImage(WidgetSkin::Pill(), P::Darker(P::INACTIVE_TAB, 0.85f));
        claim.Child("Face").Stretch().AddImage(WidgetSkin::Pill(), P::INACTIVE_TAB);
        Engine::UI::Text& claimText = claim.Child("Label").Stretch(10, 6, 10, 10).AddText(L("dailyReward.btn.claim"), 52, Color::White());
        claimText.setBold(true);
        claimText.setOutline(4, P::Darker(P::INACTIVE_TAB, 0.6f));
        return countdown;
    }
};

TEST_F(WidgetLookTest, TopBarCountdownAndNotificationOnALilacScreen) {
    DataResources::coin() = 12480;
    DataResources::gem() = 36;
    UINode screen = Screen("Home");
    Engine::Renderer* renderer = Engine::Renderer::Current();
    ASSERT_NE(renderer, nullptr);
    screen.AddImage(Engine::UI::ProceduralSprites::VerticalGradient(*renderer, 4, 256, P::BACKGROUND, P::BACKGROUND_LOW, 0, "bg"),
                    Color::White()).setRaycastTarget(false);
    // A few soft sparkles in the empty middle of the hub.
    struct Spark { float x, y, size; Color colour; };
    // Created before the bar and the card, so the sparkles lie behind both.
    for (const Spark& s : {Spark{-380, 520, 64, P::LILAC}, Spark{420, 120, 48, P::PINK}, Spark{-300, 160, 36, P::GOLD},
                           Spark{330, 640, 40, P::TEAL}})
        screen.Child("Deco").Size(s.size, s.size).Pos(s.x, s.y).AddImage(WidgetSkin::Sparkle(), s.colour.WithAlpha(0.7f));

    UITop* top = Engine::Instantiate(WidgetTemplates::TOP, &screen.go()).GetComponent<UITop>();
    ASSERT_NE(top, nullptr);
    UITextTimeCountdownHMS& countdown = BuildRewardCard(screen);
    // This is 20537.6 s, or 5 h 42 min 17.6 s. The two Advance calls below add up to 0.9 s, and
    // the text expected at the end is 05:42:17, so the start value and both steps have to be
    // changed together.
    countdown.Construct(5 * 3600 + 42 * 60 + 17.6f);
    countdown.SetStringHeader(LocalizationManager::instance()->strNextReward());
    Advance(0.3f);
    UINotificationText* line = UINotificationText::Push(LocalizationManager::instance()->strNotEnoughCoin());
    ASSERT_NE(line, nullptr);
    Advance(0.6f);   // the line has risen and is fully shown

    const std::filesystem::path path = Testing::ScreenshotDir() / "widgets.png";
    // Written before the text and colour checks, so the picture is there to look at even when one
    // of them fails.
    ASSERT_TRUE(backend().WriteScreenshot(path));
    std::cout << "screenshot: " << path.string() << "\n";

    EXPECT_EQ(top->resourceBarCoin()->txtCount()->text(), "12,480");
    EXPECT_EQ(countdown.text()->text(), "Next reward in 05:42:17");
    // The coin icon is gold, the gem teal, the message pill plum.
    const Engine::Rect coin = top->resourceBarCoin()->gameObject().Find("Icon")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // The sample is taken off the icon's centre and must stay inside the icon if its size changes.
    // Gold shows as strong red, fair green and little blue; wide limits rather than exact values
    // leave room for shading in the sprite.
    const auto gold = PixelAt(coin.center() + Engine::Vec2{-22, 0});
    EXPECT_GT(gold.r, 220);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 130);
    const Engine::Rect gem = top->resourceBarGem()->gameObject().Find("Icon")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const auto teal = PixelAt(gem.center() + Engine::Vec2{0, -10});
    EXPECT_LT(teal.r, 140);
    EXPECT_GT(teal.b, 150);
    // Relies on the first child of the notification being its pill; a child inserted before it
    // would move the sample point.
    const Engine::Rect body = line->gameObject().child(0).GetComponent<Engine::UI::RectTransform>()->WorldRect();
    // Sampled near the left end and off the middle line, since a letter could lie under the
    // centre. A light colour would fail the green limit and black the red one.
    const auto plum = PixelAt({body.x + 60, body.center().y - 30});
    EXPECT_LT(plum.g, 90);
    EXPECT_GT(plum.r, 60);
}

}  // namespace
}  // namespace Game
