/*
 * Turns each game request into a call on the shared ServerLogger and passes the answers to the
 * caller's callback. A request first asks Ready for the logger, which also deals with the refusal,
 * then hooks the callback up through Listen, and only then sends. The shorter requests fill in
 * fixed arguments and call the fuller ones.
 */
#include "sdk/socket/zintra_leaderboard.h"

#include "sdk/config/sdk_state.h"
#include "sdk/socket/server_logger.h"

namespace Zintra::Sdk {

namespace {

// The logger to ask, or null (after answering `action` with null) when requests cannot be made.
template <class Answer>
ServerLogger* Ready(const std::function<void(const Answer*)>& action) {
    // Before initialisation the logger is not even looked up, so both causes of refusal end in the
    // same null.
    ServerLogger* logger = SdkState::Current().isInitialized ? ServerLogger::Instance() : nullptr;
    if (!logger && action) action(nullptr);
    return logger;
}

// Lasting listeners: each has its own key, so none replaces another.
template <class Answer>
void Listen(Engine::Event<const Answer&>& list, std::function<void(const Answer*)> action) {
    // An empty callback adds no listener, but the caller still sends its request.
    if (!action) return;
    // The function's heap address serves as the listener's key. The lambda holds a share of it, so
    // the address stays taken, and therefore unique, for as long as the listener exists.
    auto shared = std::make_shared<std::function<void(const Answer*)>>(std::move(action));
    list.AddListener(nullptr, shared.get(), [shared](const Answer& answer) { (*shared)(&answer); });
}

}  // namespace

void ZintraLeaderboard::UpdateUserInfo(const KeyValues& keyValues) {
    if (!SdkState::Current().isInitialized) return;
    if (ServerLogger* logger = ServerLogger::Instance()) logger->UpdateProperty(std::nullopt, keyValues);
}

void ZintraLeaderboard::GetUserInfo(std::string userId, TextList keys, std::function<void(const SCUserInfo*)> action) {
    ServerLogger* logger = Ready(action);
    if (!logger) return;
    // Listening comes before sending, so even an answer raised during the call would be received.
    // Ready has finished with action by now, so it can be moved.
    Listen(logger->OnUserInfo, std::move(action));
    logger->GetUserInfo(std::move(userId), std::move(keys));
}

void ZintraLeaderboard::GetMyUserInfo(TextList keys, std::function<void(const SCUserInfo*)> action) {
    GetUserInfo("", std::move(keys), std::move(action));
}

void ZintraLeaderboard::GetTopRank(int boardId, int numRow, TextList keys, std::function<void(const SCLeaderBoard*)> action) {
    ServerLogger* logger = Ready(action);
    if (!logger) return;
    Listen(logger->OnLeaderBoard, std::move(action));
    // The range starts at 0 with numRow as its end.
    logger->GetLeaderBoard(boardId, 0, numRow, std::move(keys));
}

void ZintraLeaderboard::GetNearbyMyRank(int boardId, int numAbove, int numBelow, TextList keys,
                                        std::function<void(const SCMyRank*)> action) {
    ServerLogger* logger = Ready(action);
    if (!logger) return;
    Listen(logger->OnMyRank, std::move(action));
    logger->GetMyRank(boardId, numAbove, numBelow, std::move(keys));
}

void ZintraLeaderboard::GetMyRank(int boardId, TextList keys, std::function<void(const SCMyRank*)> action) {
    // With no neighbours above or below, only the player's own place is asked for.
    GetNearbyMyRank(boardId, 0, 0, std::move(keys), std::move(action));
}

}  // namespace Zintra::Sdk
