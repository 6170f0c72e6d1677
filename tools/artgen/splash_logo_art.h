#pragma once
// The maker's splash logos, one per build type: a rounded badge with a rim and the word
// "Zintra" in the bold face, in the colours of Zintra::Sdk::SplashLogo::LookOf, at
// SplashLogo::WIDTH x HEIGHT. Each is one straight-alpha PNG with transparent corners, written
// as <outDir>/<SplashLogo::PicturePath(type)>, where the splash's asset cache finds it.
// Drawing is deterministic and thread-safe.
#include <filesystem>
#include <vector>

#include "sdk/config/build_type.h"
#include "tools/artgen/render.h"

namespace ArtGen {

// The build types that have a logo, in a stable order.
const std::vector<Zintra::Sdk::BuildType>& SplashLogoTypes();

// Draws the logo of one build type.
Surface RenderSplashLogo(Zintra::Sdk::BuildType type);

// Writes every logo under `outDir`.
void WriteSplashLogos(const std::filesystem::path& outDir, int threads);

}  // namespace ArtGen
