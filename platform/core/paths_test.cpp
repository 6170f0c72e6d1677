/*
 * Builds throwaway folder trees and temporary environment settings, then checks which asset and
 * picture folders Paths picks from them. Two small helper structs undo their changes when they
 * leave scope, also when an assertion ends a test early. The test that changes the process-wide
 * asset folders saves them first and puts them back at its end.
 */
#include "platform/core/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace Platform {
namespace {
namespace fs = std::filesystem;

// A fresh folder that is removed with its contents at the end of the scope. The path stays empty
// when it could not be made, so tests assert on it before use.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "cc-paths-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable string.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~TempDir() {
        // With the error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Sets an environment variable for one test, restoring the old value after.
struct ScopedEnv {
    std::string name;
    // Nothing means the variable was unset, which is restored differently from one that was set
    // but empty.
    std::optional<std::string> old;
    ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
        // Copied before the change, since the pointer from getenv may not survive a later setenv.
        if (const char* v = std::getenv(name.c_str())) old = v;
        // A null value unsets the variable, while "" sets it to an empty text; the picture cases
        // need both.
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

TEST(Paths, AssetsAreFoundFromTheExecutablesFolderInstalledOrInABuildTree) {
    TempDir t;
    ASSERT_FALSE(t.path.empty());
    // An install: prefix/bin/cosplay-closet and prefix/share/cosplay-closet.
    const fs::path prefix = t.path / "prefix";
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "cosplay-closet" / "settings");
    // A build tree: b/assets -> the source's assets, b/generated/assets, programs below b.
    const fs::path source = t.path / "src";
    const fs::path build = t.path / "b";
    fs::create_directories(source / "assets" / "settings");
    fs::create_directories(build / "generated" / "assets");
    fs::create_directories(build / "engine" / "render");
    // The directory test follows the link, so the build tree qualifies, but the path returned is
    // that of the link and not of the source folder.
    fs::create_directory_symlink(source / "assets", build / "assets");
    // A folder that is neither.
    fs::create_directories(t.path / "elsewhere" / "bin");

    struct Case {
        fs::path exeDir;
        std::optional<Paths::AssetFolders> expected;
    };
    const fs::path data = (prefix / "share" / "cosplay-closet").lexically_normal();
    // The program two folders below the build tree must give the same answer as one at its top,
    // which exercises the climb. The last folder has no assets beside it or above it within the
    // test's tree.
    const Case cases[] = {
        {prefix / "bin", Paths::AssetFolders{data, data}},
        {build, Paths::AssetFolders{build / "assets", build / "generated" / "assets"}},
        {build / "engine" / "render", Paths::AssetFolders{build / "assets", build / "generated" / "assets"}},
        {t.path / "elsewhere" / "bin", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exeDir.string());
        const auto found = Paths::FindAssets(c.exeDir);
        // Must stop the test on a mismatch: the lines below read c.expected whenever something was
        // found.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (!found) continue;
        EXPECT_EQ(found->authored, c.expected->authored);
        EXPECT_EQ(found->generated, c.expected->generated);
        EXPECT_TRUE(fs::is_directory(found->authored / "settings"));
    }
}

TEST(Paths, AssetSearchPathsNameAnInstalledFolderOnce) {
    // These are copies on purpose. The getters return references to the stored paths, so a
    // reference would follow the setters below and nothing would be left to restore.
    const fs::path savedAssets = Paths::AssetsDir(), savedGenerated = Paths::GeneratedAssetsDir();
    Paths::SetAssetsDir("/opt/cc/share/cosplay-closet");
    Paths::SetGeneratedAssetsDir("/opt/cc/share/cosplay-closet");
    // The folders need not exist, because a path that has been set is used without a look at the
    // disk.
    EXPECT_EQ(Paths::AssetSearchPaths(), std::vector<fs::path>{"/opt/cc/share/cosplay-closet"});
    Paths::SetGeneratedAssetsDir("/b/generated/assets");
    EXPECT_EQ(Paths::AssetSearchPaths(), (std::vector<fs::path>{"/opt/cc/share/cosplay-closet", "/b/generated/assets"}));
    Paths::SetAssetsDir(savedAssets);
    Paths::SetGeneratedAssetsDir(savedGenerated);
}

TEST(Paths, PicturesFolderComesFromTheEnvironmentThenUserDirsThenHome) {
    TempDir t;
    ASSERT_FALSE(t.path.empty());
    // Points the home and config folders into the temporary tree, so the real user's settings have
    // no say. Declared after t, these are restored before the tree is removed.
    ScopedEnv home("HOME", t.path.c_str());
    ScopedEnv config("XDG_CONFIG_HOME", (t.path / "config").c_str());
    fs::create_directories(t.path / "config");
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before PicturesDir reads it. The comment and desktop lines check that other lines are
        // skipped.
        std::ofstream(t.path / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                               "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    }
    // A null env stands for an unset variable.
    struct Case {
        const char* env;
        fs::path expected;
    };
    const Case cases[] = {
        {"/srv/photos", "/srv/photos"},          // the environment wins
        {"$HOME/Fotos", t.path / "Fotos"},      // $HOME expanded as in user-dirs.dirs
        {"relative/dir", t.path / "Bilder"},    // not absolute: user-dirs.dirs instead
        {"", t.path / "Bilder"},                // empty: likewise
        {nullptr, t.path / "Bilder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env ? c.env : "(unset)");
        // Lives for one pass of the loop, so each case starts from the variable's original state.
        ScopedEnv pictures("XDG_PICTURES_DIR", c.env);
        EXPECT_EQ(Paths::PicturesDir(), c.expected);
    }
    // With the variable unset and the file gone, only the default under HOME is left.
    fs::remove(t.path / "config" / "user-dirs.dirs");
    ScopedEnv pictures("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(Paths::PicturesDir(), t.path / "Pictures");
}

}  // namespace
}  // namespace Platform
