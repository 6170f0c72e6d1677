/*
 * Turns the words of an `ads` driver line into calls on the simulated advert network and the SDK's
 * advert layer, and starts that network inside the running game. InstallAdverts loads and seeds
 * the network, gives it its screens, then hooks a per-frame poll and registers the command once. A
 * line reaches Ads, which picks a branch by its first word and returns a DriverResult with JSON
 * output or a reason for failure. Rewarded answers arrive through a callback, so they are kept in
 * one static list that show-rewarded extends and that state and expect-reward read.
 */
#include "app/ad_commands.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/ad_presenter.h"
#include "engine/automation/driver.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "platform/ads/ad_network.h"
#include "platform/core/log.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/config/sdk_state.h"
#include "sdk/config/zintra_config.h"
#include "platform/core/text.h"

namespace App {
namespace {

using Engine::Driver;
using Engine::DriverResult;
using Platform::AdNetwork;
using Zintra::Sdk::ZintraAdsSdk;

// Answers of the rewarded requests made through `ads show-rewarded`, in request order; an
// empty entry is a request without an answer yet (a video that failed to display never gets one).
std::vector<std::optional<bool>>& RewardAnswers() {
    // A static local, so a callback that fires long after its command still has a list to write
    // to. Entries are appended and not removed, which keeps an index held by a callback valid.
    static std::vector<std::optional<bool>> s_answers;
    return s_answers;
}

// Unscaled time keeps the network moving while the game is paused or slowed down.
void PollAdverts() { AdNetwork::Main().Update(Engine::Time::unscaledTimeAsDouble()); }

// "3" -> 3, "always" -> -1; nothing for anything else.
std::optional<int> ParseCount(const std::string& s) {
    if (s == "always") return -1;
    const std::optional<int> v = Platform::ParseNumber<int>(s);
    // Zero and negative numbers are refused, so -1 can reach the caller only through the word
    // "always".
    if (!v || *v < 1) return std::nullopt;
    return v;
}

// The optional FORMAT and COUNT after the outcome word.
struct Scope {
    std::optional<Platform::AdFormat> format;
    int count = 1;
};
// Reads the words from index `from` on in either order, so "rewarded 3" and "3 rewarded" give the
// same scope. An empty result means a word was not understood, and `error` then names it; no words
// at all leave the format open and the count at 1.
std::optional<Scope> ParseScope(const Driver::Args& args, size_t from, std::string& error) {
    Scope scope;
    for (size_t i = from; i < args.size(); ++i) {
        // A second format word falls through to the count test and fails there, while a later
        // count replaces an earlier one.
        if (auto f = Platform::ParseAdFormat(args[i]); f && !scope.format) scope.format = f;
        else if (auto c = ParseCount(args[i])) scope.count = *c;
        else {
            error = "'" + args[i] + "' is neither an advert format nor a count";
            return std::nullopt;
        }
    }
    return scope;
}

// Hands the forced load to the network only after the whole line has parsed, so a bad word leaves
// the network as it was. "ads force-fill no rewarded 3" becomes error NoFill, format Rewarded,
// count 3; for "yes" the error stays empty, which stands for a fill.
DriverResult ForceFill(const Driver::Args& args) {
    if (args.size() < 2) return DriverResult::Fail("usage: ads force-fill yes|no|CODE [FORMAT] [COUNT|always]");
    Platform::AdForcedLoad forced;
    if (args[1] == "no") forced.error = Platform::AdErrorCode::NoFill;
    else if (args[1] != "yes") {
        forced.error = Platform::ParseAdErrorCode(args[1]);
        if (!forced.error) return DriverResult::Fail("unknown advert error code '" + args[1] + "'");
    }
    std::string error;
    auto scope = ParseScope(args, 2, error);
    if (!scope) return DriverResult::Fail(error);
    forced.format = scope->format;
    forced.count = scope->count;
    AdNetwork::Main().ForceLoad(forced);
    return DriverResult::Ok();
}

// Tests the fixed words before the error codes. A code implies a failed display, so "ads
// force-watch NetworkTimeout 2" forces FailToDisplay with that code for two shows.
DriverResult ForceWatch(const Driver::Args& args) {
    if (args.size() < 2) return DriverResult::Fail("usage: ads force-watch end|close|fail|CODE [FORMAT] [COUNT|always]");
    Platform::AdForcedShow forced;
    if (args[1] == "end") forced.outcome = Platform::AdShowOutcome::WatchToEnd;
    else if (args[1] == "close") forced.outcome = Platform::AdShowOutcome::CloseEarly;
    else if (args[1] == "fail") forced.outcome = Platform::AdShowOutcome::FailToDisplay;
    else if (auto code = Platform::ParseAdErrorCode(args[1])) {
        forced.outcome = Platform::AdShowOutcome::FailToDisplay;
        forced.error = *code;
    } else {
        return DriverResult::Fail("unknown outcome '" + args[1] + "' (end, close, fail or an error code)");
    }
    std::string error;
    auto scope = ParseScope(args, 2, error);
    if (!scope) return DriverResult::Fail(error);
    // ParseScope accepts the banner format because force-fill can use it, so this command has to
    // refuse it itself.
    if (scope->format == Platform::AdFormat::Banner) return DriverResult::Fail("banners have no show outcome");
    forced.format = scope->format;
    forced.count = scope->count;
    AdNetwork::Main().ForceShow(forced);
    return DriverResult::Ok();
}

// JSON null keeps "no answer yet" apart from an answer of false.
nlohmann::json AnswerJson(const std::optional<bool>& a) { return a ? nlohmann::json(*a) : nlohmann::json(nullptr); }

DriverResult State() {
    nlohmann::json out = AdNetwork::Main().State();
    out["managerInstalled"] = ZintraAdsSdk::adsManager() != nullptr;
    out["interstitialReady"] = ZintraAdsSdk::IsInterstitialReady();
    out["rewardedReady"] = ZintraAdsSdk::IsRewardedReady();
    out["removeAds"] = ZintraAdsSdk::isRemoveAds();
    out["lastTimeShowInter"] = ZintraAdsSdk::lastTimeShowInter();
    // Created before the loop so that a run without requests prints [] instead of leaving the key
    // out.
    out["rewardAnswers"] = nlohmann::json::array();
    for (const auto& a : RewardAnswers()) out["rewardAnswers"].push_back(AnswerJson(a));
    return DriverResult::Ok(std::move(out));
}

DriverResult Init() {
    // An installed manager means the advert layer is already up, so repeating the command in a
    // script does not start it twice.
    if (ZintraAdsSdk::adsManager()) return DriverResult::Ok({{"started", false}});
    if (!Zintra::Sdk::SdkState::Current().isInitialized) {
        try {
            // The settings are read before InitAds, and a ZintraSdkError from them becomes a
            // failed command with its message instead of leaving the handler as an exception.
            Zintra::Sdk::ZintraConfig::Init();
        } catch (const Zintra::Sdk::ZintraSdkError& e) {
            return DriverResult::Fail(std::string("the service settings do not read: ") + e.what());
        }
    }
    ZintraAdsSdk::InitAds();
    return DriverResult::Ok({{"started", true}});
}

DriverResult ShowRewarded(const Driver::Args& args) {
    if (args.size() != 2) return DriverResult::Fail("usage: ads show-rewarded PLACEMENT");
    const bool ready = ZintraAdsSdk::IsRewardedReady();
    // The empty entry goes in before the SDK call, because the callback may run inside that call
    // and needs a slot to write to.
    RewardAnswers().emplace_back();
    const size_t index = RewardAnswers().size() - 1;
    // The callback captures an index, not a reference: later requests grow the vector and may move
    // its elements. The third request, for example, writes to index 2 whatever has been added
    // since.
    ZintraAdsSdk::ShowRewarded([index](bool earned) { RewardAnswers()[index] = earned; }, args[1]);
    // The answer is null here unless the callback already ran during the call; a later one shows
    // up through state or expect-reward.
    return DriverResult::Ok({{"ready", ready}, {"answer", AnswerJson(RewardAnswers()[index])}});
}

DriverResult ExpectReward(const Driver::Args& args) {
    if (args.size() != 2 || (args[1] != "true" && args[1] != "false" && args[1] != "none"))
        return DriverResult::Fail("usage: ads expect-reward true|false|none");
    // With no request at all even "none" fails, so a script cannot pass by forgetting to ask for
    // an advert.
    if (RewardAnswers().empty()) return DriverResult::Fail("no rewarded advert was requested with ads show-rewarded");
    const auto& last = RewardAnswers().back();
    const std::string actual = last ? (*last ? "true" : "false") : "none";
    if (actual != args[1]) return DriverResult::Fail("the last rewarded answer is " + actual + ", not " + args[1]);
    return DriverResult::Ok();
}

DriverResult Banner(const Driver::Args& args) {
    if (args.size() != 2) return DriverResult::Fail("usage: ads banner top|bottom|hide");
    if (args[1] == "top") ZintraAdsSdk::ShowBanner(Zintra::Sdk::AdsBannerPosition::Top);
    else if (args[1] == "bottom") ZintraAdsSdk::ShowBanner(Zintra::Sdk::AdsBannerPosition::Bottom);
    else if (args[1] == "hide") ZintraAdsSdk::HideBanner();
    else return DriverResult::Fail("usage: ads banner top|bottom|hide");
    return DriverResult::Ok();
}

// Passes the full argument list on, so in each handler args[0] is the subcommand and its own
// parameters start at args[1].
DriverResult Ads(Driver&, const Driver::Args& args) {
    if (args.empty()) return DriverResult::Fail("usage: ads SUBCOMMAND ... (state, init, force-fill, force-watch, ...)");
    const std::string& sub = args[0];
    if (sub == "state") return State();
    if (sub == "init") return Init();
    if (sub == "force-fill") return ForceFill(args);
    if (sub == "force-watch") return ForceWatch(args);
    if (sub == "clear-forced") {
        AdNetwork::Main().ClearForced();
        return DriverResult::Ok();
    }
    if (sub == "fill-rate") {
        // The value -1 covers both a missing argument and one that is not a number, so a single
        // range test rejects them. Written as a negated range, that test also rejects NaN, for
        // which both comparisons are false.
        double rate = -1;
        if (args.size() == 2) rate = Platform::ParseNumber<double>(args[1]).value_or(-1);
        if (!(rate >= 0 && rate <= 1)) return DriverResult::Fail("usage: ads fill-rate RATE (0..1)");
        AdNetwork::Main().setFillRate(static_cast<float>(rate));
        return DriverResult::Ok();
    }
    if (sub == "show-interstitial") {
        if (args.size() != 2) return DriverResult::Fail("usage: ads show-interstitial PLACEMENT");
        return DriverResult::Ok({{"shown", ZintraAdsSdk::ShowInterstitial(args[1])}});
    }
    if (sub == "show-rewarded") return ShowRewarded(args);
    if (sub == "show-app-open") {
        ZintraAdsSdk::ShowAppOpen(nullptr);
        return DriverResult::Ok();
    }
    if (sub == "expect-reward") return ExpectReward(args);
    if (sub == "banner") return Banner(args);
    if (sub == "close") {
        const bool watched = args.size() > 1 && args[1] == "watched";
        return DriverResult::Ok({{"closed", AdNetwork::Main().CloseShowing(watched)}});
    }
    if (sub == "remove-ads") {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off")) return DriverResult::Fail("usage: ads remove-ads on|off");
        ZintraAdsSdk::SetRemoveAds(args[1] == "on");
        return DriverResult::Ok();
    }
    return DriverResult::Fail("unknown ads subcommand '" + sub + "'");
}

}  // namespace

void RegisterAdCommands() { Driver::RegisterCommand("ads", &Ads); }

// Settings, seed and presenter are applied on each call, before the poll is first hooked, so the
// network has its screens by the time it is advanced.
void InstallAdverts(uint64_t seed) {
    AdNetwork& network = AdNetwork::Main();
    network.ReloadSettings();
    network.Seed(seed);
    // Lives for the process, like the network it draws for; never destroyed by a static
    // destructor after the engine is gone.
    static auto* s_presenter = new AdOverlayPresenter();
    network.SetPresenter(s_presenter);
    // Guards the poll and the registration: a second listener on eventPoll would update the
    // network twice a frame.
    static bool s_hooked = false;
    if (s_hooked) return;
    s_hooked = true;
    Engine::Application::eventPoll.Add(Engine::Delegate<>::FromFunction<&PollAdverts>());
    RegisterAdCommands();
}

}  // namespace App
