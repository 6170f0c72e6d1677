/*
 * Derives the SDK's wall-clock times from one millisecond reading of Platform::Clock and keeps the
 * version text behind a mutex.
 */
#include "sdk/config/app_utils.h"

#include <chrono>
#include <mutex>

#include "platform/core/clock.h"
#include "sdk/config/sdk_state.h"

#ifndef CC_APP_VERSION
#define CC_APP_VERSION "1.1"
#endif

namespace Zintra::Sdk {
namespace {
std::mutex s_mutex;
std::string& VersionSlot() {
    static std::string s_version = CC_APP_VERSION;
    return s_version;
}
}  // namespace

int64_t AppUtils::CurrentTimeMiliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(Platform::Clock::UtcNow().time_since_epoch()).count();
}

int64_t AppUtils::CurrentTimeSeconds() { return CurrentTimeMiliseconds() / 1000; }

// Goes negative if the clock is set back before timeFirstOpen.
int64_t AppUtils::SecondsSinceFirstOpen() { return CurrentTimeSeconds() - SdkState::Current().timeFirstOpen; }

std::string AppUtils::versionText() {
    std::lock_guard lock(s_mutex);
    // Copied while the lock is held, so a concurrent setVersionText cannot change the text being
    // read.
    return VersionSlot();
}

void AppUtils::setVersionText(std::string text) {
    std::lock_guard lock(s_mutex);
    VersionSlot() = std::move(text);
}

}  // namespace Zintra::Sdk
