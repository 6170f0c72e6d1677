/*
 * Checks when a ZValue notifies, in what order and with which value, and that saving carries the
 * value alone. Watcher records what it receives and, when several share an order list, who was
 * called first. Sample supplies equal and different values per type, so that one typed test can
 * run for five types. The later tests take the cases in which equality or nested calls are less
 * plain: signed zero, NaN, empty text, duplicate subscriptions and a subscriber that sets the
 * value again.
 */
#include "framework/persistence/z_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Zintra::Framework {
namespace {

using Engine::Delegate;

template <class T>
struct Watcher {
    std::vector<T> seen;
    // Shared by several watchers to record the call order across them; null when the received
    // values are enough.
    std::vector<std::string>* order = nullptr;
    std::string label;
    void OnChanged(T v) {
        seen.push_back(v);
        if (order) order->push_back(label);
    }
    // Builds a new delegate on each call. The removal test relies on two of them, made for the
    // same watcher, comparing equal.
    Delegate<T> Handler() { return Delegate<T>::template From<&Watcher::OnChanged>(*this); }
};

// For each persisted type: a start value, an equal value made separately, and a different one.
template <class T>
struct Sample;
template <> struct Sample<bool> { static bool a() { return true; } static bool same() { return true; } static bool other() { return false; } };
template <> struct Sample<int> { static int a() { return 7; } static int same() { return 3 + 4; } static int other() { return -7; } };
template <> struct Sample<int64_t> {
    // Neighbouring values far above 2^53: as doubles, a() and other() would round to the same
    // number, so a comparison by way of double would miss the change.
    static int64_t a() { return 638000000000000000; }
    static int64_t same() { return 637999999999999999 + 1; }
    static int64_t other() { return 638000000000000001; }
};
// Here other() is the next float above 0.1f, so a comparison with a tolerance would miss the
// change.
template <> struct Sample<float> { static float a() { return 0.1f; } static float same() { return 1.0f / 10.0f; } static float other() { return 0.100000009f; } };
template <> struct Sample<std::string> {
    static std::string a() { return "Player"; }
    static std::string same() { return std::string("Play") + "er"; }   // equal content, another buffer
    static std::string other() { return "player"; }
};

template <class T>
class ZValueTyped : public ::testing::Test {};
using Persisted = ::testing::Types<bool, int, int64_t, float, std::string>;
TYPED_TEST_SUITE(ZValueTyped, Persisted);

TYPED_TEST(ZValueTyped, NotifiesEachSubscriberOnceInOrderOnlyWhenTheValueChanges) {
    using T = TypeParam;
    ZValue<T> value(Sample<T>::a());
    std::vector<std::string> order;
    Watcher<T> first{{}, &order, "first"}, second{{}, &order, "second"};
    // Subscribed in the reverse of their declaration, so the expected order can come from
    // subscription alone.
    value.eventValueChanged.Add(second.Handler());
    value.eventValueChanged.Add(first.Handler());

    value.setValue(Sample<T>::same());
    value = Sample<T>::same();
    EXPECT_TRUE(order.empty());

    value = Sample<T>::other();
    EXPECT_EQ(value.value(), Sample<T>::other());
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(first.seen, std::vector<T>{Sample<T>::other()});
    EXPECT_EQ(second.seen, std::vector<T>{Sample<T>::other()});

    value.setValue(Sample<T>::a());
    EXPECT_EQ(first.seen, (std::vector<T>{Sample<T>::other(), Sample<T>::a()}));
}

TEST(ZValue, FloatComparesByItsOwnEquality) {
    ZValue<float> volume(1.0f);
    Watcher<float> w;
    volume.eventValueChanged.Add(w.Handler());

    volume = 1.0f;
    volume = 0.5f + 0.5f;
    EXPECT_TRUE(w.seen.empty());

    ZValue<float> zero(0.0f);
    zero.eventValueChanged.Add(w.Handler());
    zero = -0.0f;   // equal as floats: nobody is told, the stored value stays +0
    EXPECT_TRUE(w.seen.empty());
    // Since -0.0f == 0.0f holds, the sign bit is what tells the two apart.
    EXPECT_FALSE(std::signbit(zero.value()));
}

TEST(ZValue, NaNSetOverNaNIsNoChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ZValue<float> f(1.0f);
    Watcher<float> w;
    f.eventValueChanged.Add(w.Handler());
    f = nan;   // a real change: told once
    f = nan;
    // Negating a NaN gives a NaN, for which Same holds again, so the count stays at 1. Sizes are
    // compared because a NaN in seen would not equal itself.
    f = -nan;
    EXPECT_EQ(w.seen.size(), 1u);
    f = 2.0f;
    EXPECT_EQ(w.seen.size(), 2u);

    ZValue<double> d(std::numeric_limits<double>::quiet_NaN());
    Watcher<double> wd;
    d.eventValueChanged.Add(wd.Handler());
    d = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(wd.seen.empty());
}

TEST(ZValue, EmptyTextEqualsEmptyText) {
    ZValue<std::string> name;
    Watcher<std::string> w;
    name.eventValueChanged.Add(w.Handler());

    name = "";
    name = std::string();
    EXPECT_TRUE(w.seen.empty());

    name = "Mika";
    name = "";
    EXPECT_EQ(w.seen, (std::vector<std::string>{"Mika", ""}));
}

TEST(ZValue, RemovingWithANewlyMadeDelegateDropsOneSubscription) {
    ZValue<int> coins(0);
    Watcher<int> w;
    coins.eventValueChanged.Add(w.Handler());
    coins.eventValueChanged.Add(w.Handler());   // duplicates are kept
    coins = 1;
    EXPECT_EQ(w.seen.size(), 2u);

    // Takes away one of the two equal subscriptions, so 2 arrives once after 1 arrived twice.
    coins.eventValueChanged.Remove(w.Handler());
    coins = 2;
    EXPECT_EQ(w.seen, (std::vector<int>{1, 1, 2}));

    coins.eventValueChanged.Remove(w.Handler());
    coins = 3;
    EXPECT_EQ(w.seen.size(), 3u);
}

TEST(ZValue, SubscriberThatSetsAgainDoesNotChangeWhatLaterSubscribersOfThatChangeReceive) {
    ZValue<int> coins(0);
    struct Clamp {
        ZValue<int>* value;
        void OnChanged(int v) {
            // The nesting ends by itself: the inner call brings 100, which is not above 100.
            if (v > 100) *value = 100;
        }
    } clamp{&coins};
    Watcher<int> after;
    coins.eventValueChanged.Add(Delegate<int>::From<&Clamp::OnChanged>(clamp));
    coins.eventValueChanged.Add(after.Handler());

    coins = 150;
    // The nested set notified first (100), then the outer notification went on with 150.
    EXPECT_EQ(after.seen, (std::vector<int>{100, 150}));
    // The value a subscriber receives last may be outdated: the watcher got 150 last, while 100 is
    // stored.
    EXPECT_EQ(coins.value(), 100);
}

struct SavedBlock {
    ZValue<int> _gem{3};
    ZValue<std::string> _name{"Player"};
    ZValue<int64_t> _time{0};
    ZValue<float> _volume{1.0f};
    ZValue<bool> _vibration{true};
    template <class V>
    void Fields(V& v) {
        v("_gem", _gem);
        v("_name", _name);
        v("_time", _time);
        v("_volume", _volume);
        v("_vibration", _vibration);
    }
};

TEST(ZValue, OnlyTheValueIsSaved) {
    SavedBlock block;
    Watcher<int> w;
    block._gem.eventValueChanged.Add(w.Handler());
    // A double cannot hold this value exactly, so a detour through one on the way to JSON or CBOR
    // would show.
    block._time = std::numeric_limits<int64_t>::max();
    block._volume = 0.25f;

    const nlohmann::json doc = Engine::ToJson(block);
    EXPECT_EQ(doc, nlohmann::json::parse(
                       R"({"_gem": 3, "_name": "Player", "_time": 9223372036854775807, "_volume": 0.25, "_vibration": true})"));

    SavedBlock loaded;
    Engine::FromJson(nlohmann::json::from_cbor(nlohmann::json::to_cbor(doc)), loaded);
    EXPECT_EQ(loaded._time.value(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(loaded._volume.value(), 0.25f);
    EXPECT_EQ(loaded._name.value(), "Player");
    EXPECT_EQ(loaded._gem.eventValueChanged.Count(), 0u);

    // Text in place of a number is refused, not converted, even when it reads as one.
    EXPECT_THROW(Engine::FromJson(nlohmann::json::parse(R"({"_gem": "3"})"), loaded), Engine::CodecError);
}

}  // namespace
}  // namespace Zintra::Framework
