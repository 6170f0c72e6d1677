#pragma once
// Where the game keeps its files. Set once at start-up from the command line.
#include <filesystem>
#include <vector>

namespace Platform {

class Paths {
public:
    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/cosplay-closet, else
    // ~/.local/share/cosplay-closet. Created on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // The assets folder (authored data): --assets, else the folder the build recorded.
    static const std::filesystem::path& AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);
    // Assets the build generates (art, sounds): the folder the build recorded, unless set.
    static const std::filesystem::path& GeneratedAssetsDir();
    static void SetGeneratedAssetsDir(std::filesystem::path dir);
    // Where assets are looked up, in order: the authored assets, then the generated ones.
    static std::vector<std::filesystem::path> AssetSearchPaths();
    // The user's Pictures folder (XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures).
    static std::filesystem::path PicturesDir();
    // The default data folder from the environment, ignoring any override.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace Platform
