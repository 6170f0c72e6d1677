#pragma once
// Where the game keeps its files. Set once at start-up from the command line.
#include <filesystem>
#include <optional>
#include <vector>

namespace Platform {

class Paths {
public:
    // The persistent data folder: --data-dir, else $XDG_DATA_HOME/cosplay-closet, else
    // ~/.local/share/cosplay-closet. Created on first use.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(std::filesystem::path dir);
    // The assets folder (authored data): --assets, else the one found beside the executable
    // (see FindAssets). Setting an empty path goes back to the one found.
    static const std::filesystem::path& AssetsDir();
    static void SetAssetsDir(std::filesystem::path dir);
    // Assets the build generates (art, sounds): the folder found beside the executable, unless
    // set. An --assets folder that holds generated assets too (an installed tree) serves both.
    static const std::filesystem::path& GeneratedAssetsDir();
    static void SetGeneratedAssetsDir(std::filesystem::path dir);
    // Where assets are looked up, in order: the authored assets, then the generated ones (once
    // when they are the same folder).
    static std::vector<std::filesystem::path> AssetSearchPaths();

    struct AssetFolders {
        std::filesystem::path authored, generated;
    };
    // The asset folders for an executable in `exeDir`, looked for there and up to four folders
    // above it (the test programs sit in sub-folders of a build tree):
    //   installed  <dir>/../share/cosplay-closet (the install's data folder) holds both
    //   build tree <dir>/assets (a link to the source tree's) and <dir>/generated/assets
    // Nothing when neither is found.
    static std::optional<AssetFolders> FindAssets(const std::filesystem::path& exeDir);
    // The folder of the running executable (/proc/self/exe); empty when it cannot be read.
    static std::filesystem::path ExecutableDir();

    // The user's Pictures folder: $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from
    // $XDG_CONFIG_HOME/user-dirs.dirs (~/.config/user-dirs.dirs), else ~/Pictures. Only an
    // absolute path or one starting with $HOME is taken.
    static std::filesystem::path PicturesDir();
    // The default data folder from the environment, ignoring any override.
    static std::filesystem::path DefaultDataDir();
};

}  // namespace Platform
