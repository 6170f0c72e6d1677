/*
 * Tests the localization service against real table files in a temporary folder, with an injected
 * queue and environment, so results do not depend on the machine. A typical test makes a service,
 * starts its load, waits for the worker to post its completion task and drains the queue by hand,
 * in place of a frame loop. Some tests stop between those steps to check what holds before the
 * drain. Log lines are captured and counted, since reporting once is part of the behaviour.
 */
#include "platform/locale/localization.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/paths.h"
#include "platform/locale/locale_test_support.h"
#include "platform/prefs/pref_store.h"

namespace Platform {
namespace {
using Testing::FixedEnvironment;
using Env = std::map<std::string, std::string>;

// Overlapping matches count too, since the search resumes one character on: "aa" occurs twice in
// "aaa".
size_t CountOf(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        std::filesystem::create_directories(tables());
        Write("en", R"({"_meta": {"name": "English"}, "greeting": "Hello", "onlyEnglish": "Only in English",
                        "day": "Day {0}"})");
        Write("vi", R"({"_meta": {"name": "Tiếng Việt"}, "greeting": "Xin chào", "day": "Ngày {0}"})");
        Write("ko", R"({"_meta": {"name": "한국어"}, "greeting": "안녕하세요", "day": "{0}일차"})");
        Write("ja", R"({"_meta": {"name": "日本語"}, "greeting": "こんにちは", "day": "{0}日目"})");
        prefs = std::make_unique<PrefStore>(dir.path() / "prefs.sqlite3");
    }

    std::filesystem::path tables() const { return dir.path() / "locales"; }
    void Write(const std::string& code, std::string_view json) { dir.Write("locales/" + code + ".json", json); }

    // A service over the test's tables, queue and store; `usePrefs` false: PrefStore::Main().
    std::unique_ptr<Localization> Make(Env env = {}, bool usePrefs = true) {
        Localization::Options options;
        options.tablesDir = tables();
        options.prefs = usePrefs ? prefs.get() : nullptr;
        // The queue is the fixture's own, so the completion task runs only when a test drains it.
        options.queue = &queue;
        options.environment = FixedEnvironment(std::move(env));
        return std::make_unique<Localization>(std::move(options));
    }

    // Waits (at most 5 s) until the worker has posted its completion task.
    bool WaitForCompletionTask() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Nothing else posts to this queue, so one pending entry means the worker has handed over
        // its tables.
        while (queue.PendingCount() == 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Must return void: the ASSERT macros leave the function with a plain return.
    void InitAndDrain(Localization& localization) {
        localization.Initialize();
        ASSERT_TRUE(WaitForCompletionTask());
        queue.Drain();
        ASSERT_TRUE(localization.isInitialized());
    }

    // Declared first and so destroyed last, after the store that keeps its file in this folder.
    Testing::LocaleTempDir dir;
    MainThreadQueue queue;
    std::unique_ptr<PrefStore> prefs;
};

TEST_F(LocalizationTest, MissingTextFallsBackToEnglishThenToTheVisibleKeyLoggingOncePerKey) {
    auto loc = Make({{"LANG", "vi_VN.UTF-8"}});
    InitAndDrain(*loc);
    // Capturing starts after the load, so only lines from the lookups are counted.
    LogCapture log;
    EXPECT_EQ(loc->Get("greeting"), "Xin chào");
    EXPECT_EQ(loc->Get("onlyEnglish"), "Only in English");
    EXPECT_EQ(loc->Get("onlyEnglish"), "Only in English");
    EXPECT_EQ(loc->Get("nowhere"), "#nowhere#");
    EXPECT_EQ(loc->Get("nowhere"), "#nowhere#");
    EXPECT_EQ(CountOf(log.text(), "language vi has no text for 'onlyEnglish'; showing English"), 1u) << log.text();
    EXPECT_EQ(CountOf(log.text(), "no text for 'nowhere' in any language; showing #nowhere#"), 1u) << log.text();
    EXPECT_TRUE(loc->Has("onlyEnglish"));
    EXPECT_FALSE(loc->Has("nowhere"));

    // The same key is reported again for another language, once.
    ASSERT_TRUE(loc->SelectLocale("ko"));
    log.Clear();
    EXPECT_EQ(loc->Get("onlyEnglish"), "Only in English");
    EXPECT_EQ(loc->Get("nowhere"), "#nowhere#");
    EXPECT_EQ(CountOf(log.text(), "language ko has no text for 'onlyEnglish'"), 1u) << log.text();
    // The id for a key missing everywhere does not name the language, so the report made under
    // "vi" still counts.
    EXPECT_EQ(CountOf(log.text(), "'nowhere'"), 0u) << log.text();
}

TEST_F(LocalizationTest, WithoutASavedChoiceTheEnvironmentPicksAnAvailableLanguageElseEnglish) {
    struct Case {
        Env env;
        const char* expected;
    };
    // French has no table here, so it ends at English; the last case shows LC_ALL winning over
    // LANG.
    const Case cases[] = {
        {{{"LANG", "vi_VN.UTF-8"}}, "vi"},
        {{{"LANG", "ko_KR"}}, "ko"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "fr_FR"}}, "en"},
        {{}, "en"},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "vi_VN.UTF-8"}}, "ja"},
    };
    // A new service per case shares one store, so a default written to it would decide the cases
    // after it; the HasKey check rules that out.
    for (const Case& c : cases) {
        auto loc = Make(c.env);
        InitAndDrain(*loc);
        EXPECT_EQ(loc->selectedLocale(), c.expected) << (c.env.empty() ? "unset" : c.env.begin()->second);
        EXPECT_FALSE(prefs->HasKey(Localization::PREF_SELECTED_LOCALE)) << "a default is not a choice";
    }
}

