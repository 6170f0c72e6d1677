#include "app/startup.h"

#include <vector>

#include "app/ad_presenter.h"
#include "engine/core/application.h"
#include "engine/core/delegate.h"
#include "engine/core/jobs.h"
#include "engine/core/scene.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "game/modes/game_scene_startup.h"
#include "platform/prefs/pref_store.h"
#include "sdk/core/sdk_scenes.h"

namespace App {
namespace {

using When = StartupTask::When;
namespace Scene = Game::GameSceneStartup;

int s_frame = 0;   // frames ended since BeginStartup
bool s_game = false;
size_t s_next = 0;   // index of the next task to run from the frame loop

const std::vector<StartupTask>& Tasks() {
    static const std::vector<StartupTask> s_tasks{
        // Handed to the job system before the window exists. The SDK's first read waits for
        // the database if need be.
        {"open the preference database", When::AtLaunch, false, {}, [] {
             Engine::Jobs::Post([] { Platform::PrefStore::Main().Open(); });
         }},
        {"decode the splash logo", When::AtLaunch, false, {}, [] { Zintra::Sdk::LoadSplashPicturesAhead(); }},
        {"open the default fonts", When::AtLaunch, false, {}, [] { Engine::Font::LoadDefaultsAhead(); }},

        // The first frame is out.
        {"read the game scene's files", When::AfterFirstFrame, true, {}, [] { Scene::LoadFilesAhead(); }},

        // While the splash shows, one a frame on the main thread.
        {"draw the advert pictures", When::DuringSplash, false, [] { return s_frame >= 3; },
         [] { AdOverlayPresenter::PrepareSprites(); }},   // the banner shown as the hub opens draws them
        {"make the UI textures", When::DuringSplash, true, &Scene::PicturesDecoded, &Scene::MakeUiTextures},
        {"draw the scene's pictures", When::DuringSplash, true, {}, &Scene::DrawTheme},
        {"draw the widget pictures", When::DuringSplash, true, {}, &Scene::DrawWidgetPictures},
        {"draw the popup pictures", When::DuringSplash, true, {}, &Scene::DrawPopupPictures},
        {"decode the hub's music", When::DuringSplash, true, {}, &Scene::DecodeHubMusic},
        {"make the costume manager", When::DuringSplash, true, &Scene::CatalogueParsed, &Scene::MakeCostumeManager},
        {"bind the character rig", When::DuringSplash, true, &Scene::SkeletonRead, &Scene::BindCharacterRig},
    };
    return s_tasks;
}

bool Applies(const StartupTask& t) { return !t.game || s_game; }

void AtEndOfFrame();
Engine::Delegate<> Handler() { return Engine::Delegate<>::FromFunction<&AtEndOfFrame>(); }

// The next task of the frame loop that applies, from s_next on; the list's end when none.
size_t NextApplying() {
    const auto& tasks = Tasks();
    while (s_next < tasks.size() && (tasks[s_next].when == When::AtLaunch || !Applies(tasks[s_next]))) ++s_next;
    return s_next;
}

void AtEndOfFrame() {
    ++s_frame;
    const auto& tasks = Tasks();
    // After the first frame: every AfterFirstFrame task at once.
    while (NextApplying() < tasks.size() && tasks[s_next].when == When::AfterFirstFrame) tasks[s_next++].run();
    // One DuringSplash task a frame, while the splash shows (the scene's build takes over).
    const Engine::Scene* active = Engine::SceneManager::ActiveScene();
    const bool splash = Engine::Renderer::Current() && active && active->name() != Zintra::Sdk::GAME_SCENE;
    if (NextApplying() >= tasks.size() || !splash) {
        Engine::Application::eventEndOfFrame.Remove(Handler());
        return;
    }
    const StartupTask& task = tasks[s_next];
    if (task.ready && !task.ready()) return;
    ++s_next;
    task.run();
}

}  // namespace

std::span<const StartupTask> StartupTasks() { return Tasks(); }

void BeginStartup(bool game) {
    s_frame = 0;
    s_game = game;
    s_next = 0;
    for (const StartupTask& t : Tasks())
        if (t.when == When::AtLaunch && Applies(t)) t.run();
    Engine::Application::eventEndOfFrame.Remove(Handler());
    Engine::Application::eventEndOfFrame.Add(Handler());
}

size_t StartupTasksLeft() {
    size_t n = 0;
    for (size_t i = s_next; i < Tasks().size(); ++i) n += Tasks()[i].when == When::DuringSplash && Applies(Tasks()[i]);
    return n;
}

}  // namespace App
