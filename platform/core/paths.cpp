/*
 * Works out the game's folders from overrides, environment variables and build-time defaults. The
 * three stored paths start empty, which means "not set": a getter fills its path on first use, and
 * a setter replaces it. No lock guards them, so setters belong before other threads start reading.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace fs = std::filesystem;
namespace {
fs::path s_dataDir;
fs::path s_assetsDir;
fs::path s_generatedDir;

fs::path Home() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset, and the current folder stands in.
    return home && *home ? fs::path(home) : fs::path(".");
}
}  // namespace

fs::path Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base = xdg && *xdg ? fs::path(xdg) : Home() / ".local" / "share";
    return base / "cosplay-closet";
}

const fs::path& Paths::DataDir() {
    if (s_dataDir.empty()) s_dataDir = DefaultDataDir();
    std::error_code ec;
    fs::create_directories(s_dataDir, ec);
    // A failure is only logged. The path is still returned, so callers meet the error when they
    // use the folder.
    if (ec) Log::Error("cannot create the data folder " + s_dataDir.string() + ": " + ec.message());
    return s_dataDir;
}

void Paths::SetDataDir(fs::path dir) { s_dataDir = std::move(dir); }

const fs::path& Paths::AssetsDir() {
    if (s_assetsDir.empty()) {
#ifdef CC_DEFAULT_ASSETS_DIR
        s_assetsDir = CC_DEFAULT_ASSETS_DIR;
#else
        s_assetsDir = "assets";
#endif
    }
    return s_assetsDir;
}

void Paths::SetAssetsDir(fs::path dir) { s_assetsDir = std::move(dir); }

const fs::path& Paths::GeneratedAssetsDir() {
    if (s_generatedDir.empty()) {
#ifdef CC_GENERATED_ASSETS_DIR
        s_generatedDir = CC_GENERATED_ASSETS_DIR;
#else
        s_generatedDir = "generated/assets";
#endif
    }
    return s_generatedDir;
}

void Paths::SetGeneratedAssetsDir(fs::path dir) { s_generatedDir = std::move(dir); }

std::vector<fs::path> Paths::AssetSearchPaths() { return {AssetsDir(), GeneratedAssetsDir()}; }

fs::path Paths::PicturesDir() {
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path file = (cfg && *cfg ? fs::path(cfg) : Home() / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME/Pictures" leaves "/Pictures" after the five characters are cut. relative_path
        // drops the leading slash, because joining an absolute path would discard the home folder.
        if (v.rfind("$HOME", 0) == 0) return Home() / fs::path(v.substr(5)).relative_path();
        // Other relative values are passed over, and the search goes on with the next line.
        if (!v.empty() && v.front() == '/') return fs::path(v);
    }
    return Home() / "Pictures";
}

}  // namespace Platform
