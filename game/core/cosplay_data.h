#pragma once
// The saved progress of one cosplay target, kept in DataCosplay under its CostumeCharacterType.
#include <string>
#include <utility>
#include <vector>

namespace Game {

// What a cosplay target costs to unlock.
class CosplayPrice {
public:
    enum class Type : int { Free = 0, Reward = 1, Coin = 2, Gem = 3 };

    constexpr CosplayPrice() = default;
    // `value`: rewarded adverts to watch (Reward), or the coin or gem amount; ignored for Free.
    constexpr CosplayPrice(Type type, int value) : _type(type), _value(value) {}

    constexpr Type type() const { return _type; }
    constexpr int value() const { return _value; }
    constexpr bool operator==(const CosplayPrice&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_type", _type);
        v("_value", _value);
    }

private:
    Type _type = Type::Free;
    int _value = 0;
};

class CosplayData {
public:
    // Targets the remote table does not list are placed at the end.
    static constexpr int DEFAULT_INDEX = 99;

    // Unlocked: free, or unlocked by the player.
    bool isUnlocked() const { return _price.type() == CosplayPrice::Type::Free || _isUnlocked; }
    void Unlock() { _isUnlocked = true; }
    // A result reached 100 %.
    bool isCompleted() const { return _isCompleted; }
    void setCompleted(bool completed) { _isCompleted = completed; }
    void Complete() { _isCompleted = true; }
    // Rewarded adverts watched so far towards a Reward price.
    int unlockProgress() const { return _unlockProgress; }
    void setUnlockProgress(int progress) { _unlockProgress = progress; }
    const CosplayPrice& price() const { return _price; }
    void setPrice(CosplayPrice price) { _price = price; }
    // Position in the selection list.
    int index() const { return _index; }
    void setIndex(int index) { _index = index; }
    // The outfit last confirmed for this target, as skin keys.
    const std::vector<std::string>& costumes() const { return _costumes; }
    std::vector<std::string>& costumes() { return _costumes; }
    void setCostumes(std::vector<std::string> costumes) { _costumes = std::move(costumes); }

    bool operator==(const CosplayData&) const = default;

    template <class V>
    void Fields(V& v) {
        v("_isUnlocked", _isUnlocked);
        v("_isCompleted", _isCompleted);
        v("_unlockProgress", _unlockProgress);
        v("_price", _price);
        v("_index", _index);
        v("_costumes", _costumes);
    }

private:
    bool _isUnlocked = false;
    bool _isCompleted = false;
    int _unlockProgress = 0;
    CosplayPrice _price{CosplayPrice::Type::Reward, 1};
    int _index = DEFAULT_INDEX;
    std::vector<std::string> _costumes;
};

}  // namespace Game