TEST_F(LocalizationTest, TheChoiceIsKeptInTheMainStoreAcrossAReopenAndBeatsTheEnvironment) {
    Paths::SetDataDir(dir.path() / "data");
    // The main store outlives single tests. It looks up the data folder only when opening, so it
    // must be closed for the new path to count.
    PrefStore::Main().Close();
    {
        auto loc = Make({{"LANG", "vi_VN.UTF-8"}}, false);
        InitAndDrain(*loc);
        EXPECT_EQ(loc->selectedLocale(), "vi");
        ASSERT_TRUE(loc->SelectLocale("ko"));
    }
    PrefStore::Main().Close();   // the next use opens the file again
    {
        // The environment still asks for "vi", so "ko" can only come from the stored choice.
        auto loc = Make({{"LANG", "vi_VN.UTF-8"}}, false);
        InitAndDrain(*loc);
        EXPECT_EQ(loc->selectedLocale(), "ko");
        EXPECT_EQ(loc->Get("greeting"), "안녕하세요");
    }
    EXPECT_EQ(PrefStore::Main().path(), dir.path() / "data" / "prefs.sqlite3");
    EXPECT_EQ(PrefStore::Main().GetString(Localization::PREF_SELECTED_LOCALE), "ko");
    // Closed before the folder setting is cleared, so later users of the main store do not go on
    // with this test's file.
    PrefStore::Main().Close();
    Paths::SetDataDir({});
}

TEST_F(LocalizationTest, ListenersHearRealChangesOnlyAndTextsFollowTheSelection) {
    auto loc = Make();
    InitAndDrain(*loc);
    std::vector<std::string> heard;
    std::vector<std::string> textSeen;
    Connection sub = loc->AddLocaleChanged([&](std::string_view code) {
        heard.emplace_back(code);
        textSeen.push_back(loc->Get("greeting"));   // the new language is in use when notified
    });

    EXPECT_TRUE(loc->SelectLocale("ja"));
    EXPECT_TRUE(loc->SelectLocale("ja"));   // no change, no notification
    LogCapture log;
    EXPECT_FALSE(loc->SelectLocale("fr"));
    EXPECT_TRUE(log.Contains("cannot select language 'fr'"));
    EXPECT_EQ(loc->selectedLocale(), "ja");
    // From here the listener is disconnected, which is why "vi" is missing from `heard`.
    sub.Reset();
    EXPECT_TRUE(loc->SelectLocale("vi"));

    EXPECT_EQ(heard, std::vector<std::string>{"ja"});
    EXPECT_EQ(textSeen, std::vector<std::string>{"こんにちは"});
    EXPECT_EQ(loc->Get("greeting"), "Xin chào");
    EXPECT_EQ(prefs->GetString(Localization::PREF_SELECTED_LOCALE), "vi");
}

