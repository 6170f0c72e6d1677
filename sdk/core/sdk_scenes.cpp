#include "sdk/core/sdk_scenes.h"

#include <algorithm>

#include "engine/core/delegate.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "platform/core/settings.h"
#include "sdk/core/sdk_scene_manager.h"
#include "sdk/core/splash_logo.h"
#include "sdk/core/splash_scene.h"
#include "sdk/core/zintra_sdk.h"
#include "sdk/core/zintra_sdk_log.h"
#include "sdk/prefs/encrypted_prefs.h"

namespace Zintra::Sdk {
namespace {

using Engine::UI::UINode;

constexpr Engine::Color LILAC = Engine::Color::FromBytes(244, 238, 252);
constexpr Engine::Color PLUM = Engine::Color::FromBytes(70, 40, 90);

Engine::GameObject& RootCanvas(Engine::Scene& scene) {
    Engine::GameObject& canvas = scene.CreateRoot("Canvas");
    canvas.AddComponent<Engine::UI::RectTransform>();
    canvas.AddComponent<Engine::UI::Canvas>();
    return canvas;
}

void OnFirstSceneLoaded(Engine::Scene&);

// The start-up hook, waiting for the first scene; installing again replaces it.
Engine::Connection s_firstLoad;

void OnFirstSceneLoaded(Engine::Scene&) {
    // Once per run; ending our own subscription while it is being called is safe.
    s_firstLoad.Reset();
    ZintraSdk::RuntimeInit();
}

// The splash.buildType setting, kept within the range the scene stores.
BuildType SettingsBuildType() {
    const int64_t type = Platform::Settings::GetInt("splash.buildType", static_cast<int>(BuildType::CASUAL));
    return static_cast<BuildType>(std::clamp<int64_t>(type, -1, 99));
}

// The logo a build type shows: its own, or for a value outside the three, the casual one the
// scene is built with.
BuildType ShownLogo(BuildType type) {
    const int t = static_cast<int>(type);
    return t >= static_cast<int>(BuildType::CASUAL) && t <= static_cast<int>(BuildType::PUBLISH) ? type : BuildType::CASUAL;
}

}  // namespace

void LoadSplashPicturesAhead() { SplashLogo::LoadAhead(ShownLogo(SettingsBuildType())); }

void BuildSplashScene(Engine::Scene& scene) {
    Engine::GameObject& canvas = RootCanvas(scene);
    UINode root(canvas);
    Engine::UI::Image& background = root.Child("Background").Stretch().AddImage({}, SplashLogo::Background(BuildType::CASUAL));
    background.setRaycastTarget(false);
    Engine::UI::Image& logo = root.Child("Logo").Size(SplashLogo::WIDTH, SplashLogo::HEIGHT).AddImage();
    logo.setPreserveAspect(true);
    logo.setRaycastTarget(false);

    SplashScene& splash = canvas.AddComponent<SplashScene>();
    splash.setBuildType(SettingsBuildType());
    splash.setTimeLoading(static_cast<float>(Platform::Settings::GetSeconds("splash.timeLoading", 3.0)));
    splash.setImgLogo(&logo);
    splash.setImgBackground(&background);
    // Only the logo this build shows is loaded (its picture was prefetched at process start);
    // the other entries stay empty sprites. Without a renderer (tests without drawing) there is
    // nothing to load into. A logo that could not be loaded leaves the image off, so the splash
    // shows its plain colour.
    const BuildType shown = ShownLogo(splash.buildType());
    Engine::Renderer* renderer = Engine::Renderer::Current();
    for (BuildType t : {BuildType::CASUAL, BuildType::HYPER, BuildType::PUBLISH}) {
        splash.colorBackgrounds().push_back(SplashLogo::Background(t));
        if (!renderer) continue;
        splash.spriteLogos().push_back(t == shown ? SplashLogo::Load(*renderer, t) : Engine::Sprite{});
        if (t == shown) logo.setSprite(splash.spriteLogos().back());
    }
    logo.setEnabled(static_cast<bool>(logo.sprite()));

    scene.CreateRoot("SceneManager").AddComponent<SdkSceneManager>();
    scene.CreateRoot("ZintraSdkLog").AddComponent<ZintraSdkLog>();
}

void BuildPlaceholderGameScene(Engine::Scene& scene) {
    UINode root(RootCanvas(scene));
    root.Child("Background").Stretch().AddImage({}, LILAC).setRaycastTarget(false);
    Engine::UI::Text& title = root.Child("Title").Size(1000, 200).AddText("Cosplay Closet", 110, PLUM);
    title.setBold(true);
}

void RegisterScenes() {
    Engine::SceneManager::Register(SPLASH_SCENE, 0, &BuildSplashScene);
    if (!Engine::SceneManager::IsRegistered(GAME_SCENE)) Engine::SceneManager::Register(GAME_SCENE, 1, &BuildPlaceholderGameScene);
}

void InstallRuntimeInit() {
    EncryptedProtectedPrefs::Install();
    s_firstLoad = Engine::SceneManager::sceneLoaded.Connect(Engine::Delegate<Engine::Scene&>::FromFunction<&OnFirstSceneLoaded>());
}

}  // namespace Zintra::Sdk
