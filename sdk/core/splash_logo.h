#pragma once
// The maker's splash logo: a rounded badge with the word "Zintra" in the colours of each build
// type, and the splash background colour of each build type.
//
// The logo pictures are design data: the art tool draws one per build type from LookOf (see
// tools/artgen/splash_logo_art.h) into the generated assets, and the splash reads the one it
// shows. This header is also read by the art tool, so it needs nothing of the SDK's libraries.
#include <filesystem>
#include <string>

#include "engine/core/math.h"
#include "engine/render/fwd.h"
#include "sdk/config/build_type.h"

namespace Zintra::Sdk {

class SplashLogo {
public:
    static constexpr int WIDTH = 640;    // picture pixels (= canvas units at the reference size)
    static constexpr int HEIGHT = 280;

    struct Look {
        Engine::Color background, badge, rim, word, outline;
        float outlineWidth;   // picture pixels around the letters; 0: none
        const char* name;     // names the picture file
    };

    // The palette of the art brief: lilac, warm pink, teal, gold and deep plum. A value outside
    // the three build types has the casual look.
    static constexpr Look LookOf(BuildType type) {
        using Engine::Color;
        switch (type) {
            case BuildType::HYPER:
                return {Color::FromBytes(64, 200, 210), Color::White(), Color::FromBytes(179, 146, 227),
                        Color::FromBytes(70, 40, 90), Color::White(), 0, "hyper"};
            case BuildType::PUBLISH:
                return {Color::FromBytes(70, 40, 90), Color::FromBytes(255, 196, 64), Color::FromBytes(214, 150, 40),
                        Color::FromBytes(70, 40, 90), Color::FromBytes(255, 236, 180), 5, "publish"};
            case BuildType::CASUAL:
            default:
                return {Color::FromBytes(244, 238, 252), Color::FromBytes(255, 128, 170), Color::FromBytes(214, 90, 140),
                        Color::White(), Color::FromBytes(70, 40, 90), 6, "casual"};
        }
    }

    static constexpr Engine::Color Background(BuildType type) { return LookOf(type).background; }

    // The logo picture of `type` relative to the asset folders: "ZintraSdk/splash_logo_<name>.png".
    static std::filesystem::path PicturePath(BuildType type) {
        return std::filesystem::path("ZintraSdk") / (std::string("splash_logo_") + LookOf(type).name + ".png");
    }

    // The logo picture of `type` through the renderer's asset cache (main thread). An empty
    // sprite when the picture is missing or damaged; the texture loader logs that once.
    static Engine::Sprite Load(Engine::Renderer& renderer, BuildType type);

    // The full path of the logo picture of `type` as the asset cache finds it with its default
    // folders: the first of Platform::Paths::AssetSearchPaths() that holds it; empty when none
    // does. Any thread.
    static std::filesystem::path FindPicture(BuildType type);

    // Starts decoding the logo picture of `type` (FindPicture) on the job system through
    // Engine::Texture::LoadAhead, so that a later Load takes the texels instead of decoding; a
    // picture found nowhere is left to Load to report. Needs no renderer; any thread.
    static void LoadAhead(BuildType type);
};

}  // namespace Zintra::Sdk
