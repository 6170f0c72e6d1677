#pragma once
// The kind of build, which chooses the splash logo and background (SplashScene).

namespace Zintra::Sdk {

enum class BuildType { CASUAL = 1, HYPER = 2, PUBLISH = 3 };

}  // namespace Zintra::Sdk
