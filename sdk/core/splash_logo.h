#pragma once
// The maker's logo, drawn from code at start-up: a rounded badge with the word "Zintra", in the
// colours of each build type, and the splash background colour of each build type.
#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "engine/render/texture.h"
#include "sdk/config/build_type.h"

namespace Zintra::Sdk {

class SplashLogo {
public:
    static constexpr int WIDTH = 640;    // texture pixels (= canvas units at the default scale)
    static constexpr int HEIGHT = 280;

    // The logo of `type` as a texture of `renderer` (main thread). Without a font the badge is
    // drawn without its word (the font layer logs why).
    static Engine::Sprite Make(Engine::Renderer& renderer, BuildType type);
    static Engine::Color Background(BuildType type);
};

}  // namespace Zintra::Sdk
