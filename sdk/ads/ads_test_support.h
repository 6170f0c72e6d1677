#pragma once
// Test fixture of the advert layer: a stepped engine run (null backend, virtual wall clock that
// moves with the frames), the process's simulated advert network advanced once a frame, the
// service settings with a valid key and the advert units, the default remote configuration, a
// private data folder (analytics and attribution files) and a loopback event log server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "framework/persistence/persistence_test_support.h"
#include "platform/ads/ad_network.h"
#include "platform/analytics/analytics.h"
#include "platform/attribution/attribution.h"
#include "platform/core/clock.h"
#include "platform/core/settings.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "sdk/log/log_test_support.h"
#include "sdk/log/zintra_log.h"
#include "sdk/remoteconfig/remote_config.h"

namespace Zintra::Sdk::Testing {

inline void PollAdNetwork() { Platform::AdNetwork::Main().Update(Engine::Time::unscaledTimeAsDouble()); }

// The JSON lines of a data-folder file ("analytics.jsonl", "attribution.jsonl").
inline std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

class AdsTest : public ::testing::Test {
protected:
    static constexpr const char* INTER = "sim-inter";
    static constexpr const char* REWARDED = "sim-rewarded";
    static constexpr const char* APP_OPEN = "sim-app-open";
    static constexpr const char* BANNER_BOTTOM = "sim-banner-bottom";
    static constexpr const char* BANNER_TOP = "sim-banner-top";
    static constexpr int64_t T0 = 1'700'000'000;   // wall clock at the start of each test

    void SetUp() override {
        Platform::Settings::Clear();
        Platform::Settings::Set("ads.initLatency", "0.1");
        Platform::Settings::Set("ads.loadLatency", "0.5");
        Platform::Settings::Set("ads.interstitialSeconds", "5");
        Platform::Settings::Set("ads.rewardedSeconds", "5");
        Platform::Settings::Set("ads.appOpenSeconds", "3");
        Platform::Settings::Set(ZintraLog::BASE_URL_SETTING, server.BaseUrl());
        server.Respond([](const std::string& target) {
            return IsSession(target) ? SessionOk() : Reply{};
        });
        Platform::Clock::SetVirtual(Platform::Clock::TimePoint(std::chrono::seconds(T0)));
        SdkState::Current() = SdkState{};
        SdkState::Current().timeFirstOpen = T0;
        UseConfig({});
        RemoteConfig::SetConfig(RemoteConfig());
        ZintraAdsSdk::Reset();
        Platform::AdNetwork::Main().Reset();
        run = std::make_unique<EngineRun>();
        Engine::TweenManager::InstallFrameHooks();
        poll = Engine::Application::eventPoll.Connect(Engine::Delegate<>::FromFunction<&PollAdNetwork>());
    }

    void TearDown() override {
        poll.Reset();
        ZintraAdsSdk::Reset();
        Engine::TweenManager::KillAll();
        run.reset();
        Platform::AdNetwork::Main().Reset();
        server.Release();
        server.Stop();
        RemoteConfig::SetConfig(RemoteConfig());
        ZintraConfig::SetConfig(ZintraConfig());
        SdkState::Current() = SdkState{};
        Platform::Clock::Reset();
        Platform::Settings::Clear();
    }

    // The service settings: a valid key and every unit, then `extra` over them.
    void UseConfig(std::map<std::string, std::string> extra) {
        std::map<std::string, std::string> values = {
            {"maxSdkKey", std::string(86, 'k')}, {"maxInterstitial", INTER},        {"maxRewarded", REWARDED},
            {"maxAppOpen", APP_OPEN},           {"maxBannerBottom", BANNER_BOTTOM}, {"maxBannerTop", BANNER_TOP},
        };
        for (auto& [k, v] : extra) values[k] = v;
        ZintraConfig::SetConfig(ZintraConfig::FromValues(values));
    }

    // Installs the advert layer and runs until the interstitial and the rewarded video loaded.
    void StartAds() {
        ZintraAdsSdk::InitAds();
        ASSERT_TRUE(run->RunUntil([] { return ZintraAdsSdk::IsInterstitialReady() && ZintraAdsSdk::IsRewardedReady(); }, 5))
            << Platform::AdNetwork::Main().State().dump();
    }

    // Steps frames for `seconds` of engine time.
    void Wait(float seconds) { run->RunFor(seconds); }
    float Now() const { return Engine::Time::realtimeSinceStartup(); }

    Framework::Testing::TempDataDir data;
    LogServer server;
    std::unique_ptr<EngineRun> run;
    Engine::Connection poll;
};

}  // namespace Zintra::Sdk::Testing
