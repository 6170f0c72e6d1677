#pragma once
// Test helper: points the assets folder at a fresh temporary folder (and back), so a test can
// write the service file it needs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/paths.h"

namespace Zintra::Sdk::Testing {

class TempAssetsDir {
public:
    TempAssetsDir() : _previous(Platform::Paths::AssetsDir()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cc-sdk-assets-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        _dir = pattern;
        Platform::Paths::SetAssetsDir(_dir);
    }
    ~TempAssetsDir() {
        Platform::Paths::SetAssetsDir(_previous);
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }
    TempAssetsDir(const TempAssetsDir&) = delete;
    TempAssetsDir& operator=(const TempAssetsDir&) = delete;

    // Writes <assets>/<relative> with `text`.
    void Write(const std::string& relative, const std::string& text) const {
        const auto path = _dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteServiceFile(const std::string& text) const { Write("ZintraSdk/zintra-service.txt", text); }
    const std::filesystem::path& path() const { return _dir; }
    // The assets folder that was in use before (the shipped assets, in a test run).
    const std::filesystem::path& previous() const { return _previous; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _dir;
};

}  // namespace Zintra::Sdk::Testing
