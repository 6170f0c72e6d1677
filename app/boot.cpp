#include "app/boot.h"

#include "app/ad_commands.h"
#include "app/ad_presenter.h"
#include "app/startup.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/automation/demo_ui.h"
#include "engine/automation/driver.h"
#include "engine/automation/session_recorder.h"
#include "engine/automation/ui_commands.h"
#include "engine/core/application.h"
#include "engine/core/jobs.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/render_backend.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/ui_system.h"
#include "game/core/runtime_init.h"
#include "game/modes/game_scene.h"
#include "game/progression/ui_art.h"
#include "game/rig/character_demo.h"
#include "game/wardrobe/costume_choice_screen.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/http/http_client.h"
#include "sdk/ads/zintra_ads_sdk.h"
#include "sdk/core/sdk_scenes.h"
#include "sdk/core/zintra_sdk.h"
#include "sdk/socket/server_logger.h"

namespace App {
namespace fs = std::filesystem;
namespace {
uint64_t s_seed = 1;   // the random seed of this run (ConfigureProcess)
}

uint64_t ProcessSeed() { return s_seed; }

void ConfigureProcess(const Options& o) {
    Platform::Log::SetMinimumLevel(o.verbose ? Platform::LogLevel::Debug : Platform::LogLevel::Info);
    if (!o.dataDir.empty()) Platform::Paths::SetDataDir(o.dataDir);
    if (!o.assetsDir.empty()) Platform::Paths::SetAssetsDir(o.assetsDir);

    // Settings files in name order, then the command line.
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(Platform::Paths::AssetsDir() / "settings", ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (auto& f : files)
        if (auto text = Platform::ReadFileText(f)) Platform::Settings::Load(*text, f.filename().string());
    // A --set of a name no setting has is most likely a typo: said once per name.
    std::vector<std::string> known = Platform::Settings::Keys();
    if (auto service = Platform::ReadFileText(Platform::Paths::AssetsDir() / "ZintraSdk" / "zintra-service.txt"))
        for (auto& [k, v] : Platform::Settings::Parse(*service, "zintra-service.txt")) known.push_back(k);
    for (const std::string& key : UnknownSettingKeys(o, known))
        Platform::Log::Warning("settings: --set " + key + " names no setting; it has no effect");
    for (auto& [k, v] : o.settings) Platform::Settings::Set(k, v);

    s_seed = o.seed ? *o.seed
             : o.headless ? 1
                          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Engine::Random::InitState(s_seed);

    if (o.headless) {
        using namespace std::chrono;
        auto start = o.clock ? system_clock::time_point(seconds(*o.clock)) : system_clock::now();
        Platform::Clock::SetVirtual(time_point_cast<system_clock::duration>(start));
    }
}

std::unique_ptr<Engine::Backend> MakeBackend(const Options& o) {
    const Engine::PixelSize size{o.windowWidth, o.windowHeight};
    if (!o.headless) {
        Engine::WindowOptions window;
        window.size = size;
        window.forceSoftware = Platform::Settings::GetBool("render.forceSoftware", false);
        window.icon = Platform::Paths::GeneratedAssetsDir() / "icons" / "hicolor" / "128x128" / "apps" /
                      "com.zintra.cosplaycloset.png";
        if (auto backend = Engine::WindowBackend::Create(window)) return backend;
        Platform::Log::Warning("no window could be opened; running headless instead");
    }
    Engine::HeadlessOptions headless;
    headless.size = size;
    return std::make_unique<Engine::HeadlessBackend>(headless);
}

namespace {
void PollHttp() { Platform::HttpClient::Main().Poll(); }

void RunGameStartUpOnce(Engine::Scene&) {
    static bool s_done = false;
    if (s_done) return;
    s_done = true;
    Game::RuntimeInit();
}
}  // namespace

void StartEngine(Engine::Application&) {
    Engine::Input::InstallFrameHook();
    Engine::TweenManager::InstallFrameHooks();
    // HTTP transfers advance once a frame; their completions run on the main thread.
    Engine::Application::eventPoll.Add(Engine::Delegate<>::FromFunction<&PollHttp>());
    Engine::UI::UISystem::Install();
    Engine::RegisterUICommands();
    // The SDK's scenes ("Splash" first) and its start-up, which runs once the first scene loaded.
    Zintra::Sdk::ZintraSdk::SetAdsInitializer(&Zintra::Sdk::ZintraAdsSdk::InitAds);
    // The game's own "Game" scene first, so the SDK does not register its placeholder; the
    // wardrobe library adds its screen to it (game_modes does not depend on the wardrobe).
    Game::GameSceneScreens::Add([](Engine::GameObject& screens, const Game::GameSceneContext& context) {
        Game::CostumeChoiceScreenOptions options;
        options.popupRoot = Engine::Ref<Engine::GameObject>(context.popupRoot);
        options.rig = context.rig;
        options.picture = context.picture;
        options.tabPicture = &Game::UiArt::Tab;
        // The templates need the renderer, which exists once the scene is being built.
        Game::CostumeChoiceScreen::RegisterTemplates(options);
        Game::BuildCostumeChoiceScreen(screens, options);
    });
    Game::RegisterGameScene();
    Zintra::Sdk::RegisterScenes();
    Zintra::Sdk::InstallRuntimeInit();
    // The game's own start-up hook, once, when the first scene has loaded (after the SDK's).
    Engine::SceneManager::sceneLoaded.Add(Engine::Delegate<Engine::Scene&>::FromFunction<&RunGameStartUpOnce>());
    std::string first = Engine::SceneManager::NameOfBuildIndex(0);
    if (!first.empty()) Engine::SceneManager::LoadScene(first);
}

int Run(const Options& o) {
    // Last out: the job system ends after everything below, so no thread of it outlives Run.
    struct JobsEnd {
        ~JobsEnd() { Engine::Jobs::Shutdown(); }
    } jobsEnd;
    ConfigureProcess(o);
    {
        // What a player or a tester needs to know first; the services' start-up steps are debug
        // lines (--verbose).
        std::string assets;
        for (const auto& folder : Platform::Paths::AssetSearchPaths()) assets += (assets.empty() ? "" : ", ") + folder.string();
        Platform::Log::Info(VersionLine() + "; data folder " + Platform::Paths::DataDir().string() + "; assets " + assets);
    }
    // The start-up's tasks (startup.cpp): the first ones go to the job system now, the rest
    // run from the frame loop.
    BeginStartup(o.demo.empty());
    std::unique_ptr<Engine::Backend> backend = MakeBackend(o);
    Engine::Application app(std::move(backend));
    InstallAdverts(o.seed.value_or(1));
    StartEngine(app);
    // The game server's socket, only when serverLogger.serverAddress names one.
    Zintra::Sdk::ServerLogger::CreateFromSettings();
    if (o.demo == "ui") Engine::StartUIDemo();
    else if (o.demo == "character") Game::StartCharacterDemo();
    else if (!o.demo.empty()) Platform::Log::Warning("unknown demo '" + o.demo + "' (known: ui, character)");
    // --record: what is played in the window becomes a driver script.
    std::unique_ptr<Engine::SessionRecorder> recorder;
    if (!o.record.empty()) {
        if (app.headless()) {
            Platform::Log::Warning("--record records a session played in a window; this run has none");
        } else {
            const Engine::Vec2 size = Engine::Input::windowSize();
            recorder = std::make_unique<Engine::SessionRecorder>(
                o.record, Engine::SessionRecorder::Start{s_seed, Platform::Clock::UnixSeconds(),
                                                         {static_cast<int>(size.x), static_cast<int>(size.y)}});
        }
    }
    int code = 0;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            Platform::Log::Error("cannot open the script " + o.script);
            return 2;
        }
        Engine::Driver driver(app);
        code = driver.RunScript(in, std::cout, std::cerr);
    } else if (o.driver) {
        Engine::Driver driver(app);
        code = driver.RunJsonLines(std::cin, std::cout);
    } else if (o.headless) {
        Engine::Driver driver(app);
        driver.AdvanceFrames(o.frames >= 0 ? o.frames : 60);
    } else if (o.frames >= 0) {
        for (int i = 0; i < o.frames && !app.hasQuit(); ++i) app.Step();
    } else if (app.headless()) {
        // A window was asked for but none could be opened: an endless loop nobody sees helps
        // no one.
        Platform::Log::Error("cannot open a window (is there a display?); use --headless to run without one");
        code = 1;
    } else {
        code = app.Run();
    }
    if (recorder && !recorder->Finish() && code == 0) code = 1;
    app.Quit();
    // A quit whose saves failed is no success (each failure was logged as it happened).
    if (!Engine::Application::TakeNotificationFailures().empty() && code == 0) {
        Platform::Log::Error("the game's progress could not be saved at quit");
        code = 1;
    }
    return code;
}

}  // namespace App
