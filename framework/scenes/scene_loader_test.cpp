/*
 * Drives scene changes frame by frame on an Application with a null backend and checks the order
 * and timing of fade-in, covered load, activation and fade-out. The fixture registers small scenes
 * whose builders count their runs, which tells a reload apart from no change when the active name
 * stays the same. Tests issue requests through the static helper, a button or the common library's
 * manager, advance 0.01 s frames, then read state, cover alpha and build counts. The time scale
 * starts at 0, so a test that needs fixed steps must raise it first.
 */
#include "framework/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/application.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_system.h"
#include "framework/scenes/canvas_group_animator.h"
#include "framework/scenes/common_scene_manager.h"
#include "framework/scenes/scene_loader_helper.h"
#include "framework/scenes/scene_transition_template.h"
#include "framework/scenes/ui_button_load_scene.h"
#include "framework/scenes/ui_button_reload_scene.h"
#include "framework/scenes/z_factory.h"
#include "platform/core/log.h"

namespace Zintra::Framework {
namespace {

using Engine::Ref;
using State = SceneLoader::State;

class SceneTest : public ::testing::Test {
protected:
    // Frame length in seconds. The 0.015 tolerances below are one and a half frames, so a
    // milestone may land one frame off but not two.
    static constexpr float STEP = 0.01f;

    // Engine state is static, so leftovers of an earlier test are cleared before anything is
    // registered. Home is then loaded directly, without the transition, which is why
    // builds["Home"] is already 1 when a test begins.
    void SetUp() override {
        Engine::Time::Reset();
        Engine::Input::Reset();
        Engine::UI::EventSystem::Reset();
        Engine::SceneManager::UnloadAll();
        Engine::SceneManager::ClearRegistry();
        for (auto [name, index] : {std::pair{"Home", 0}, {"Shop", 1}, {"Splash", 2}}) {
            const std::string scene = name;
            // The builder keeps a pointer to this fixture, so it may run only during the current
            // test; the next SetUp clears the registry before loading.
            Engine::SceneManager::Register(scene, index, [this, scene](Engine::Scene& s) {
                ++builds[scene];
                Engine::GameObject& canvas = s.CreateRoot("Canvas");
                canvas.AddComponent<Engine::UI::RectTransform>();
                canvas.AddComponent<Engine::UI::Canvas>();
                s.CreateRoot(scene + "Marker");
            });
        }
        Engine::SceneManager::LoadScene("Home");
        app = std::make_unique<Engine::Application>(std::make_unique<Engine::NullBackend>());
        Engine::UI::UISystem::Install();
        Engine::TweenManager::InstallFrameHooks();
        Engine::TweenManager::KillAll();
        SceneTransitionTemplate::Register();
        // Only the template is set, so the durations keep their defaults of 0.2, 0.1 and 0.2 s. A
        // whole transition takes about 0.5 s and Advance(1) outlasts it.
        UseFactory({{"_sceneTransitionTemplate", std::string(SceneTransitionTemplate::DEFAULT_NAME)}});
        Engine::Time::setTimeScale(0);   // a paused game: the transition must run on real time
    }

    // The application is reset here because the destructor would destroy builds, declared after
    // app, before it. Clearing ZFactory keeps this test's settings out of the next.
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        app.reset();
        Engine::TweenManager::KillAll();
        ZFactory::ResetForTests();
        Engine::Time::Reset();
    }

    // Fields missing from settings keep ZFactory's own defaults, and installing the instance also
    // marks it loaded, so no asset is read.
    static void UseFactory(const nlohmann::json& settings) {
        auto factory = std::make_unique<ZFactory>();
        Engine::FromJson(settings, *factory);
        ZFactory::SetInstanceForTests(std::move(factory));
    }

    // Adding half before truncating keeps a quotient just under a whole number from losing a
    // frame: 0.25 s runs 25 frames.
    void Advance(float seconds) {
        const int frames = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 0; i < frames; ++i) app->Frame(STEP);
    }
    static std::string ActiveName() {
        const Engine::Scene* s = Engine::SceneManager::ActiveScene();
        return s ? s->name() : std::string();
    }
    // Requires the loader's animator and a CanvasGroup on the same object, as
    // SceneTransitionTemplate builds them.
    static float CoverAlpha(SceneLoader& loader) {
        return loader.animator()->gameObject().GetComponent<Engine::UI::CanvasGroup>()->alpha();
    }

