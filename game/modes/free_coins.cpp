/*
 * Builds the free-coins popup from code and pays out its reward. BuildFreeCoins, registered as the
 * template's builder, lays out the card and hands the popup behaviour and both buttons to the
 * FreeCoins component, which connects to them when it wakes. A watched advert then credits the
 * coins first, closes the popup and only afterwards posts the fly-out event, so the animation
 * plays no part in the payment. The amount comes from FreeCoinsConfig both for the message and for
 * the payment.
 */
#include "game/modes/free_coins.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/ui/ui_node.h"
#include "framework/events/static_bus.h"
#include "framework/popup/popup_skin.h"
#include "framework/popup/ui_popup_transition.h"
#include "framework/singletons/global_routine_host.h"
#include "game/catalogue/events.h"
#include "game/core/config_asset.h"
#include "game/core/data_resources.h"
#include "game/progression/ui_art.h"
#include "game/ui/localized_text.h"
#include "game/ui/screen_kit.h"
#include "game/ui/widget_skin.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::UI::TextAnchor;
using Engine::UI::UINode;
using Zintra::Framework::PopupPalette;

constexpr float CARD_WIDTH = 860;
constexpr float CARD_HEIGHT = 900;

void BuildFreeCoins(Engine::GameObject& root) {
    UINode popup(root);
    popup.Stretch();
    root.AddComponent<Zintra::Framework::UIPopupTransitionBackground>().setColor(PopupPalette::DIM);
    root.AddComponent<Zintra::Framework::UIPopupTransitionScale>();
    root.AddComponent<Zintra::Framework::UIPopupTransitionFade>();
    auto& behaviour = root.AddComponent<Zintra::Framework::UIPopupBehaviour>();

    UINode panel = Kit::TitledCard(popup, CARD_WIDTH, CARD_HEIGHT, "freeCoins.title");

    // A big coin in a soft gold glow under the header.
    UINode coin = panel.Child("Coin").Anchors({0.5f, 1}, {0.5f, 1}).Size(300, 300).Pos(0, -Kit::PopupLook()._headerHeight - 170);
    // Negative insets push the glow 40 past each side of the 300 coin node, making it 380 wide,
    // while the icon is inset to 220.
    coin.Child("Glow").Stretch(-40, -40, -40, -40).AddImage(WidgetSkin::Circle(), Color::FromBytes(255, 226, 150, 120)).setRaycastTarget(false);
    coin.Child("Icon").Stretch(40, 40, 40, 40).AddImage(WidgetSkin::Coin(), Color::White()).setRaycastTarget(false);

    const int coins = FreeCoinsConfig::Get().coins();
    // The top inset clears the coin: its centre lies 170 below the header and its half height is
    // 150, so it ends at 320 and the text area starts at 330.
    UINode content = panel.Child("TxtContent").Stretch(70, 60 + Kit::PopupLook()._buttonHeight + 30, 70, Kit::PopupLook()._headerHeight + 330);
    Engine::UI::Text& text = content.AddText("", 50, PopupPalette::TEXT, TextAnchor::MiddleCenter);
    text.setWrap(true);
    text.setBestFit(true, 30);
    text.setRaycastTarget(false);
    content.Add<LocalizedText>("freeCoins.message").SetArguments(coins);

    // Half a button plus 26 on either side of the middle leaves a gap of 52 between the two
    // buttons.
    const float offset = Kit::PopupLook()._buttonWidth / 2 + 26;
    Engine::UI::Button& close = Kit::LargeButton(panel, "BtnClose", "common.btn.close", PopupPalette::SECONDARY, -offset, Kit::PopupLook());
    Engine::UI::Button& watchButton = Kit::LargeButton(panel, "BtnWatch", "ads.btn.watch", PopupPalette::PRIMARY, offset, Kit::PopupLook());
    // The advert badge hangs over the watch button's top corner, clear of its label.
    if (Engine::Sprite video = UiArt::Get("icon_video"); video.texture)
        UINode(watchButton.gameObject()).Child("Badge").Anchor({1, 1}).Size(84, 84).Pos(-6, 22).AddImage(video, Color::White()).setRaycastTarget(false);
    auto& watch = watchButton.gameObject().AddComponent<UIButtonAdReward>();
    watch.setPlacement(AdsRewardPlacement::Home_Button_Coin);

    // The parts must be set before the component wakes, because Awake connects only the buttons it
    // finds and does not look again.
    root.AddComponent<FreeCoins>().setParts(&behaviour, &watch, &close);
}

}  // namespace

const FreeCoinsConfig& FreeCoinsConfig::Get() { return ConfigOrDefaults<FreeCoinsConfig>(); }

void FreeCoins::RegisterTemplate() { Engine::Template::Register(TEMPLATE, &BuildFreeCoins); }

void FreeCoins::setParts(Zintra::Framework::UIPopupBehaviour* popup, UIButtonAdReward* watch, Engine::UI::Button* close) {
    _popup = popup;
    _btnWatch = watch;
    _btnClose = close;
}

void FreeCoins::Awake() {
    if (auto* w = _btnWatch.Get()) Hold(w->eventReward.Connect(Engine::Delegate<bool>::From<&FreeCoins::BtnWatch_Reward>(*this)));
    if (auto* c = _btnClose.Get()) Hold(c->onClick.Connect(Engine::Delegate<>::From<&FreeCoins::BtnClose_OnClick>(*this)));
}

// An advert that earned no reward leaves the popup open and pays nothing.
void FreeCoins::BtnWatch_Reward(bool isRewarded) {
    if (!isRewarded) return;
    const int coins = FreeCoinsConfig::Get().coins();
    DataResources::Earn(ResourceType::Coin, coins);
    // The button's position is read now, while the popup still exists; the fly-out starts after it
    // has closed.
    const Engine::Vec3 from = _btnWatch.Get() ? _btnWatch.Get()->transform().position() : Engine::Vec3{};
    // Captures plain values and not `this`, so it can run once the component is gone.
    auto fly = [coins, from] {
        Zintra::Framework::StaticBus<EventResourceSpreadStart>::Post(EventResourceSpreadStart(coins, from, ResourceType::Coin));
    };
    Zintra::Framework::UIPopupBehaviour* popup = _popup.Get();
    // With no popup to wait for, the fly-out is posted at once.
    if (!popup) {
        fly();
        return;
    }
    // After every closing listener ran (the top bar shows itself again in one of them).
    popup->onClosed.AddListener(this, "FreeCoins.fly", [fly] { Zintra::Framework::RoutineUtility::WaitForEndOfFrame(fly); });
    // Comes after the listener is added, so the closing it triggers cannot be missed.
    popup->ForceClose();
}

void FreeCoins::BtnClose_OnClick() {
    if (auto* p = _popup.Get()) p->Close();
}

}  // namespace Game
