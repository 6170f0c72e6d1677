/*
 * Turns game moments into analytics events. The Log functions build a flat key and value list and
 * pass it to Send, which hands it to the installed logger or, when that is empty, to the SDK.
 */
#include "game/core/game_helper.h"

#include <utility>

#include "game/catalogue/costume.h"
#include "sdk/core/zintra_sdk.h"

namespace Game {
namespace {

// A function-local static, so the logger exists from its first use, whatever the order of static
// initialisation.
GameHelper::EventLogger& Logger() {
    static GameHelper::EventLogger s_logger;
    return s_logger;
}

void Send(std::string_view eventName, const Zintra::Sdk::KeyValues& keyValues) {
    if (const auto& logger = Logger()) logger(eventName, keyValues);
    else Zintra::Sdk::ZintraSdk::LogEvent(eventName, keyValues);
}

}  // namespace

void GameHelper::LogPlayMode(std::string_view mode) { Send("game_mode", {"location", mode}); }

void GameHelper::LogCostumeUsed(bool isPK, const Costume* costume) {
    // Checked first, because the skin key is read through the pointer below.
    if (!CostumeExtensions::IsValid(costume)) return;
    Send("item_used", {"location", isPK ? MODE_PK : MODE_DOLL_MAKER, "item_name", CostumeItemName(costume->skin())});
}

std::string GameHelper::CostumeItemName(std::string_view skin) {
    std::string name(skin);
    for (char& c : name) {
        if (c == '/') c = '_';
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

GameHelper::EventLogger GameHelper::SetEventLogger(EventLogger logger) { return std::exchange(Logger(), std::move(logger)); }

}  // namespace Game