    std::unique_ptr<Engine::Application> app;
    std::map<std::string, int> builds;
};

TEST_F(SceneTest, ReloadCoversTheScreenLoadsBehindTheCoverAndUncoversOnRealTime) {
    ASSERT_EQ(builds["Home"], 1);
    SceneLoaderHelper::Reload();
    Ref<SceneLoader> loader = SceneLoaderHelper::existing();
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->state(), State::FadeIn);

    // Times (seconds after the request) at which each milestone was first seen.
    std::map<std::string, float> seen;
    // Keeps the first time only. A milestone that never happens stays out of the map and later
    // reads as 0, which makes the timing checks fail.
    auto note = [&](const std::string& what, bool happened, float t) {
        if (happened && !seen.count(what)) seen[what] = t;
    };
    float coverAtTenth = -1, coverAtFadeOutHalf = -1;
    for (int frame = 1; frame <= 80; ++frame) {
        app->Frame(STEP);
        const float t = frame * STEP;
        if (frame == 10) coverAtTenth = CoverAlpha(*loader);
        note("covered", CoverAlpha(*loader) >= 0.999f, t);
        note("loading", loader->state() == State::Loading, t);
        note("activated", builds["Home"] == 2, t);
        note("fadeOut", loader->state() == State::FadeOut, t);
        // Samples once, halfway through the 0.2 s fade-out; the 1e-4 slack absorbs float rounding
        // in frame * STEP.
        if (seen.count("fadeOut") && !seen.count("halfOut") && t >= seen["fadeOut"] + 0.1f - 1e-4f) {
            seen["halfOut"] = t;
            coverAtFadeOutHalf = CoverAlpha(*loader);
        }
        // Idle counts only after a fade-out has been seen, so a transition that gave up early
        // cannot pass as finished.
        note("idle", seen.count("fadeOut") && loader->state() == State::Idle, t);
        // The new scene must not appear before the screen is fully covered.
        if (builds["Home"] == 2) {
            EXPECT_TRUE(seen.count("covered")) << "at " << t;
        }
    }

    // Alpha moves 0.01 / 0.2 = 0.05 per frame, so 0.06 tolerates one frame of offset.
    EXPECT_NEAR(coverAtTenth, 0.5f, 0.06f);
    EXPECT_NEAR(seen["covered"], 0.2f, 0.015f);
    EXPECT_NEAR(seen["loading"], 0.3f, 0.015f) << "fade-in 0.2 + load 0.1";
    EXPECT_NEAR(seen["activated"], seen["loading"], 0.001f) << "activation is allowed with Loading, at that frame's end";
    EXPECT_NEAR(seen["fadeOut"], seen["activated"] + STEP, 0.001f);
    EXPECT_NEAR(coverAtFadeOutHalf, 0.5f, 0.06f);
    EXPECT_NEAR(seen["idle"], seen["fadeOut"] + 0.2f, 0.015f);

    EXPECT_EQ(ActiveName(), "Home");
    EXPECT_NE(Engine::SceneManager::FindByPath("HomeMarker"), nullptr);
    EXPECT_FLOAT_EQ(CoverAlpha(*loader), 0);
    EXPECT_FALSE(loader->gameObject().activeSelf()) << "hidden once idle";
    // Living in the persistent scene is what lets the loader outlast the scene it replaces.
    EXPECT_EQ(loader->gameObject().scene(), &Engine::SceneManager::PersistentScene());
}

// Activation is due at 0.5 + 0.25 = 0.75 s, so the checks at 0.7 and 0.8 s sit on either side of
// it.
TEST_F(SceneTest, TheLoadWaitsForTheCoverEvenWhenTheSceneIsReady) {
    UseFactory({{"_sceneTransitionTemplate", "SceneTransition"}, {"_sceneTransitionFadeInDuration", 0.5},
                {"_sceneTransitionLoadDuration", 0.25}});
    SceneLoaderHelper::Load(1);
    Advance(0.7f);   // the load reached 0.9 long ago; activation is still held back
    EXPECT_EQ(ActiveName(), "Home");
    EXPECT_EQ(builds["Shop"], 0);
    Advance(0.1f);
    EXPECT_EQ(ActiveName(), "Shop");
}

