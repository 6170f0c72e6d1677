#pragma once
// Test helpers of the SDK's stored records: a private data folder (so PrefStore::Main() is a
// fresh database) and a known encryption key for the test's duration.
#include <string>

#include "framework/persistence/persistence_test_support.h"
#include "platform/core/settings.h"
#include "sdk/prefs/encrypt_utils.h"

namespace Zintra::Sdk::Testing {

inline constexpr const char* TEST_KEY = "AbCdEf0123456789GhIj";

class PrefsScope {
public:
    PrefsScope() { Platform::Settings::Set(EncryptUtils::KEY_SETTING, TEST_KEY); }
    ~PrefsScope() { Platform::Settings::Set(EncryptUtils::KEY_SETTING, TEST_KEY); }
    // Closes the database, as the end of a run does; the next use opens the same file again.
    void Reopen() { Platform::PrefStore::Main().Close(); }
    const std::filesystem::path& path() const { return _dir.path(); }

private:
    Framework::Testing::TempDataDir _dir;
};

}  // namespace Zintra::Sdk::Testing
