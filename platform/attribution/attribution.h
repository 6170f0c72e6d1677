#pragma once
// The install-attribution service. On a phone this class would wrap the vendor's attribution
// SDK; here each call becomes one JSON line in "attribution.jsonl" in the data folder:
//   {"time":1714560000123,"kind":"start","environment":"production"}
//   {"time":1714560000456,"kind":"event","environment":"production","token":"ab12cd"}
//   {"time":...,"kind":"ad_revenue","environment":"production","source":"...","revenue":0.0125,
//    "currency":"USD","network":"...","unit":"...","placement":"..."}
// `time` is milliseconds since 1970-01-01 UTC (Platform::Clock).
//
//  [x] configuration: app token, environment, log level; Start
//  [x] events by token; advert revenue with source, currency, network, unit and placement
//  [ ] event revenue, callback and partner parameters, deep links, consent (not needed)
//
// The app token identifies the game to the service: it is neither logged nor written to the
// file. Event tokens are written (they are what the file records) but not logged.
//
// Threads: any thread; lines are written whole, one at a time.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

enum class AttributionEnvironment { Sandbox, Production };

// How much this layer writes to the game's log. Suppress silences everything except a failed
// write of the record file, which is always logged as an error.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
    std::string appToken;   // required; never logged or written
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
};

struct AttributionAdRevenue {
    std::string source;       // the mediation platform reporting the revenue
    double revenue = 0;       // in `currency`; finite and not negative
    std::string currency;     // ISO 4217 code, e.g. "USD"; required
    std::string network;      // the advert network that served the advert
    std::string unit;         // the advert unit
    std::string placement;    // the game's placement name
};

class Attribution {
public:
    Attribution();
    ~Attribution();
    Attribution(const Attribution&) = delete;
    Attribution& operator=(const Attribution&) = delete;

    static Attribution& Main();

    // Starts the service with `config`. Answers false, with a log line, when the app token is
    // empty or the service was already started (the first configuration stays).
    bool Start(AttributionConfig config);
    bool isStarted() const;

    // Records one event by its token. Dropped with a warning before Start or with an empty token.
    bool TrackEvent(std::string_view eventToken);
    // Records advert revenue. Dropped with a warning before Start, without a currency, or with
    // a revenue that is negative or not finite.
    bool TrackAdRevenue(const AttributionAdRevenue& revenue);

    // The file of the current data folder that records go to.
    static std::filesystem::path FilePath();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
