// Feeds arbitrary text through the configuration assets' read path: parse, read into a fresh
// object (refused documents throw CodecError and are dropped, as AssetSingleton does), then
// resolve the quest groups and read every list as the screens would.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/serialize.h"
#include "game/core/config_factory.h"
#include "game/core/factory_gacha.h"
#include "game/core/factory_shop.h"
#include "platform/core/log.h"

namespace {

// Reads the document into a new T, or gives null when it is refused. Only CodecError is caught, so
// another exception leaves the function and ends the run as a finding.
template <class T>
std::unique_ptr<T> Read(const nlohmann::json& doc) {
    auto value = std::make_unique<T>();
    try {
        Engine::FromJson(doc, *value);
    } catch (const Engine::CodecError&) {
        return nullptr;
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The static initialiser runs on the first call only, so the silent log sink is installed once
    // for the whole run.
    static const bool s_quiet = [] {
        Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
        return true;
    }();
    (void)s_quiet;

    // With exceptions turned off, unparsable text comes back as a discarded value, which the next
    // check drops.
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return 0;

    if (auto config = Read<Game::ConfigFactory>(doc)) {
        Game::ConfigFactory::SetInstanceForTests(std::move(config));
        // The getters read the installed instance, so this must follow SetInstanceForTests().
        // Calling conditionCount() follows every resolved pointer.
        for (const auto& group : Game::ConfigFactory::questGroups())
            for (const Game::QuestConfig* quest : group.configs()) (void)quest->conditionCount();
        for (const auto& comment : Game::ConfigFactory::pkCommentConfigs())
            (void)comment.GetComment(Game::PKCommentLanguage::Japanese);
        (void)Game::ConfigFactory::photographFilterColors();
        // Removes the instance so that the next input starts without it.
        Game::ConfigFactory::ResetForTests();
    }
    // Each type gets its own attempt at the same document, so one refused as ConfigFactory can
    // still be read here.
    if (auto gacha = Read<Game::FactoryGacha>(doc)) {
        Game::FactoryGacha::SetInstanceForTests(std::move(gacha));
        for (const auto& row : Game::FactoryGacha::rewardConfigs()) (void)row.ToString();
        (void)Game::GachaMachineRewardConfig::TotalChance(Game::FactoryGacha::rewardConfigsBackup());
        Game::FactoryGacha::ResetForTests();
    }
    // The negative and the very large index exercise both ends of the clamped look-ups.
    if (auto shop = Read<Game::FactoryShop>(doc)) {
        Game::FactoryShop::SetInstanceForTests(std::move(shop));
        (void)Game::FactoryShop::GetCoinRewardTime(-3);
        (void)Game::FactoryShop::GetCoinCount(1 << 20);
        Game::FactoryShop::ResetForTests();
    }
    return 0;
}
