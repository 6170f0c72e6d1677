#pragma once
// Wall-clock time and the application's identity for the SDK.
//
// Times come from Platform::Clock, so they are virtual in headless runs. Main thread for
// setVersionText; the rest from any thread.
#include <cstdint>
#include <string>

namespace Zintra::Sdk {

class AppUtils {
public:
    static constexpr const char* PRODUCT_NAME = "Cosplay Closet";
    static constexpr const char* IDENTIFIER = "com.zintra.cosplaycloset";

    // UTC wall-clock time in whole milliseconds since 1970-01-01 00:00 UTC (fraction dropped).
    static int64_t CurrentTimeMiliseconds();
    // CurrentTimeMiliseconds() / 1000 (integer division).
    static int64_t CurrentTimeSeconds();
    // CurrentTimeSeconds() minus ZintraSdk's timeFirstOpen (whole seconds).
    static int64_t SecondsSinceFirstOpen();

    // The application's version text ("1.1", from the build); tests may replace it.
    static std::string versionText();
    static void setVersionText(std::string text);
};

}  // namespace Zintra::Sdk
