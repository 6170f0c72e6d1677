// The reward fly-out drawn headless mid-flight, written as resource_spread.png (and an early
// and a late frame beside it) so its look can be checked by eye.
#include "game/progression/economy_templates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/procedural_sprites.h"
#include "framework/events/static_bus.h"
#include "game/catalogue/events.h"
#include "game/core/data_resources.h"
#include "game/progression/resource_spread.h"
#include "game/progression/ui_top.h"
#include "game/progression/widgets_test_support.h"
#include "game/ui/widget_skin.h"

namespace Game {
namespace {

using Engine::Color;
using P = WidgetPalette;

using FlyOutLookTest = Testing::WidgetLookTest;

TEST_F(FlyOutLookTest, CoinsBurstFromTheButtonAndFlyIntoTheTopBar) {
    DataResources::coin() = 12480;
    DataResources::gem() = 36;
    Engine::UI::UINode screen = Screen("Home");
    auto* renderer = Engine::Renderer::Current();
    ASSERT_NE(renderer, nullptr);
    screen.AddImage(Engine::UI::ProceduralSprites::VerticalGradient(*renderer, 4, 256, P::BACKGROUND, P::BACKGROUND_LOW, 0, "bg"),
                    Color::White()).setRaycastTarget(false);
    // The button that granted the reward, in the lower middle.
    Engine::UI::UINode button = screen.Child("BtnClaim").Size(460, 150).Pos(0, -420);
    button.AddImage(WidgetSkin::Pill(), P::PINK);
    button.Child("Label").Stretch().AddText("Claim", 56, Color::White()).setBold(true);
    UITop* top = Engine::Instantiate(WidgetTemplates::TOP, &screen.go()).GetComponent<UITop>();
    ASSERT_NE(top, nullptr);
    Advance(0.2f);

    DataResources::Earn(ResourceType::Coin, 500);
    Zintra::Framework::StaticBus<EventResourceSpreadStart>::Post(
        EventResourceSpreadStart(500, button.go().transform().position(), ResourceType::Coin));
    Advance(0.3f);
    Shot("resource_spread_burst.png");
    // The receiving bar is drawn above the dim, the top bar's card beneath it.
    const Engine::Rect pill =
        top->gameObject().Find("Resources/ResourceBarCoin/Pill")->GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const Engine::Rect card = top->gameObject().GetComponent<Engine::UI::RectTransform>()->WorldRect();
    const auto coinPill = PixelAt({pill.center().x, pill.y + 8});
    const auto dimCard = PixelAt({card.x + 240, card.center().y});
    EXPECT_GT(coinPill.g, dimCard.g + 40) << "the backdrop dims the screen but not the receiving bar";

    Advance(0.8f);
    Shot("resource_spread.png");
    Advance(0.25f);
    Shot("resource_spread_landing.png");
    Advance(2.5f);
    EXPECT_EQ(top->resourceBarCoin()->txtCount()->text(), "12,980");
}

}  // namespace
}  // namespace Game
