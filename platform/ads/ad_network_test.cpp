/*
 * Drives the simulated advert network by hand and checks what it reports and draws. Time is a
 * number passed to Update, so latencies, countdowns and retries are tested without waiting.
 * Notifications arrive from Update rather than inside the call that causes them, so a test acts,
 * steps the clock and then reads the journal, which holds them as text in delivery order. A
 * recording presenter stands in for the screen and keeps the callbacks it was given, which lets a
 * test press close or tap at a chosen moment. Fixture tests share the global Settings, cleared
 * before and after each one.
 */
#include "platform/ads/ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Platform {
namespace {

// A well-formed key has 86 characters, which the key test below probes from both sides with 85 and
// 87.
const std::string KEY(86, 'k');

// Records what the network asked to draw; the test plays the player through `callbacks`.
struct RecordingPresenter : IAdPresenter {
    // Holds draw calls in order, while `overlay` and `callbacks` hold just the latest full-screen
    // advert. Hide leaves the callbacks in place, so a test can still fire them after the advert
    // has ended.
    std::vector<std::string> calls;
    AdOverlay overlay;
    AdOverlayCallbacks callbacks;
    std::map<std::string, AdBannerView> banners;

    void Show(const AdOverlay& ad, AdOverlayCallbacks cb) override {
        calls.push_back("show " + std::string(ToString(ad.format)));
        overlay = ad;
        callbacks = std::move(cb);
    }
    void Hide() override { calls.push_back("hide"); }
    void ShowBanner(const AdBannerView& b) override {
        calls.push_back("banner " + b.adUnitId);
        // Keyed by advert unit, so a repeated ShowBanner replaces the view and the map mirrors the
        // banners now on screen.
        banners[b.adUnitId] = b;
    }
    void HideBanner(const std::string& unit) override {
        calls.push_back("unbanner " + unit);
        banners.erase(unit);
    }
};

// Every notification of every format as one line of text, in delivery order.
struct Journal {
    std::vector<std::string> lines;
    // Take leaves this list alone, and a failed load adds nothing to it, so its indexes do not
    // line up with `lines`. Use back() for the latest advert, or an index only while the history
    // is known.
    std::vector<AdInfo> infos;

    // The listeners capture this journal's address, so it must stay in place and alive for as long
    // as the network can deliver to it.
    void Listen(AdNetwork& net) {
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen}) {
            // Captured by value in each handler, because the handlers outlive this pass of the
            // loop.
            std::string p = std::string(ToString(f)) + " ";
            AdListener l;
            l.onLoaded = [this, p](const AdInfo& i) { Add(p + "loaded", i); };
            l.onLoadFailed = [this, p](const std::string& u, AdErrorCode c) {
                lines.push_back(p + "loadFailed " + u + " " + std::string(ToString(c)));
            };
            l.onDisplayFailed = [this, p](const AdInfo& i, AdErrorCode c) {
                Add(p + "displayFailed " + std::string(ToString(c)), i);
            };
            l.onDisplayed = [this, p](const AdInfo& i) { Add(p + "displayed", i); };
            l.onClicked = [this, p](const AdInfo& i) { Add(p + "clicked", i); };
            l.onHidden = [this, p](const AdInfo& i) { Add(p + "hidden", i); };
            l.onRewardReceived = [this, p](const AdInfo& i) { Add(p + "reward", i); };
            l.onRevenuePaid = [this, p](const AdInfo& i) { Add(p + "revenue", i); };
            net.AddListener(f, std::move(l));
        }
    }
    void Add(std::string line, const AdInfo& info) {
        lines.push_back(std::move(line));
        infos.push_back(info);
    }
    // Hands over the lines gathered so far and leaves the list empty, so each check sees only what
    // came since the previous Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Clear(); }
    void TearDown() override { Settings::Clear(); }

    // A network initialised at t = 1 with the given settings, journal listening.
    void Start(std::map<std::string, std::string> settings = {}) {
        // Settings go in before the network is constructed, so values read during construction are
        // already the test's own.
        for (auto& [k, v] : settings) Settings::Set(k, v);
        net = std::make_unique<AdNetwork>();
        journal.Listen(*net);
        net->SetSdkKey(KEY);
        net->Initialize();
        // One second has to cover the initialisation latency. A test that sets a longer
        // ads.initLatency cannot use Start, as the assertion below would fail.
        Step(1);
        ASSERT_TRUE(net->isInitialized());
    }
    void Step(double seconds) {
        // `t` only grows and is shared by all steps of a test, so durations add up: Start leaves
        // it at 1, and Step(2.4) then updates the network at 3.4.
        t += seconds;
        net->Update(t);
    }
    // Loads the unit and waits the default latency (1 s).
    void LoadReady(AdFormat f, const std::string& unit) {
        // Works only while ads.loadLatency is at most 1 s. The Take below drops the load
        // notification, along with anything else still unread, so the caller's next check starts
        // from an empty journal.
        net->Load(f, unit);
        Step(1);
        journal.Take();
        ASSERT_TRUE(net->IsReady(f, unit));
    }

    // Stays null until Start runs; tests that build their own network leave it unused.
    std::unique_ptr<AdNetwork> net;
    Journal journal;
    double t = 0;
};

