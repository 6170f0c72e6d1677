#pragma once
// Test helpers of the persistence tests: a private data folder per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/persistence/z_data_block.h"
#include "platform/core/paths.h"
#include "platform/prefs/pref_store.h"

namespace Zintra::Framework::Testing {

// Points Paths::DataDir() (and so the save folder and the main preference store) at a fresh
// temporary folder, and removes it again. Loaded blocks are detached on both ends, so each test
// starts as a new run would.
class TempDataDir {
public:
    TempDataDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cc-persist-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _dir = pattern;
        ZDataBlocks::DetachAll();
        Platform::PrefStore::Main().Close();
        Platform::Paths::SetDataDir(_dir);
    }
    ~TempDataDir() {
        ZDataBlocks::DetachAll();
        Platform::PrefStore::Main().Close();
        std::error_code ec;
        std::filesystem::permissions(SaveFolder(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_dir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& path() const { return _dir; }
    std::filesystem::path SaveFolder() const { return _dir / ZDataHelper::s_rootFolder; }

private:
    std::filesystem::path _dir;
};

}  // namespace Zintra::Framework::Testing