TEST_F(LocalizationTest, InitialisationCompletesOnTheMainThreadWhenTheQueueIsDrained) {
    auto loc = Make({{"LANG", "ko_KR"}});
    int calls = 0;
    std::thread::id calledOn;
    // Registering already starts the load, so the two Initialize() calls below are the second and
    // third requests; one pending task shows they started nothing.
    Connection waiting = loc->WhenInitialized([&] {
        ++calls;
        calledOn = std::this_thread::get_id();
        EXPECT_EQ(loc->selectedLocale(), "ko");
    });
    loc->Initialize();
    loc->Initialize();   // once only
    ASSERT_TRUE(WaitForCompletionTask());
    EXPECT_EQ(queue.PendingCount(), 1u);
    // The worker is done, but its tables are not applied until the main thread takes them.
    EXPECT_FALSE(loc->isInitialized());
    EXPECT_EQ(calls, 0);

    queue.Drain();
    EXPECT_TRUE(loc->isInitialized());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    // Asked again once initialised: answered at once, without a registration.
    int late = 0;
    Connection none = loc->WhenInitialized([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_FALSE(none);
    queue.Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(LocalizationTest, ReadingTextsEarlyFinishesTheLoadButCallbacksStillWaitForTheQueue) {
    auto loc = Make({{"LANG", "ja_JP.UTF-8"}});
    int calls = 0, cancelledCalls = 0;
    Connection waiting = loc->WhenInitialized([&] { ++calls; });
    Connection cancelled = loc->WhenInitialized([&] { ++cancelledCalls; });
    EXPECT_EQ(loc->Get("greeting"), "こんにちは");   // nobody called Initialize: Get does
    EXPECT_TRUE(loc->isInitialized());
    EXPECT_EQ(calls, 0);
    cancelled.Reset();
    // Still needed although the text was read: the worker hands over the tables before it posts
    // the task, so Get() can return in between.
    ASSERT_TRUE(WaitForCompletionTask());
    queue.Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelledCalls, 0);
}

TEST_F(LocalizationTest, ACompletionTaskLeftAfterTheServiceIsGoneDoesNothing) {
    auto loc = Make();
    int calls = 0;
    Connection waiting = loc->WhenInitialized([&] { ++calls; });
    loc->Initialize();
    ASSERT_TRUE(WaitForCompletionTask());
    // The queued task holds only a weak reference, so it finds nothing to lock when drained.
    loc.reset();
    queue.Drain();
    EXPECT_EQ(calls, 0);
}

TEST_F(LocalizationTest, BrokenTablesLeaveTheirLanguageOutAndASavedChoiceOfItIsIgnored) {
    // Cut off after the last colon, so the JSON does not parse.
    Write("vi", R"({"_meta": {"name": "Tiếng Việt"}, "greeting": )");
    std::filesystem::remove(tables() / "ko.json");
    prefs->SetString(Localization::PREF_SELECTED_LOCALE, "vi");
    // Started before the load, because the lines about broken tables come from the worker.
    LogCapture log;
    // The environment names the same broken language, so both the saved choice and the system one
    // fail and English is left.
    auto loc = Make({{"LANG", "vi_VN.UTF-8"}});
    InitAndDrain(*loc);

    EXPECT_TRUE(log.Contains("vi.json is malformed")) << log.text();
    EXPECT_TRUE(log.Contains("ko.json is missing or unreadable")) << log.text();
    EXPECT_TRUE(log.Contains("saved language 'vi' is not available; using en")) << log.text();
    const auto locales = loc->locales();
    ASSERT_EQ(locales.size(), 2u);
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[1].code, "ja");
    EXPECT_EQ(loc->selectedLocale(), "en");
    EXPECT_FALSE(loc->SelectLocale("vi"));
    EXPECT_EQ(prefs->GetString(Localization::PREF_SELECTED_LOCALE), "vi") << "the saved choice is not erased";
}

TEST_F(LocalizationTest, WithoutAnEnglishTableEnglishIsStillListedAndMissingTextsShowTheirKeys) {
    std::filesystem::remove(tables() / "en.json");
    auto loc = Make({{"LANG", "vi_VN"}});
    InitAndDrain(*loc);
    EXPECT_EQ(loc->Get("greeting"), "Xin chào");
    EXPECT_EQ(loc->Get("onlyEnglish"), "#onlyEnglish#");
    // English can be selected without a table, because it is always listed.
    ASSERT_TRUE(loc->SelectLocale("en"));
    EXPECT_EQ(loc->Get("greeting"), "#greeting#");
    // With no table to name it, the language goes by its code.
    EXPECT_EQ(loc->locales().front().name, "en");
}

TEST_F(LocalizationTest, ListsLanguagesInOrderWithTheirOwnNamesAndFillsPlaceholders) {
    auto loc = Make({{"LANG", "ko_KR"}});
    InitAndDrain(*loc);
    const auto locales = loc->locales();
    // The order is that of the default codes, as the fixture sets none.
    ASSERT_EQ(locales.size(), 4u);
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[1].name, "Tiếng Việt");
    EXPECT_EQ(locales[2].name, "한국어");
    EXPECT_EQ(locales[3].name, "日本語");
    // The template "{0}일차" puts the number first and the English one puts it last, so word order
    // belongs to the table.
    EXPECT_EQ(loc->Format("day", 3), "3일차");
    EXPECT_EQ(loc->Format("greeting"), "안녕하세요");
    ASSERT_TRUE(loc->SelectLocale("en"));
    EXPECT_EQ(loc->Format("day", 3), "Day 3");
}

}  // namespace
}  // namespace Platform
