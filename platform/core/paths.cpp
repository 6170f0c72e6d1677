/*
 * Works out the game's folders from environment variables, the executable's location and probes of
 * the disk. The data and asset folders are kept in three process-wide paths where empty means not
 * resolved yet: a getter fills its path on first use, and a setter overwrites it, so setting an
 * empty path makes the next getter resolve it again. No lock guards them, and the getters return
 * references to them, so a later setter changes what an earlier reference shows.
 */
#include "platform/core/paths.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/log.h"

namespace Platform {
namespace fs = std::filesystem;
namespace {
fs::path s_dataDir;
fs::path s_assetsDir;
fs::path s_generatedDir;

// An unset or empty HOME gives ".", so the folders built on it are then relative to the working
// folder.
fs::path Home() {
    const char* home = std::getenv("HOME");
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
    // Runs on every call, so a folder deleted meanwhile is made again. A failure is only logged
    // and the path is still returned; callers must expect their own file operations to fail.
    fs::create_directories(s_dataDir, ec);
    if (ec) Log::Error("cannot create the data folder " + s_dataDir.string() + ": " + ec.message());
    return s_dataDir;
}

void Paths::SetDataDir(fs::path dir) { s_dataDir = std::move(dir); }

namespace {
// Found once per process; --assets and the tests set the folders explicitly instead.
const std::optional<Paths::AssetFolders>& FoundAssets() {
    // The static's initializer runs once even with several threads calling, so the search and its
    // warning happen at most once, also when nothing was found.
    static const std::optional<Paths::AssetFolders> s_found = [] {
        std::optional<Paths::AssetFolders> found;
        if (const fs::path exe = Paths::ExecutableDir(); !exe.empty()) found = Paths::FindAssets(exe);
        if (!found) Log::Warning("no asset folders found beside the executable; looking in the working folder");
        return found;
    }();
    return s_found;
}
}  // namespace

fs::path Paths::ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::optional<Paths::AssetFolders> Paths::FindAssets(const fs::path& exeDir) {
    std::error_code ec;
    fs::path dir = exeDir;
    // Probes exeDir and then up to four parents, five folders in all: from /b/engine/render the
    // build tree /b is reached when up is 2.
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        // Folds the ".." in the text alone, without touching the disk: /p/bin with
        // ../share/cosplay-closet becomes /p/share/cosplay-closet. The settings sub-folder is what
        // marks a folder as holding assets.
        const fs::path installed = (dir / CC_INSTALL_DATA_FROM_BIN).lexically_normal();
        if (fs::is_directory(installed / "settings", ec)) return AssetFolders{installed, installed};
        // Both halves must exist; a folder with only the authored assets is passed over and the
        // climb goes on.
        if (fs::is_directory(dir / "assets" / "settings", ec) && fs::is_directory(dir / "generated" / "assets", ec))
            return AssetFolders{dir / "assets", dir / "generated" / "assets"};
        // The parent of the root is the root itself, so going on would only probe it again.
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return std::nullopt;
}

const fs::path& Paths::AssetsDir() {
    // When nothing was found, the fallback is relative to the working folder and is remembered
    // like any other result.
    if (s_assetsDir.empty()) s_assetsDir = FoundAssets() ? FoundAssets()->authored : fs::path("assets");
    return s_assetsDir;
}

void Paths::SetAssetsDir(fs::path dir) { s_assetsDir = std::move(dir); }

const fs::path& Paths::GeneratedAssetsDir() {
    if (s_generatedDir.empty()) s_generatedDir = FoundAssets() ? FoundAssets()->generated : fs::path("generated/assets");
    return s_generatedDir;
}

void Paths::SetGeneratedAssetsDir(fs::path dir) { s_generatedDir = std::move(dir); }

std::vector<fs::path> Paths::AssetSearchPaths() {
    std::vector<fs::path> paths{AssetsDir()};
    // Compares the path texts. FindAssets gives the same path twice for an installed tree, so the
    // list then has one entry.
    if (GeneratedAssetsDir() != AssetsDir()) paths.push_back(GeneratedAssetsDir());
    return paths;
}

fs::path Paths::PicturesDir() {
    // "$HOME/Pictures" or an absolute path; anything else (relative, empty) is not taken.
    auto accept = [](std::string v) -> std::optional<fs::path> {
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        // "$HOME/Bilder" leaves "/Bilder" after the cut. The leading slash has to go too, because
        // joining an absolute path would replace the home folder instead of extending it.
        if (v.rfind("$HOME", 0) == 0) return Home() / fs::path(v.substr(5)).relative_path();
        if (!v.empty() && v.front() == '/') return fs::path(v);
        return std::nullopt;
    };
    // A value that is not accepted falls through to the file rather than ending the search.
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env)
        if (auto p = accept(env)) return *p;
    // user-dirs.dirs holds lines like XDG_PICTURES_DIR="$HOME/Pictures".
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    fs::path file = (cfg && *cfg ? fs::path(cfg) : Home() / ".config") / "user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened gives no lines and so leads to the default. The key must start
    // the line, which skips comment lines, and the first accepted value wins.
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        if (auto p = accept(line.substr(key.size()))) return *p;
    }
    return Home() / "Pictures";
}

}  // namespace Platform
