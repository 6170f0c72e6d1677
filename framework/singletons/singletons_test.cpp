/*
 * Exercises the singleton templates and the components built on them, mostly by driving an engine
 * application one frame at a time. The fixture prepares an active scene, cleared singleton state
 * and a new application; a test then creates objects, advances time through Frames and checks
 * references, flags and callbacks. Singletons keep their instances in static members, so without
 * the resets one test's state would reach the next. The settings asset test stands apart: it runs
 * without an application and points the assets path at its own temporary folder before the first
 * access.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/singletons/asset_singleton.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"

#include "engine/core/application.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/singletons/auto_destruct_object.h"
#include "framework/singletons/base_instance.h"
#include "framework/singletons/global_routine_host.h"
#include "framework/singletons/lifecycle_callback.h"
#include "framework/singletons/singleton.h"

namespace Zintra::Framework {

// Empty on purpose of the base's defaults: statics belong to each template instantiation, so its
// instance and flags are separate from those of the other singletons here.
class Audio final : public SceneSingleton<Audio> {};
class Plain {
public:
    int value = 0;
};

namespace {

class Singletons : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Time::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        Engine::SceneManager::Register("Main", 0, [](Engine::Scene&) {});
        Engine::SceneManager::LoadScene("Main");
        // The resets follow the unload because OnDestroy of a live instance sets its destroyed
        // mark, which would otherwise carry over into the test.
        Audio::ResetForTests();
        GlobalRoutineHost::ResetForTests();
        LifecycleCallback::ResetForTests();
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
    }
    void TearDown() override {
        app.reset();
        Engine::SceneManager::UnloadAll();
    }
    void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) app->Frame(dt);
    }
    std::unique_ptr<Engine::Application> app;
};

TEST_F(Singletons, SceneSingletonIsCreatedOnceUnderSingletonsAndSurvivesSceneChanges) {
    Audio* a = Audio::instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Audio::instance(), a);
    // Creation makes a root named after the full type name; Awake then moves it under
    // "Singletons", which gives this two-part path.
    EXPECT_EQ(a->gameObject().Path(), "Singletons/Zintra.Framework.Audio");
    Engine::SceneManager::Register("Other", 1, [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Other");
    EXPECT_EQ(Audio::instance(), a);
}

TEST_F(Singletons, TheSecondSceneSingletonDestroysItselfAndTheFirstWins) {
    Engine::Scene& scene = *Engine::SceneManager::ActiveScene();
    Audio& first = scene.CreateRoot("First").AddComponent<Audio>();
    Engine::Ref<Engine::GameObject> second(scene.CreateRoot("Second"));
    // Awake of this component finds the first one already registered and asks for its own object's
    // destruction.
    second->AddComponent<Audio>();
    Frames(1, 0.016);
    EXPECT_FALSE(second);
    EXPECT_EQ(Audio::instance(), &first);
}

TEST_F(Singletons, ADuplicateHostThatDestroyedItselfLeavesTheLiveOneWorking) {
    bool fired = false;
    auto handle = RoutineUtility::WaitForSeconds(1, [&] { fired = true; });
    ASSERT_TRUE(handle);
    GlobalRoutineHost* live = GlobalRoutineHost::instance();
    Engine::SceneManager::ActiveScene()->CreateRoot("Duplicate").AddComponent<GlobalRoutineHost>();
    Frames(1, 0.016);   // the duplicate is gone by now
    EXPECT_FALSE(GlobalRoutineHost::isDestroyed());
    EXPECT_EQ(GlobalRoutineHost::instance(), live);
    RoutineUtility::Stop(handle);
    // 90 frames of 0.016 s are 1.44 s, past the 1 s delay, so a Stop that failed to reach the live
    // host would show up as a fired callback.
    Frames(90, 0.016);
    EXPECT_FALSE(fired);
}

TEST_F(Singletons, AfterQuitInstanceAnswersNoneAndStopDoesNothing) {
    auto handle = RoutineUtility::WaitForSeconds(5, [] {});
    ASSERT_TRUE(handle);
    app->Quit();
    // No Audio was created here, so its own quitting flag was never set; the application's
    // hasQuit() is what makes instance() answer nullptr.
    EXPECT_EQ(Audio::instance(), nullptr);
    EXPECT_EQ(GlobalRoutineHost::instance(), nullptr);
    EXPECT_EQ(LifecycleCallback::instance(), nullptr);
    RoutineUtility::Stop(handle);   // no crash, nothing re-created
    EXPECT_FALSE(RoutineUtility::WaitForSeconds(1, [] {}));
}

TEST_F(Singletons, LifecycleCallbackRaisesQuitAfterMarkingItselfGone) {
    LifecycleCallback* hub = LifecycleCallback::instance();
    ASSERT_NE(hub, nullptr);
    int pauses = 0, resumes = 0, updates = 0;
    bool goneAtQuit = false;
    // The conditional yields the counter itself, not a copy, so the increment lands on pauses or
    // resumes.
    hub->eventApplicationPause.AddListener(this, "p", [&](bool paused) { (paused ? pauses : resumes)++; });
    hub->eventUpdate.AddListener(this, "u", [&] { ++updates; });
    hub->eventApplicationQuit.AddListener(this, "q", [&] { goneAtQuit = LifecycleCallback::instance() == nullptr; });
    Frames(3, 0.016);
    app->Pause(true);
    app->Pause(false);
    app->Quit();
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(goneAtQuit);
}

TEST_F(Singletons, WaitForSecondsNeedsGameTimeWhileRealtimeDoesNot) {
    bool game = false, real = false;
    RoutineUtility::WaitForSeconds(0.5f, [&] { game = true; });
    RoutineUtility::WaitForSecondsRealtime(0.5f, [&] { real = true; });
    Engine::Time::setTimeScale(0);
    // 60 frames of 0.016 s give 0.96 s of real time but no game time at scale 0; the later 40
    // frames add 0.64 s of game time, enough for the 0.5 s wait.
    Frames(60, 0.016);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Engine::Time::setTimeScale(1);
    Frames(40, 0.016);
    EXPECT_TRUE(game);
}

TEST_F(Singletons, AutoDestructRestartsItsDelayOnEveryEnabling) {
    Engine::GameObject& go = Engine::SceneManager::ActiveScene()->CreateRoot("Toast");
    // Inactive before the component is added, so the first OnEnable comes after _delay has been
    // set to 2.
    go.SetActive(false);
    auto& ad = go.AddComponent<AutoDestructObject>();
    ad._delay = 2;
    int destructs = 0;
    ad.eventDestruct.AddListener(this, "d", [&] { ++destructs; });
    Engine::Ref<Engine::GameObject> ref(go);
    go.SetActive(true);
    Frames(10, 0.1);   // 1 s
    go.SetActive(false);
    go.SetActive(true);
    // 2.5 s have passed since the first enabling, so a first timer left running by OnDisable would
    // already have removed the object.
    Frames(15, 0.1);   // 1.5 s after the second enabling: still there
    EXPECT_TRUE(ref);
    Frames(6, 0.1);    // 2.1 s
    EXPECT_FALSE(ref);
    EXPECT_EQ(destructs, 1);
}

TEST_F(Singletons, DestructOutsideAFrameNotifiesWhileTheObjectIsStillWholeThenRemovesIt) {
    Engine::GameObject& go = Engine::SceneManager::ActiveScene()->CreateRoot("Toast");
    auto& ad = go.AddComponent<AutoDestructObject>();
    Engine::Ref<Engine::GameObject> ref(go);
    bool wholeWhenTold = false;
    ad.eventDestruct.AddListener(this, "d", [&] { wholeWhenTold = static_cast<bool>(ref); });
    // Destruct requests the removal before raising the event, but its deferral holds the object
    // until the listeners return. No frame runs here, so the removal must be complete when the
    // call ends.
    ad.Destruct();
    EXPECT_TRUE(wholeWhenTold);
    EXPECT_FALSE(ref);
}

TEST_F(Singletons, PlainSingletonIsMadeOnFirstUse) {
    Singleton<Plain>::Instance().value = 4;
    EXPECT_EQ(Singleton<Plain>::Instance().value, 4);
}

}  // namespace
}  // namespace Zintra::Framework

namespace Zintra::Framework {
// The defaults differ from the authored value (5 against 40), so the test can tell a loaded field
// from one left alone.
struct TuningAsset : AssetSingleton<TuningAsset> {
    int _coins = 5;
    float _speed = 1.5f;
    std::string _title = "none";
    template <class V> void Fields(V& v) { v("_coins", _coins); v("_speed", _speed); v("_title", _title); }
};
struct MissingAsset : AssetSingleton<MissingAsset> {
    template <class V> void Fields(V&) {}
};
struct BrokenAsset : AssetSingleton<BrokenAsset> {
    int _n = 0;
    template <class V> void Fields(V& v) { v("_n", _n); }
};

namespace {
TEST(AssetSingleton, LoadsOnceKeepsDefaultsForAbsentFieldsAndRejectsMalformedFiles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("cc-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir / "config");
    // The temporary stream closes at the end of the statement, so the file is fully written before
    // anything reads it.
    std::ofstream(dir / "config" / "TuningAsset.json") << R"({"_coins": 40, "_unknown": 1})";
    std::ofstream(dir / "config" / "BrokenAsset.json") << R"({"_n": "many"})";
    Platform::Paths::SetAssetsDir(dir);
    Platform::LogCapture log;

    const TuningAsset* t = TuningAsset::instance();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->_coins, 40);
    EXPECT_FLOAT_EQ(t->_speed, 1.5f);
    EXPECT_EQ(t->_title, "none");
    EXPECT_EQ(TuningAsset::instance(), t);
    // With no file there is no text to parse, so this is nullptr without a log line; the attempt
    // still counts as loaded and is not repeated.
    EXPECT_EQ(MissingAsset::instance(), nullptr);
    EXPECT_EQ(BrokenAsset::instance(), nullptr);
    // The message names the asset as folder plus short type name, without the .json extension.
    EXPECT_TRUE(log.Contains("config/BrokenAsset is malformed"));
    fs::remove_all(dir);
    Platform::Paths::SetAssetsDir({});
}
}  // namespace
}  // namespace Zintra::Framework
