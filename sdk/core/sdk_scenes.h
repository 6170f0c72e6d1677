#pragma once
// What the application calls at boot, before the first scene loads:
//
//   Zintra::Sdk::LoadSplashPicturesAhead();   // once the settings are read
//   Zintra::Sdk::RegisterScenes();           // "Splash" (build index 0); placeholder "Game" (1)
//   Zintra::Sdk::InstallRuntimeInit();       // encrypted protected store + ZintraSdk::RuntimeInit
//
// The splash scene: a root canvas "Canvas" (with the SplashScene component) holding
// "Background" (full screen) and "Logo" (centred; the build type's logo picture, off when the
// picture is missing or damaged), a root "SceneManager" (SdkSceneManager) and
// a root "ZintraSdkLog". Its build type and time come from the settings splash.buildType
// (1 CASUAL, 2 HYPER, 3 PUBLISH; default 1) and splash.timeLoading (seconds, default 3).
//
// Until the game registers its own "Game" scene, a placeholder stands in for it: a lilac
// screen with the title ("Canvas/Background", "Canvas/Title"). Main thread only.
namespace Engine {
class Scene;
}

namespace Zintra::Sdk {

inline constexpr const char* SPLASH_SCENE = "Splash";
inline constexpr const char* GAME_SCENE = "Game";

// Starts decoding, on the job system, the logo picture the splash will show (from the
// splash.buildType setting), so building the splash only takes the texels. Needs no renderer.
void LoadSplashPicturesAhead();

// Registers "Splash" at build index 0 and, unless a "Game" scene is already registered, the
// placeholder "Game" at build index 1.
void RegisterScenes();

// Installs the encrypted records as the framework's protected store, and runs
// ZintraSdk::RuntimeInit once, right after the next scene load of this run (the first scene).
// Calling it again before that load changes nothing.
void InstallRuntimeInit();

void BuildSplashScene(Engine::Scene& scene);
void BuildPlaceholderGameScene(Engine::Scene& scene);

}  // namespace Zintra::Sdk
