/*
 * Two flags gate the way out of the splash: Start sets one at once, the WaitLoading routine sets
 * the other when its time is up, and Update acts in the first frame that finds both set. Awake has
 * by then dressed the images and raised the run-wide flag that ZintraSdk::RuntimeInit reads.
 */
#include "sdk/core/splash_scene.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "sdk/core/sdk_scene_manager.h"

namespace Zintra::Sdk {
namespace {
bool s_isInitialized = false;
}

bool SplashScene::isInitialized() { return s_isInitialized; }
void SplashScene::ResetForTests() { s_isInitialized = false; }

void SplashScene::Awake() {
    s_isInitialized = true;
    const int type = static_cast<int>(_buildType);
    if (type < 1 || type > 3) return;
    // PUBLISH (3) reads entry 2 of each list. The size checks below matter because the scene
    // builder leaves spriteLogos empty when there is no renderer.
    const size_t index = static_cast<size_t>(type - 1);
    // An empty logo (its picture could not be loaded) would draw as a solid box: the image goes off.
    if (Engine::UI::Image* logo = _imgLogo.Get(); logo && index < _spriteLogos.size()) {
        logo->setSprite(_spriteLogos[index]);
        logo->setEnabled(static_cast<bool>(_spriteLogos[index]));
    }
    if (Engine::UI::Image* background = _imgBackground.Get(); background && index < _colorBackgrounds.size())
        background->setColor(_colorBackgrounds[index]);
}

void SplashScene::Start() {
    StartRoutine(WaitLoading());
    _initComplete = true;
}

Engine::Routine SplashScene::WaitLoading() {
    co_await Engine::Seconds(_timeLoading);
    _loadingComplete = true;
}

void SplashScene::Update() {
    if (!_loadingComplete || !_initComplete) return;
    // Clearing the flags first makes later frames return early while the load is still running.
    _loadingComplete = false;
    _initComplete = false;
    if (SdkSceneManager* manager = SdkSceneManager::INSTANCE()) manager->ChangeScene(_nextScene);
    else Platform::Log::Error("SplashScene: no SdkSceneManager in the scene; staying on the splash");
}

void SplashScene::WriteState(nlohmann::json& out) const {
    out["buildType"] = static_cast<int>(_buildType);
    out["timeLoading"] = _timeLoading;
    out["nextScene"] = _nextScene;
}

}  // namespace Zintra::Sdk