TEST_F(AdNetworkTest, InitialisationWaitsForItsLatencyAndNotifiesOnce) {
    Settings::Set("ads.initLatency", "2");
    AdNetwork n;
    int calls = 0;
    n.AddInitializedListener([&] { ++calls; });
    n.SetSdkKey(KEY);
    n.Initialize();
    n.Initialize();   // a second start changes nothing
    // The latency is 2, so 1.9 falls just short and 2.0 is exactly enough: reaching the limit
    // counts as done.
    n.Update(1.9);
    EXPECT_FALSE(n.isInitialized());
    n.Update(2.0);
    EXPECT_TRUE(n.isInitialized());
    EXPECT_EQ(calls, 1);
    // A later Update must not announce the same initialisation again.
    n.Update(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdNetworkTest, MissingOrMalformedKeysKeepTheNetworkOffWithoutPrintingTheKey) {
    // The second key is 43 + 2 + 41 = 86 characters and shows that '-' and '_' are allowed. The
    // last two also have 86 characters, so they fail for their final character and not for their
    // length.
    struct Case {
        std::string key;
        bool valid;
    } cases[] = {
        {KEY, true},
        {std::string(43, 'a') + "-_" + std::string(41, 'Z'), true},
        {"", false},
        {std::string(85, 'k'), false},
        {std::string(87, 'k'), false},
        {std::string(85, 'k') + "!", false},
        {std::string(85, 'k') + " ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdNetwork::IsValidSdkKey(c.key), c.valid) << c.key;
        // Made before the network, so that it also captures what is logged while the key is set
        // and initialisation starts.
        LogCapture log;
        AdNetwork n;
        n.SetSdkKey(c.key);
        n.Initialize();
        n.Update(10);
        EXPECT_EQ(n.isInitialized(), c.valid) << c.key;
        if (!c.valid) {
            EXPECT_TRUE(log.Contains("stays off")) << log.text();
            // Looks for the first 20 characters rather than the whole key, so a shortened key in
            // the log fails the test too.
            if (c.key.size() > 3) {
                EXPECT_FALSE(log.Contains(c.key.substr(0, 20))) << log.text();
            }
        }
    }
}

TEST_F(AdNetworkTest, LoadsFinishAfterTheLatencyAndNotifyOnlyFromUpdate) {
    Start({{"ads.loadLatency", "2.5"}});
    net->Load(AdFormat::Interstitial, "inter");
    net->Load(AdFormat::Interstitial, "inter");   // already loading: ignored
    EXPECT_TRUE(journal.Take().empty());
    // The load begins at t = 1 and is due at 3.5. This step reaches 3.4, and the next 0.1
    // completes it.
    Step(2.4);
    EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_TRUE(journal.Take().empty());
    Step(0.1);
    EXPECT_TRUE(net->IsReady(AdFormat::Interstitial, "inter"));
    // A single line, although Load was called twice: the repeated request neither adds a second
    // load nor a second notification.
    EXPECT_EQ(journal.Take(), Lines{"Interstitial loaded"});
    ASSERT_EQ(journal.infos.size(), 1u);
    EXPECT_EQ(journal.infos[0].adUnitId, "inter");
    EXPECT_FALSE(journal.infos[0].networkName.empty());
    EXPECT_DOUBLE_EQ(journal.infos[0].revenue, 0.012);
    // Formats keep their own units: the same id as a rewarded unit is not loaded.
    EXPECT_FALSE(net->IsReady(AdFormat::Rewarded, "inter"));
}

TEST_F(AdNetworkTest, LoadFailuresCarryTheirNamedCodes) {
    // The expected text for the empty unit has two spaces in a row, because the journal puts a
    // space on each side of the unit id and the id between them is empty.
    struct Case {
        const char* label;
        std::map<std::string, std::string> settings;
        bool initialise;
        std::string unit;
        std::string expected;
    } cases[] = {
        {"no fill at rate 0", {{"ads.fillRate", "0"}}, true, "u", "Interstitial loadFailed u NoFill"},
        {"empty unit", {}, true, "", "Interstitial loadFailed  InvalidAdUnit"},
        {"before initialisation", {}, false, "u", "Interstitial loadFailed u NotInitialized"},
    };
    for (const auto& c : cases) {
        // Each case starts from cleared settings, otherwise the fill rate of 0 from the first case
        // would also apply to the later ones.
        Settings::Clear();
        for (auto& [k, v] : c.settings) Settings::Set(k, v);
        AdNetwork n;
        Journal j;
        j.Listen(n);
        // Without this block the network has no key and was never started, which is the state the
        // NotInitialized case needs.
        if (c.initialise) {
            n.SetSdkKey(KEY);
            n.Initialize();
            n.Update(1);
        }
        n.Load(AdFormat::Interstitial, c.unit);
        EXPECT_TRUE(j.lines.empty()) << c.label;   // never inside the call
        // Far past the load latency, so one Update is enough whether the failure was known at once
        // or only when the load came due.
        n.Update(10);
        EXPECT_EQ(j.Take(), Lines{c.expected}) << c.label;
        EXPECT_FALSE(n.IsReady(AdFormat::Interstitial, c.unit)) << c.label;
    }
}

TEST_F(AdNetworkTest, FillRateIsHonouredAndSeededRunsRepeat) {
    // Plays 2000 loads on a fresh network and returns one character for each: the first letter of
    // the network that filled it, or '-' for no fill. Comparing these strings compares the whole
    // random sequence, including which network was picked, and not just the number of fills.
    auto run = [](uint64_t seed) {
        Settings::Set("ads.fillRate", "0.3");
        Settings::Set("ads.loadLatency", "0");
        AdNetwork n;
        // Seeded before the first load, so every random choice the loads make comes from the given
        // seed.
        n.Seed(seed);
        n.SetSdkKey(KEY);
        n.Initialize();
        double now = 1;
        n.Update(now);
        std::string outcomes;
        for (int i = 0; i < 2000; ++i) {
            n.Load(AdFormat::Rewarded, "r");
            n.Update(now += 0.01);
            if (n.IsReady(AdFormat::Rewarded, "r")) {
                outcomes += n.State()["units"][0]["network"].get<std::string>().substr(0, 1);
                // The filled advert is shown and closed to use it up. If it stayed loaded, the
                // next pass would find the same advert ready and count it again.
                n.Show(AdFormat::Rewarded, "r");
                n.CloseShowing(false);
                n.Update(now += 0.01);
            } else {
                outcomes += '-';
            }
        }
        return outcomes;
    };
    std::string a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The expected count is 2000 * 0.3 = 600, and its standard deviation is sqrt(2000 * 0.3 *
    // 0.7), about 20.5. Because the seed is fixed, the outcome is the same on each run of the
    // test.
    const auto fills = std::count_if(a.begin(), a.end(), [](char ch) { return ch != '-'; });
    EXPECT_GT(fills, 520);   // 600 expected; 4 standard deviations is about 82
    EXPECT_LT(fills, 680);
    // Each of the three default networks fills some.
    for (char n : {'P', 'L', 'Q'}) EXPECT_NE(a.find(n), std::string::npos) << n;
}

TEST_F(AdNetworkTest, FullScreenAdvertsWithoutPresenterPlayOutTheirCountdown) {
    // No setting is given for AppOpen, so its row relies on the default countdown of 3 seconds.
    Start({{"ads.rewardedSeconds", "15"}, {"ads.interstitialSeconds", "5"}});
    struct Case {
        AdFormat format;
        double countdown;
        Lines atEnd;
    } cases[] = {
        {AdFormat::Rewarded, 15, {"Rewarded reward", "Rewarded hidden"}},
        {AdFormat::Interstitial, 5, {"Interstitial hidden"}},
        {AdFormat::AppOpen, 3, {"AppOpen hidden"}},
    };
    for (const auto& c : cases) {
        const std::string p = std::string(ToString(c.format)) + " ";
        LoadReady(c.format, "unit");
        net->Show(c.format, "unit", "home");
        EXPECT_FALSE(net->IsReady(c.format, "unit"));   // used up
        EXPECT_TRUE(net->isShowing());
        // A tiny step delivers the queued display notifications without using up much of the
        // countdown.
        Step(0.01);
        EXPECT_EQ(journal.Take(), (Lines{p + "displayed", p + "revenue"}));
        EXPECT_EQ(journal.infos.back().placement, "home");
        // For the rewarded row this brings the time since Show to 0.01 + 14.98 = 14.99 s, just
        // short of 15. The following 0.02 takes it to 15.01 and ends the advert, with the reward
        // delivered before the hidden notification.
        Step(c.countdown - 0.02);
        EXPECT_TRUE(journal.Take().empty()) << p;
        Step(0.02);
        EXPECT_EQ(journal.Take(), c.atEnd);
        EXPECT_FALSE(net->isShowing());
    }
}

TEST_F(AdNetworkTest, ThePresenterDecidesTheEndAndOnlyAWatchedRewardedAdvertRewards) {
    Start();
    RecordingPresenter presenter;
    net->SetPresenter(&presenter);
    struct Case {
        AdFormat format;
        bool watched;
        Lines atClose;
    } cases[] = {
        {AdFormat::Rewarded, true, {"Rewarded reward", "Rewarded hidden"}},
        {AdFormat::Rewarded, false, {"Rewarded hidden"}},
        {AdFormat::Interstitial, true, {"Interstitial hidden"}},
        {AdFormat::AppOpen, true, {"AppOpen hidden"}},
    };
    for (const auto& c : cases) {
        LoadReady(c.format, "unit");
        // The presenter serves all four cases, so the calls of the previous case have to go before
        // the exact comparison below.
        presenter.calls.clear();
        net->Show(c.format, "unit", "spot");
        EXPECT_EQ(presenter.calls, Lines{"show " + std::string(ToString(c.format))});
        EXPECT_EQ(presenter.overlay.adUnitId, "unit");
        // Longer than any countdown used here: with a presenter installed, only its onClose ends
        // the advert. The Take that follows discards the displayed and revenue lines checked
        // elsewhere.
        Step(100);   // the player takes his time: nothing ends by itself
        journal.Take();
        EXPECT_TRUE(net->isShowing());

        presenter.callbacks.onClick();
        presenter.callbacks.onClose(c.watched);
        // Hiding and the end of isShowing happen inside onClose itself, while the notifications
        // still wait for the next Update.
        EXPECT_EQ(presenter.calls.back(), "hide");
        EXPECT_FALSE(net->isShowing());
        Step(0.01);
        // The click comes first because it was made before the close. For a watched rewarded
        // advert the full order is clicked, reward, hidden.
        Lines expected{std::string(ToString(c.format)) + " clicked"};
        expected.insert(expected.end(), c.atClose.begin(), c.atClose.end());
        EXPECT_EQ(journal.Take(), expected);

        // A late tap on the ended advert changes nothing.
        presenter.callbacks.onClose(true);
        // For a rewarded advert the late onClose(true) would pay a reward, a second one if the
        // first close had earned it, were it not ignored.
        presenter.callbacks.onClick();
        Step(0.01);
        EXPECT_TRUE(journal.Take().empty());
    }
    // The presenter is a local of this test and the fixture's network outlives it, so it is
    // detached before it goes out of scope.
    net->SetPresenter(nullptr);
}

TEST_F(AdNetworkTest, DisplayFailuresNameTheirCause) {
    Start();
    // Not loaded.
    net->Show(AdFormat::Rewarded, "r");
    Step(0.01);
    EXPECT_EQ(journal.Take(), Lines{"Rewarded displayFailed AdNotReady"});

    // Another advert on screen: the second stays loaded.
    LoadReady(AdFormat::Rewarded, "r");
    LoadReady(AdFormat::Interstitial, "i");
    net->Show(AdFormat::Rewarded, "r");
    // Refused because the rewarded advert holds the screen. The refusal must not spend the
    // interstitial, which the forced failure further down still needs.
    net->Show(AdFormat::Interstitial, "i");
    Step(0.01);
    EXPECT_EQ(journal.Take(), (Lines{"Rewarded displayed", "Rewarded revenue",
                                     "Interstitial displayFailed FullscreenAdAlreadyShowing"}));
    EXPECT_TRUE(net->IsReady(AdFormat::Interstitial, "i"));
    // Frees the screen. Otherwise the next Show would fail with FullscreenAdAlreadyShowing before
    // the forced error could be seen.
    net->CloseShowing(true);
    Step(0.01);
    journal.Take();

    // Forced: the loaded advert is spent, nothing was shown.
    net->ForceShow({AdFormat::Interstitial, AdShowOutcome::FailToDisplay, AdErrorCode::InternalError, 1});
    net->Show(AdFormat::Interstitial, "i");
    Step(0.01);
    EXPECT_EQ(journal.Take(), Lines{"Interstitial displayFailed InternalError"});
    EXPECT_FALSE(net->IsReady(AdFormat::Interstitial, "i"));
    EXPECT_FALSE(net->isShowing());
}

TEST_F(AdNetworkTest, ForcedShowOutcomesEndTheAdvertEvenWithAPresenter) {
    Start({{"ads.rewardedSeconds", "4"}});
    RecordingPresenter presenter;
    net->SetPresenter(&presenter);

    // The error code plays no part in an outcome that does display the advert, so it does not turn
    // up in the expected lines.
    net->ForceShow({AdFormat::Rewarded, AdShowOutcome::CloseEarly, AdErrorCode::DisplayFailed, 1});
    LoadReady(AdFormat::Rewarded, "r");
    net->Show(AdFormat::Rewarded, "r");
    Step(0.01);
    // All three lines come from one short step although the countdown is 4 s: CloseEarly does not
    // wait for it, and so there is no reward.
    EXPECT_EQ(journal.Take(), (Lines{"Rewarded displayed", "Rewarded revenue", "Rewarded hidden"}));
    EXPECT_EQ(presenter.calls.back(), "hide");

    // An empty format matches whichever format is shown next, here the rewarded one.
    net->ForceShow({std::nullopt, AdShowOutcome::WatchToEnd, AdErrorCode::DisplayFailed, 1});
    LoadReady(AdFormat::Rewarded, "r");
    net->Show(AdFormat::Rewarded, "r");
    // 3.9 of the 4 seconds, so the advert is still up. The Take drops displayed and revenue,
    // leaving only the lines of the ending for the last check.
    Step(3.9);
    journal.Take();
    EXPECT_TRUE(net->isShowing());
    Step(0.1);
    Step(0.01);
    EXPECT_EQ(journal.Take(), (Lines{"Rewarded reward", "Rewarded hidden"}));

    // Used up: the next show waits for the player again.
    LoadReady(AdFormat::Rewarded, "r");
    net->Show(AdFormat::Rewarded, "r");
    // Fifteen times the countdown and still showing, which proves that the forced outcome with a
    // count of 1 was not applied again.
    Step(60);
    EXPECT_TRUE(net->isShowing());
    net->SetPresenter(nullptr);   // nobody can close it now: it plays out
    Step(4);
    EXPECT_FALSE(net->isShowing());
}

TEST_F(AdNetworkTest, ForcedLoadResultsApplyByFormatAndCount) {
    Start({{"ads.loadLatency", "0"}});
    // Two rules are active together. Rewarded loads use the first one twice, then fall through to
    // the second, which fits any format and with a count of -1 does not run out.
    net->ForceLoad({AdFormat::Rewarded, AdErrorCode::NoFill, 2});
    net->ForceLoad({std::nullopt, AdErrorCode::NetworkTimeout, -1});
    // Loads once and returns the first notification. An advert that did load is shown and closed,
    // so the next call with the same unit makes a real request instead of finding it ready.
    auto load = [&](AdFormat f) {
        net->Load(f, "u");
        Step(0.01);
        Step(0.01);
        auto lines = journal.Take();
        if (net->IsReady(f, "u")) {
            net->Show(f, "u");
            net->CloseShowing(false);
            Step(0.01);
            journal.Take();
        }
        return lines.empty() ? std::string() : lines.front();
    };
    // Does not fit the rewarded rule and must not use up one of its two failures, as the next two
    // results confirm.
    EXPECT_EQ(load(AdFormat::Interstitial), "Interstitial loadFailed u NetworkTimeout");
    EXPECT_EQ(load(AdFormat::Rewarded), "Rewarded loadFailed u NoFill");
    EXPECT_EQ(load(AdFormat::Rewarded), "Rewarded loadFailed u NoFill");
    EXPECT_EQ(load(AdFormat::Rewarded), "Rewarded loadFailed u NetworkTimeout");   // until cleared
    EXPECT_EQ(load(AdFormat::Interstitial), "Interstitial loadFailed u NetworkTimeout");
    net->ClearForced();
    EXPECT_EQ(load(AdFormat::Interstitial), "Interstitial loaded");

    // A forced fill beats a fill rate of 0.
    net->setFillRate(0);
    // No error code means a forced fill. With a count of 1 it covers a single load, and the one
    // after it meets the fill rate of 0 again.
    net->ForceLoad({AdFormat::AppOpen, std::nullopt, 1});
    EXPECT_EQ(load(AdFormat::AppOpen), "AppOpen loaded");
    EXPECT_EQ(load(AdFormat::AppOpen), "AppOpen loadFailed u NoFill");
}

TEST_F(AdNetworkTest, BannersDrawOnceLoadedAndShownAndPayPerAppearance) {
    Start({{"ads.bannerRetry", "10"}});
    RecordingPresenter presenter;
    net->SetPresenter(&presenter);

    // Creating the banner also starts its load, so no Load call is needed.
    net->CreateBanner("bottom", AdBannerPosition::BottomCenter);
    net->SetBannerBackgroundColor("bottom", {0, 0, 0, 0});
    net->ShowBanner("bottom");   // before it has loaded: drawn when it loads
    EXPECT_TRUE(presenter.banners.empty());
    Step(1);
    // Revenue arrives with the load because the banner was already asked to be visible and so
    // appears at once.
    EXPECT_EQ(journal.Take(), (Lines{"Banner loaded", "Banner revenue"}));
    ASSERT_EQ(presenter.banners.count("bottom"), 1u);
    const AdBannerView& view = presenter.banners["bottom"];
    EXPECT_EQ(view.position, AdBannerPosition::BottomCenter);
    EXPECT_EQ(view.background, (AdColor{0, 0, 0, 0}));
    EXPECT_EQ(view.size, (AdSize{320, 50}));

    view.onClick();
    Step(0.01);
    EXPECT_EQ(journal.Take(), Lines{"Banner clicked"});

    net->ShowBanner("bottom");   // already on screen: no second impression
    // Copied out first: hiding erases the map entry, which destroys the stored callback and leaves
    // `view` dangling.
    auto staleClick = presenter.banners["bottom"].onClick;
    net->HideBanner("bottom");
    staleClick();                // a tap on a hidden banner counts for nothing
    EXPECT_EQ(presenter.banners.count("bottom"), 0u);
    net->ShowBanner("bottom");
    Step(0.01);
    // Coming back after a hide is a new appearance and pays again. The missing click line shows
    // that the stale tap was dropped.
    EXPECT_EQ(journal.Take(), Lines{"Banner revenue"});

    // A failed banner load is tried again by the network after ads.bannerRetry.
    net->ForceLoad({AdFormat::Banner, AdErrorCode::NetworkError, 1});
    net->CreateBanner("top", AdBannerPosition::TopCenter);
    net->ShowBanner("top");
    Step(1);
    EXPECT_EQ(journal.Take(), Lines{"Banner loadFailed top NetworkError"});
    // The retry is due 10 s after the failure. At 9.5 s nothing has happened, the next 0.5 starts
    // the load, and one more second covers the default load latency.
    Step(9.5);
    EXPECT_TRUE(journal.Take().empty());
    Step(0.5);   // retry starts
    Step(1);     // and fills
    EXPECT_EQ(journal.Take(), (Lines{"Banner loaded", "Banner revenue"}));
    EXPECT_EQ(presenter.banners["top"].position, AdBannerPosition::TopCenter);

    // A new presenter gets what is on screen.
    RecordingPresenter other;
    net->SetPresenter(&other);
    // Both banners move across without a further ShowBanner, and the old presenter is told to
    // remove its copies.
    EXPECT_EQ(other.banners.size(), 2u);
    EXPECT_TRUE(presenter.banners.empty());
    net->SetPresenter(nullptr);
}

TEST_F(AdNetworkTest, TabletsGetTheLargeBanner) {
    Settings::Set("ads.tablet", "true");
    AdNetwork tablet;
    EXPECT_TRUE(tablet.IsTablet());
    EXPECT_EQ(tablet.BannerSize(), (AdSize{728, 90}));
    // Without the setting the second network takes the phone size, so the two halves differ in
    // that one value.
    Settings::Clear();
    AdNetwork phone;
    EXPECT_FALSE(phone.IsTablet());
    EXPECT_EQ(phone.BannerSize(), (AdSize{320, 50}));
}

TEST_F(AdNetworkTest, AListenerRemovedDuringADeliveryHearsNothingMore) {
    Start({{"ads.loadLatency", "0"}});
    int first = 0, second = 0;
    // Captured by reference, since the id exists only after the second listener is added, which is
    // later than the handler that uses it.
    AdNetwork::ListenerId secondId = 0;
    AdListener a;
    a.onLoadFailed = [&](const std::string&, AdErrorCode) {
        ++first;
        // Runs again in the second delivery with an id that is already gone, so removing an
        // unknown listener has to be harmless.
        net->RemoveListener(secondId);
        net->Load(AdFormat::Interstitial, "");   // a handler that reloads at once: delivered next Update
    };
    AdListener b;
    b.onLoadFailed = [&](const std::string&, AdErrorCode) { ++second; };
    net->AddListener(AdFormat::Interstitial, std::move(a));
    secondId = net->AddListener(AdFormat::Interstitial, std::move(b));
    net->Load(AdFormat::Interstitial, "");
    Step(0.01);
    // Exactly one: the failure queued by the handler waits for the next Update. Were it delivered
    // in the same one, the handler would keep feeding itself and Update would not return.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    Step(0.01);
    EXPECT_EQ(first, 2);
}

TEST_F(AdNetworkTest, BadTuningSettingsFallBackWithAWarning) {
    // Must exist before the network is constructed, or warnings given during construction would be
    // missed.
    LogCapture log;
    Settings::Set("ads.fillRate", "1.5");
    Settings::Set("ads.loadLatency", "-1");
    Settings::Set("ads.networks", " , ");
    AdNetwork n;
    EXPECT_FLOAT_EQ(n.fillRate(), 1);
    EXPECT_FLOAT_EQ(n.loadLatency(), 1);
    EXPECT_TRUE(log.Contains("ads.fillRate")) << log.text();
    EXPECT_TRUE(log.Contains("ads.loadLatency")) << log.text();
}

TEST(AdTypes, NamesRoundTripAndParseLeniently) {
    // A new enumerator has to be added to this list by hand, as nothing here makes the loop cover
    // it.
    for (AdErrorCode c : {AdErrorCode::NoFill, AdErrorCode::NetworkError, AdErrorCode::NetworkTimeout,
                          AdErrorCode::InternalError, AdErrorCode::InvalidAdUnit, AdErrorCode::NotInitialized,
                          AdErrorCode::AdNotReady, AdErrorCode::FullscreenAdAlreadyShowing, AdErrorCode::DisplayFailed})
        EXPECT_EQ(ParseAdErrorCode(ToString(c)), c);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::AppOpen})
        EXPECT_EQ(ParseAdFormat(ToString(f)), f);
    EXPECT_EQ(ParseAdErrorCode("no_fill"), AdErrorCode::NoFill);
    EXPECT_EQ(ParseAdFormat("app-open"), AdFormat::AppOpen);
    EXPECT_EQ(ParseAdFormat("REWARDED"), AdFormat::Rewarded);
    EXPECT_FALSE(ParseAdErrorCode(""));
    // A part of a valid name is not enough; the whole name has to match.
    EXPECT_FALSE(ParseAdErrorCode("Fill"));
    EXPECT_FALSE(ParseAdFormat("video"));
}

}  // namespace
}  // namespace Platform
