/*
 * Sends records through the static bus and checks what reaches the handlers. A test subscribes a
 * Catcher for one record type, posts, then unsubscribes. Field checks run inside the handler while
 * the post is under way, and the call counts at the end prove that they ran. The Catchers are
 * locals of the test, so they must leave the bus before the test returns.
 */
#include "game/catalogue/events.h"

#include <gtest/gtest.h>

#include "engine/core/delegate.h"
#include "framework/events/static_bus.h"

namespace Game {
namespace {

using Zintra::Framework::StaticBus;

// Counts the call even when onEvent is empty, so a test can check delivery without looking at the
// record.
template <class Record>
struct Catcher {
    int calls = 0;
    std::function<void(const Record&)> onEvent;
    void On(const Record& e) {
        ++calls;
        if (onEvent) onEvent(e);
    }
    // Unsubscribe is given a second delegate built here, so removal relies on two delegates of the
    // same object and method comparing equal. The Catcher must stay in place while subscribed.
    Engine::Delegate<const Record&> Handler() { return Engine::Delegate<const Record&>::template From<&Catcher::On>(*this); }
};

TEST(GameEvents, RecordsReachTheirHandlersWithTheirFields) {
    const Costume hat("hat/a", CostumeType::Hat);
    Catcher<EventCostumeChoiceItem> item;
    Catcher<EventResourceSpreadStart> spread;
    item.onEvent = [&](const EventCostumeChoiceItem& e) {
        EXPECT_EQ(e.costume(), &hat);
        EXPECT_FALSE(e.isEquip());
    };
    spread.onEvent = [](const EventResourceSpreadStart& e) {
        EXPECT_EQ(e.count(), 50);
        EXPECT_EQ(e.startPosition(), Engine::Vec3(1, -2, 0.5f));
        EXPECT_EQ(e.resourceType(), ResourceType::Gem);
    };
    StaticBus<EventCostumeChoiceItem>::Subscribe(item.Handler());
    StaticBus<EventResourceSpreadStart>::Subscribe(spread.Handler());

    StaticBus<EventCostumeChoiceItem>::Post(EventCostumeChoiceItem(&hat, false));
    StaticBus<EventResourceSpreadStart>::Post(EventResourceSpreadStart(50, {1, -2, 0.5f}, ResourceType::Gem));
    StaticBus<EventPKComplete>::Post(EventPKComplete{});   // nobody listens: nothing happens

    StaticBus<EventCostumeChoiceItem>::Unsubscribe(item.Handler());
    StaticBus<EventResourceSpreadStart>::Unsubscribe(spread.Handler());
    EXPECT_EQ(item.calls, 1);
    EXPECT_EQ(spread.calls, 1);
}

TEST(GameEvents, PhotographStartHandsTheOutfitOverByReference) {
    const Costume hat("hat/a", CostumeType::Hat);
    const Costume bag("bag/a", CostumeType::Bag);
    Outfit outfit = {{CostumeType::Hat, &hat}};
    Catcher<EventPhotographStart> photo;
    photo.onEvent = [&](const EventPhotographStart& e) {
        // Compares addresses, since a copy with equal contents would hide a lost reference.
        EXPECT_EQ(&e.costumes(), &outfit);
        e.costumes()[CostumeType::Bag] = &bag;
    };
    StaticBus<EventPhotographStart>::Subscribe(photo.Handler());
    StaticBus<EventPhotographStart>::Post(EventPhotographStart(outfit));
    StaticBus<EventPhotographStart>::Unsubscribe(photo.Handler());
    EXPECT_EQ(outfit.size(), 2u);
}

TEST(GameEvents, LoadingStartCarriesItsCompletionAction) {
    int done = 0;
    Catcher<EventLoadingStart> loading;
    loading.onEvent = [](const EventLoadingStart& e) {
        if (e.onLoadingComplete()) e.onLoadingComplete()();
    };
    StaticBus<EventLoadingStart>::Subscribe(loading.Handler());
    StaticBus<EventLoadingStart>::Post(EventLoadingStart([&] { ++done; }));
    // A record without an action is still delivered, hence two calls but one completion.
    StaticBus<EventLoadingStart>::Post(EventLoadingStart(nullptr));
    StaticBus<EventLoadingStart>::Unsubscribe(loading.Handler());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(loading.calls, 2);
}

}  // namespace
}  // namespace Game
