/*
 * Gives tests their own inputs. LocaleTempDir makes a folder when constructed and removes it with
 * its contents when destroyed; FixedEnvironment builds a reader that answers from a map it owns.
 */
#pragma once
// Helpers of the localisation tests: a private temporary folder with table files, and an
// environment made of a fixed map instead of the process's variables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/core/files.h"
#include "platform/locale/locale_environment.h"

namespace Platform::Testing {

class LocaleTempDir {
public:
    LocaleTempDir() {
        // The process id separates test programs that run at the same time, and the counter
        // separates folders within one process.
        static std::atomic<int> s_counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("cc-locale-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(_path);
    }
    ~LocaleTempDir() {
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    LocaleTempDir(const LocaleTempDir&) = delete;
    LocaleTempDir& operator=(const LocaleTempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    void Write(const std::string& name, std::string_view text) const {
        // A failed ASSERT returns from Write only; the calling test records the failure and goes
        // on.
        ASSERT_FALSE(WriteFileAtomic(_path / name, text)) << name;
    }

private:
    std::filesystem::path _path;
};

inline EnvironmentReader FixedEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace Platform::Testing
