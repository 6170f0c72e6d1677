#pragma once
// The splash screen: the maker's logo on a plain colour chosen by the build type, shown for
// timeLoading seconds of game time after its first frame; then SdkSceneManager loads
// nextScene, exactly once. Creating it marks the run as one that began with the splash, which
// is what lets ZintraSdk start its services.
//
// When created, a build type of CASUAL, HYPER or PUBLISH puts spriteLogos[type - 1] on the
// logo image (an empty sprite turns the image off, leaving the plain background) and
// colorBackgrounds[type - 1] on the background; any other value leaves both as the scene built
// them. Main thread only.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "sdk/config/build_type.h"

namespace Zintra::Sdk {

class SplashScene final : public Engine::Component {
public:
    // A splash scene was created in this run.
    static bool isInitialized();
    static void ResetForTests();

    float timeLoading() const { return _timeLoading; }
    void setTimeLoading(float seconds) { _timeLoading = seconds; }
    const std::string& nextScene() const { return _nextScene; }
    void setNextScene(std::string scene) { _nextScene = std::move(scene); }
    BuildType buildType() const { return _buildType; }
    void setBuildType(BuildType type) { _buildType = type; }
    Engine::UI::Image* imgLogo() const { return _imgLogo.Get(); }
    void setImgLogo(Engine::UI::Image* image) { _imgLogo = image; }
    Engine::UI::Image* imgBackground() const { return _imgBackground.Get(); }
    void setImgBackground(Engine::UI::Image* image) { _imgBackground = image; }
    // Three entries each, for CASUAL, HYPER and PUBLISH in that order.
    std::vector<Engine::Sprite>& spriteLogos() { return _spriteLogos; }
    std::vector<Engine::Color>& colorBackgrounds() { return _colorBackgrounds; }
    bool loadingComplete() const { return _loadingComplete; }
    bool initComplete() const { return _initComplete; }

    // Marks the splash as started.
    void GameInit() { _initComplete = true; }

    void WriteState(nlohmann::json& out) const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Routine WaitLoading();

    float _timeLoading = 3;                 // seconds, game time
    std::string _nextScene = "Game";
    BuildType _buildType = BuildType::CASUAL;
    Engine::Ref<Engine::UI::Image> _imgLogo;
    std::vector<Engine::Sprite> _spriteLogos;
    Engine::Ref<Engine::UI::Image> _imgBackground;
    std::vector<Engine::Color> _colorBackgrounds;
    bool _loadingComplete = false;
    bool _initComplete = false;
};

}  // namespace Zintra::Sdk