// The extra requests arrive at 0.1 s, during fade-in, and at 0.4 s, during fade-out. A final Home
// count of 2 is the initial load plus one reload, so nothing was queued for later.
TEST_F(SceneTest, RequestsDuringATransitionAreDropped) {
    SceneLoaderHelper::Reload();
    Advance(0.1f);
    SceneLoaderHelper::Reload();
    SceneLoaderHelper::Load(1);
    Advance(0.3f);
    SceneLoaderHelper::Reload();   // fading out: dropped too
    Advance(1);
    EXPECT_EQ(builds["Home"], 2);
    EXPECT_EQ(builds["Shop"], 0);
    EXPECT_EQ(SceneLoaderHelper::existing()->state(), State::Idle);
}

TEST_F(SceneTest, OneLoaderServesEveryTransitionAcrossSceneChanges) {
    SceneLoaderHelper::Load(1);
    Ref<SceneLoader> loader = SceneLoaderHelper::existing();
    Advance(1);
    EXPECT_EQ(ActiveName(), "Shop");
    // The loader's object was deactivated on going idle; a new request must reactivate the same
    // one at once.
    SceneLoaderHelper::Load(0);
    EXPECT_EQ(SceneLoaderHelper::existing(), loader.Get());
    EXPECT_TRUE(loader->gameObject().activeSelf());
    Advance(1);
    EXPECT_EQ(ActiveName(), "Home");
    EXPECT_EQ(loader->state(), State::Idle);
}

