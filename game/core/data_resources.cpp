/*
 * Changes the two currency balances. The overloads that take a type find the balance with Get and
 * pass it to the overloads that take a balance, where the arithmetic and the refusal of negative
 * numbers are.
 */
#include "game/core/data_resources.h"

#include <limits>
#include <string>

#include "platform/core/log.h"

namespace Game {

DataResources::Value* DataResources::Get(ResourceType type) {
    switch (type) {
        case ResourceType::Coin: return &coin();
        case ResourceType::Gem: return &gem();
    }
    return nullptr;
}

void DataResources::Earn(ResourceType type, int amount) {
    if (Value* balance = Get(type)) Earn(*balance, amount);
    else Platform::Log::Warning("Earn: resource type " + std::to_string(static_cast<int>(type)) + " is no currency");
}

void DataResources::Earn(Value& balance, int amount) {
    if (amount < 0) {
        Platform::Log::Warning("Earn: refused a negative amount " + std::to_string(amount));
        return;
    }
    // The sum is formed in 64 bits, since an int addition could overflow before the comparison:
    // 2147483642 + 100 is 2147483742, stored as 2147483647.
    const int64_t sum = static_cast<int64_t>(Usable(balance)) + amount;
    balance = sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(sum);
}

bool DataResources::Spend(ResourceType type, int price) {
    Value* balance = Get(type);
    if (!balance) {
        Platform::Log::Warning("Spend: resource type " + std::to_string(static_cast<int>(type)) + " is no currency");
        return false;
    }
    return Spend(*balance, price);
}

bool DataResources::Spend(Value& balance, int price) {
    if (price < 0) {
        Platform::Log::Warning("Spend: refused a negative price " + std::to_string(price));
        return false;
    }
    if (Usable(balance) < price) return false;
    // A zero price skips the write; otherwise a saved -5 would be overwritten with 0 - 0.
    if (price > 0) balance = Usable(balance) - price;
    return true;
}

bool DataResources::CanAfford(ResourceType type, int price) {
    const Value* balance = Get(type);
    return balance && price >= 0 && Usable(*balance) >= price;
}

}  // namespace Game
