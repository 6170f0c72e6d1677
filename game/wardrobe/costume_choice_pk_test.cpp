/*
 * Tests how the costume-choice screen is left or confirmed: the battle's required slots, the two
 * outfits handed over, the cancel and home buttons, and the wait behind a slow loading cover. The
 * tests press real buttons by path and watch the bus with subscriptions of their own. Those
 * lambdas capture locals by reference, so they must be removed before the test returns or a later
 * post would reach dead variables.
 */
#include "game/wardrobe/costume_choice_pk.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "framework/popup/ui_popup_behaviour.h"
#include "framework/popup/ui_popup_confirm.h"
#include "game/ui/ui_notification_text.h"
#include "game/wardrobe/choice_test_support.h"
#include "game/wardrobe/costume_choice_confirm.h"

namespace Game {
namespace {

using ChoiceTesting::ChoiceTest;

// Identifies the tests' own subscriptions.
const char KEY = 0;
using ChoiceTesting::Mode;
using Engine::GameObject;
using T = CostumeType;

// Gives an empty string when there is no pop-up root, notification line or text. The pointer
// refers to one static string, so it holds only until the next call.
const char* NoticeText() {
    static std::string text;
    text.clear();
    if (Zintra::Framework::UIPopupHelper::popupRoot())
        if (auto* line = Zintra::Framework::UIPopupHelper::popupRoot()->GetComponentInChildren<UINotificationText>())
            if (line->txtMain()) text = line->txtMain()->text();
    return text.c_str();
}

bool ConfirmView(const ChoiceTest&, GameObject& screen) { return screen.GetComponent<CostumeChoiceConfirm>()->isConfirmView(); }

TEST_F(ChoiceTest, BattleConfirmNeedsEveryRequiredSlot) {
    OwnAll();
    Open(Mode::PK);
    EXPECT_TRUE(At("Dressing/PK").activeSelf());
    EXPECT_FALSE(At("Dressing/BtnConfirm").activeSelf()) << "the battle's own confirm replaces the plain one";

    // The default outfit has no hair, eyes or mouth of its own.
    Press("Dressing/PK/BtnConfirm");
    EXPECT_FALSE(ConfirmView(*this, *screen));
    EXPECT_STREQ(NoticeText(), CostumeChoicePK::s_costumeChoiceInvalid);

    for (CostumeType type : screen->GetComponent<CostumeChoicePK>()->typeRequired()) {
        const auto& items = manager->GetCostumesByType(type);
        ASSERT_FALSE(items.empty()) << CostumeTypeHelper::Name(type);
        // Equips through the skin directly, with no choice events, so that the confirm check is
        // seen to read the worn outfit itself.
        Skin().Equip(items.back());
    }
    Press("Dressing/PK/BtnConfirm");
    EXPECT_TRUE(ConfirmView(*this, *screen));
    EXPECT_TRUE(At("Confirm/BtnOK/Face/OKPK").activeSelf());
    EXPECT_FALSE(At("Confirm/BtnOK/Face/OKCosplay").activeSelf());
}

TEST_F(ChoiceTest, ConfirmStartHandsBothOutfitsToTheBattleAndCancelReturnsWithoutLoading) {
    OwnAll();
    Open(Mode::PK);
    Skin().Equip(C("moss/hood"));
    const int loadingsBefore = loadings;

    // The seeds 3 here and 99 below make both draws repeatable, so the comparison of the two
    // rivals cannot pass or fail by chance.
    Engine::Random::InitState(3);
    ChoiceBus::Post(EventCostumeChoiceConfirmStart());
    EXPECT_EQ(GameStateManager::pkPlayerCostume(), *Skin().costumeDict());
    // A copy, since the second confirm start overwrites the stored rival outfit.
    const Outfit firstRival = GameStateManager::pkEnemyCostume();
    EXPECT_FALSE(firstRival.empty());
    EXPECT_TRUE(ConfirmView(*this, *screen));

    Press("Confirm/BtnCancel");
    EXPECT_FALSE(ConfirmView(*this, *screen));
    EXPECT_EQ(loadings, loadingsBefore) << "cancelling does not reload the outfit";
    EXPECT_EQ(Worn(T::Hat), "moss/hood");
    EXPECT_TRUE(ScreenShown());

    Engine::Random::InitState(99);
    ChoiceBus::Post(EventCostumeChoiceConfirmStart());
    EXPECT_NE(GameStateManager::pkEnemyCostume(), firstRival) << "each confirm draws a new rival";

    int confirms = 0;
    Zintra::Framework::StaticBus<EventCostumeChoiceConfirm>::Subscribe(
        Engine::Delegate<const EventCostumeChoiceConfirm&>::FromLambda(this, &KEY, [&](const EventCostumeChoiceConfirm&) { ++confirms; }));
    Press("Confirm/BtnOK");
    EXPECT_EQ(confirms, 1);
    // Hiding takes time, so the clock moves half a second before the screen is checked.
    Advance(0.5f);
    EXPECT_FALSE(ScreenShown()) << "the battle takes over";
    // The subscription is found by the pair of this and &KEY, not by the lambda's body, so an
    // empty lambda removes the counting one.
    Zintra::Framework::StaticBus<EventCostumeChoiceConfirm>::Unsubscribe(
        Engine::Delegate<const EventCostumeChoiceConfirm&>::FromLambda(this, &KEY, [](const EventCostumeChoiceConfirm&) {}));
}

TEST_F(ChoiceTest, WardrobeConfirmShowsThePlainLabelAndNoBattlePart) {
    Open(Mode::Wardrobe);
    EXPECT_FALSE(At("Dressing/PK").activeSelf());
    EXPECT_FALSE(At("Dressing/PhotoHolder").activeSelf()) << "kept hidden until the photo screen exists";
    Press("Dressing/BtnConfirm");
    EXPECT_TRUE(ConfirmView(*this, *screen));
    EXPECT_TRUE(At("Confirm/BtnOK/Face/OKWardrobe").activeSelf());
    EXPECT_FALSE(At("Confirm/BtnOK/Face/OKPK").activeSelf());
}

TEST_F(ChoiceTest, HomeButtonAsksFirstAndOnlyYesGoesHome) {
    Open(Mode::Cosplay);
    int homes = 0;
    // Adds the event's flag, so an event posted with false would leave the count at 0.
    Zintra::Framework::StaticBus<EventHomeStart>::Subscribe(
        Engine::Delegate<const EventHomeStart&>::FromLambda(this, &KEY, [&](const EventHomeStart& e) { homes += e.initCheck(); }));
    // No comes first: the count must stay 0, and the home button must still work for the second
    // round, where Yes brings it to 1.
    for (bool yes : {false, true}) {
        Press("Dressing/BtnHome");
        auto* popup = dynamic_cast<Zintra::Framework::UIPopupConfirm*>(Zintra::Framework::UIPopupBehaviour::top());
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->txtContent()->text(), Platform::Localization::Main().Get("wardrobe.exit.cosplay"));
        // Time for the pop-up to finish opening before its button is pressed; the longer step
        // after the press lets it close before the next round.
        Advance(0.4f);
        popup->gameObject().Find(yes ? "Panel/BtnYes" : "Panel/BtnNo")->GetComponent<Engine::UI::Button>()->Press();
        Advance(0.6f);
        EXPECT_EQ(homes, yes ? 1 : 0);
    }
    EXPECT_FALSE(ScreenShown());
    Zintra::Framework::StaticBus<EventHomeStart>::Unsubscribe(
        Engine::Delegate<const EventHomeStart&>::FromLambda(this, &KEY, [](const EventHomeStart&) {}));
}

TEST_F(ChoiceTest, SlowLoadingCoverKeepsTheScreenHiddenUntilItCompletes) {
    // Replace the instant cover with one that completes on request.
    RemoveInstantLoading();
    static const char key = 0;
    std::function<void()> complete;
    // Keeps the completion callback instead of calling it, which holds the screen in its loading
    // state. It has to be subscribed before Open, because opening starts the loading.
    Zintra::Framework::StaticBus<EventLoadingStart>::Subscribe(Engine::Delegate<const EventLoadingStart&>::FromLambda(
        this, &key, [&](const EventLoadingStart& e) { complete = e.onLoadingComplete(); }));
    OwnAll();
    SetPrice("moss/hood", CostumePrice::reward());
    Open(Mode::Wardrobe);
    EXPECT_FALSE(ScreenShown());
    // The hood has a reward price, so this choice would lead to an unlock prompt once the screen
    // is ready.
    ChoiceBus::Post(EventCostumeChoiceItem(C("moss/hood"), true));
    EXPECT_EQ(ads->rewardedShown, 0) << "no unlock prompt while the outfit loads";
    ASSERT_TRUE(complete);
    complete();
    Frames(2);
    EXPECT_TRUE(ScreenShown());
    EXPECT_TRUE(Unlock().enabled());
    Zintra::Framework::StaticBus<EventLoadingStart>::Unsubscribe(
        Engine::Delegate<const EventLoadingStart&>::FromLambda(this, &key, [](const EventLoadingStart&) {}));
}

}  // namespace
}  // namespace Game