TEST_F(SceneTest, ClipSpeedsMakeEachClipLastTheConfiguredTime) {
    Engine::Template::Register("ShortClips", [](Engine::GameObject& root) {
        root.AddComponent<SceneLoader>();
        auto& animator = root.CreateChild("Cover").AddComponent<CanvasGroupAnimator>();
        animator.AddClip({"FadeIn", 0.5f, 0, 1});
        animator.AddClip({"Unrelated", 3, 1, 0});
    });
    UseFactory({{"_sceneTransitionTemplate", "ShortClips"}});
    SceneLoader* loader = SceneLoaderHelper::instance();
    ASSERT_NE(loader, nullptr);
    // Speed is clip length over configured duration: 0.5 / 0.2 = 2.5. The clip named Unrelated
    // affects neither speed.
    EXPECT_FLOAT_EQ(loader->fadeInAnimSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(loader->fadeOutAnimSpeed(), 0) << "no FadeOut clip";

    // Without the clip the timers still drive the transition.
    SceneLoaderHelper::Reload();
    Advance(1);
    EXPECT_EQ(builds["Home"], 2);
    EXPECT_EQ(loader->state(), State::Idle);
}

// Covers an empty template name, then a name nobody registered; both log a message and create no
// loader.
TEST_F(SceneTest, WithoutATemplateRequestsAreIgnored) {
    UseFactory(nlohmann::json::object());
    Platform::LogCapture log;
    SceneLoaderHelper::Reload();
    EXPECT_EQ(SceneLoaderHelper::existing(), nullptr);
    EXPECT_TRUE(log.Contains("template"));
    // Running frames shows that the request was not merely postponed.
    Advance(0.5f);
    EXPECT_EQ(builds["Home"], 1);

    UseFactory({{"_sceneTransitionTemplate", "NotRegistered"}});
    // Cleared so that the next check cannot be met by the earlier message.
    log.Clear();
    SceneLoaderHelper::Load(1);
    EXPECT_TRUE(log.Contains("NotRegistered"));
    EXPECT_EQ(SceneLoaderHelper::existing(), nullptr);
}

TEST_F(SceneTest, ZFactoryAnswersItsDefaultsWithoutAnAsset) {
    // A null instance still counts as loaded, so the accessors fall back to the static defaults
    // instead of reading the asset.
    ZFactory::SetInstanceForTests(nullptr);
    EXPECT_FLOAT_EQ(ZFactory::sceneTransitionFadeInDuration(), 0.2f);
    EXPECT_FLOAT_EQ(ZFactory::sceneTransitionLoadDuration(), 0.1f);
    EXPECT_FLOAT_EQ(ZFactory::sceneTransitionFadeOutDuration(), 0.2f);
    EXPECT_EQ(ZFactory::sceneTransitionTemplate(), "");
}

TEST_F(SceneTest, SceneButtonsLoadAndReloadThroughTheTransition) {
    Engine::GameObject* canvas = Engine::SceneManager::FindByPath("Canvas");
    ASSERT_NE(canvas, nullptr);
    Engine::UI::UINode shopNode = Engine::UI::UINode::Create(*canvas, "BtnShop");
    shopNode.AddImage();
    Engine::UI::Button& shop = shopNode.AddButton();
    // The index defaults to 0, which would load Home.
    shopNode.Add<UIButtonLoadScene>().setSceneIndex(1);
    shop.Press();
    Advance(1);
    EXPECT_EQ(ActiveName(), "Shop");

    // Looked up again because the earlier canvas belonged to Home, which has been replaced.
    canvas = Engine::SceneManager::FindByPath("Canvas");
    Engine::UI::UINode reloadNode = Engine::UI::UINode::Create(*canvas, "BtnReload");
    reloadNode.AddImage();
    Engine::UI::Button& reload = reloadNode.AddButton();
    reloadNode.Add<UIButtonReloadScene>();
    reload.Press();
    Advance(1);
    EXPECT_EQ(builds["Shop"], 2);
}

// ---- the common library's scene manager ----

TEST_F(SceneTest, CommonSceneManagerTracksNamesAndClearsItsFlagAfterTheLoad) {
    // The manager clears its flag on a fixed step, and those need a running time scale.
    Engine::Time::setTimeScale(1);
    Common::SceneManager* manager = Common::SceneManager::INSTANCE();
    ASSERT_NE(manager, nullptr);
    manager->ChangeScene("Shop");
    EXPECT_TRUE(manager->isChangeScene());
    // Home is the active scene here, so the old name comes from the manager's own record, not from
    // the engine.
    EXPECT_EQ(manager->oldScene(), "Splash");
    EXPECT_EQ(manager->currentScene(), "Shop");
    Advance(0.2f);
    EXPECT_EQ(ActiveName(), "Shop");
    EXPECT_FALSE(manager->isChangeScene());
    EXPECT_EQ(Common::SceneManager::INSTANCE(), manager) << "it survives the scene change";

    // Going back swaps the two names, so a second call would return to Shop.
    manager->BackScene();
    EXPECT_EQ(manager->oldScene(), "Shop");
    EXPECT_EQ(manager->currentScene(), "Splash");
    Advance(0.2f);
    EXPECT_EQ(ActiveName(), "Splash");

    manager->ReloadScene();
    Advance(0.2f);
    EXPECT_EQ(builds["Splash"], 2);
    EXPECT_EQ(manager->currentScene(), "Splash");

    // No frames run from here on, so only the name bookkeeping is checked.
    manager->ChangeScene("Splash");   // old and current now equal
    manager->BackScene();
    EXPECT_EQ(manager->currentScene(), "Splash");
    EXPECT_EQ(manager->oldScene(), "Splash");
}

// Separates the two clocks: the scene loads while paused, but the flag stays set until time runs
// again.
TEST_F(SceneTest, CommonSceneManagerFlagWaitsForAFixedStepSoItHoldsWhilePaused) {
    Common::SceneManager* manager = Common::SceneManager::INSTANCE();
    manager->ChangeScene("Shop");
    Advance(0.3f);
    EXPECT_EQ(ActiveName(), "Shop") << "the scene itself loads at time scale 0";
    EXPECT_TRUE(manager->isChangeScene());
    Engine::Time::setTimeScale(1);
    Advance(0.05f);
    EXPECT_FALSE(manager->isChangeScene());
}

// A failed load must still release the flag and leave the active scene in place.
TEST_F(SceneTest, CommonSceneManagerClearsItsFlagWhenTheLoadFails) {
    Engine::Time::setTimeScale(1);
    Common::SceneManager* manager = Common::SceneManager::INSTANCE();
    Platform::LogCapture log;
    manager->ChangeScene("Nowhere");
    Advance(0.1f);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_FALSE(manager->isChangeScene());
    EXPECT_EQ(ActiveName(), "Home");
}

}  // namespace
}  // namespace Zintra::Framework
