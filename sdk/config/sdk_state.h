#pragma once
// The SDK-wide state of one run, as ZintraSdk (sdk/core) exposes it. It lives on this floor so
// that the services ZintraSdk starts (the event log, the advert rules, the remote configuration)
// can read it without calling up. Written by ZintraSdk's start-up and logging helpers and by
// the advert log; main thread only.
#include <cstdint>

namespace Zintra::Sdk {

struct SdkState {
    int64_t timeFirstOpen = 0;     // seconds since 1970-01-01 UTC of the first launch on this device
    bool isInitialized = false;    // every SDK service was started
    int abTestId = -1;             // A/B test group; -1 = none
    int countPlay = 0;             // plays started on this device
    float lastTimeLogAds = 0;      // real-time seconds of the last "log_ads" record
    float lastTimeLogPlay = 0;     // real-time seconds of the last "log_play" record

    // The process's state.
    static SdkState& Current();
};

}  // namespace Zintra::Sdk
