#pragma once
// The game's analytics helpers. Each sends one named event with a flat key, value, key, value…
// list to the SDK's event log (Zintra::Sdk::ZintraSdk::LogEvent, which sends nothing until the
// SDK has started).
//
//   LogPlayMode("pk")                  "game_mode"  location=pk
//   LogCostumeUsed(true, hairItem)     "item_used"  location=pk, item_name=hair_long_pink
//
// Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "sdk/config/log_value.h"

namespace Game {

class Costume;

class GameHelper {
public:
    // The play-mode names of "game_mode" and "item_used".
    static constexpr const char* MODE_DOLL_MAKER = "doll_maker";
    static constexpr const char* MODE_COSPLAY = "cosplay";
    static constexpr const char* MODE_PK = "pk";

    using EventLogger = std::function<void(std::string_view eventName, const Zintra::Sdk::KeyValues& keyValues)>;

    // "game_mode" with "location" = mode.
    static void LogPlayMode(std::string_view mode);
    // "item_used" with "location" = "pk" when isPK, else "doll_maker", and "item_name" =
    // CostumeItemName(costume's skin key). Nothing for a null or keyless item.
    static void LogCostumeUsed(bool isPK, const Costume* costume);
    // A skin key as an analytics item name: lower case (ASCII), every "/" replaced by "_".
    static std::string CostumeItemName(std::string_view skin);

    // Sends the events elsewhere instead of the SDK (tests); an empty logger restores the
    // SDK's. Answers the previous logger (empty for the SDK's).
    static EventLogger SetEventLogger(EventLogger logger);
};

}  // namespace Game
