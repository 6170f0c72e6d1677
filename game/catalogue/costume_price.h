#pragma once
// What a costume item costs: nothing, a number of coins, or one watched rewarded advert.
// Saved inside CostumeData; written by the remote price table.
namespace Game {

class CostumePrice {
public:
    enum class Type : int { Free = 0, Coin = 1, Reward = 2 };

    constexpr CostumePrice() = default;
    // `value` is the number of coins for Coin, 0 for the others.
    constexpr CostumePrice(Type type, int value) : _type(type), _value(value) {}

    static constexpr CostumePrice free() { return {Type::Free, 0}; }
    static constexpr CostumePrice reward() { return {Type::Reward, 0}; }

    constexpr Type type() const { return _type; }
    constexpr int value() const { return _value; }
    constexpr bool operator==(const CostumePrice&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_value", _value);
    }

private:
    Type _type = Type::Free;
    int _value = 0;
};

}  // namespace Game
