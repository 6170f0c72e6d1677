#pragma once
// Save block Game.DataResources: the two balances and the free uses of the wardrobe's shuffle
// and reset buttons.
//
// The stored names differ from the getters: coin() is saved as "_gem", gem() as "_gemReal".
//
// Balances change only by read-modify-write of their value, so that every resource bar hears
// the change: Earn adds, Spend first compares and takes nothing when the balance is short.
// Neither clamps the balance to a range, except that a sum beyond the int range stops at its
// end instead of overflowing. A value below zero in a save (an old or edited file) is kept as
// saved until it changes, but every use and display reads it as zero (Usable): earning starts
// from zero and nothing can be spent from it. Main thread only.
#include "framework/persistence/z_data_block.h"
#include "game/catalogue/resource_type.h"

namespace Game {

class DataResources : public Zintra::Framework::ZDataBlock<DataResources> {
public:
    using Value = Zintra::Framework::ZValue<int>;

    static Value& coin() { return instance()._gem; }
    static Value& gem() { return instance()._gemReal; }
    // Free uses left of the wardrobe's shuffle and reset buttons.
    static Value& costumeChoiceShuffle() { return instance()._costumeChoiceShuffle; }
    static Value& costumeChoiceReset() { return instance()._costumeChoiceReset; }

    // What a balance or free-use counter is worth: its value, or 0 below zero.
    static int Usable(const Value& value) { return value.value() < 0 ? 0 : value.value(); }

    // The balance of `type`; nullptr for a value that is no currency.
    static Value* Get(ResourceType type);

    // balance += amount. A negative amount is refused with a log line (spending goes through
    // Spend). The caller posts EventResourceSpreadStart when the gain should fly in.
    static void Earn(ResourceType type, int amount);
    static void Earn(Value& balance, int amount);
    // When the balance is at least `price`, takes it and answers true; otherwise takes
    // nothing and answers false (the caller shows its shortage message). A negative price is
    // refused with a log line.
    static bool Spend(ResourceType type, int price);
    static bool Spend(Value& balance, int price);
    static bool CanAfford(ResourceType type, int price);

    template <class V>
    void Fields(V& v) {
        v("_gem", _gem);
        v("_gemReal", _gemReal);
        v("_costumeChoiceShuffle", _costumeChoiceShuffle);
        v("_costumeChoiceReset", _costumeChoiceReset);
    }

private:
    Value _gem{0};
    Value _gemReal{0};
    Value _costumeChoiceShuffle{3};
    Value _costumeChoiceReset{5};
};

}  // namespace Game
