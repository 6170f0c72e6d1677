/*
 * Turns command-line words into an Options value and supplies the checks and texts that go with
 * it. ParseOptions does the main work. ScriptHeaderArguments yields words in the same form from a
 * script's first line, so that main can put them ahead of the command line and parse the lot
 * again. UnknownSettingKeys and CheckAssetsDir then look at an Options that is already parsed.
 * Problems come back as strings or lists for the caller to print or log, and an empty one means
 * that nothing was wrong.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <string>

#include "sdk/config/app_utils.h"
#include "platform/core/text.h"

namespace App {
namespace {
// Writes `out` only when the whole conversion succeeded, so a caller's default survives a bad
// value.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const std::optional<T> value = Platform::ParseNumber<T>(s);
    if (value) out = *value;
    return value.has_value();
}
}  // namespace

// This list is kept by hand. A key that is read with a default in code and stands neither here nor
// in a settings file makes ConfigureProcess warn that its --set has no effect. The function-local
// static is built on the first call and lives until exit, so the returned reference stays valid.
const std::vector<std::string>& SettingsWithCodeDefaults() {
    static const std::vector<std::string> s_names = {
        "render.forceSoftware", "render.font", "render.fontBold", "render.fontIndex",
        "http.connectTimeout", "http.totalTimeout", "http.stallTimeout", "http.maxBodyBytes", "http.maxRedirects",
        "analytics.dependencyStatus", "analytics.dependencyCheckDelay", "remoteConfig.url",
        "zintraLog.baseUrl", "encryptUtils.key", "splash.buildType", "splash.timeLoading", "loading.duration",
        "serverLogger.serverAddress", "ads.enabled", "ads.fillRate", "ads.loadLatency", "ads.initLatency",
        "ads.interstitialSeconds", "ads.rewardedSeconds", "ads.appOpenSeconds", "ads.bannerRetry", "ads.networks",
        "ads.revenueInterstitial", "ads.revenueRewarded", "ads.revenueBanner", "ads.revenueAppOpen", "ads.tablet",
        "debug.enabled", "character.skeleton", "character.atlas",
    };
    return s_names;
}

std::vector<std::string> UnknownSettingKeys(const Options& o, const std::vector<std::string>& known) {
    std::vector<std::string> unknown;
    const auto& coded = SettingsWithCodeDefaults();
    for (const auto& [key, value] : o.settings) {
        (void)value;
        // The comparison is exact and case-sensitive: ads.fillrate is unknown although
        // ads.fillRate is in the list.
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        if (std::find(coded.begin(), coded.end(), key) != coded.end()) continue;
        // Searching the result itself drops repeats and still keeps the order of first appearance,
        // which a sorted set would lose.
        if (std::find(unknown.begin(), unknown.end(), key) == unknown.end()) unknown.push_back(key);
    }
    return unknown;
}

std::string CheckAssetsDir(const Options& o) {
    if (o.assetsDir.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error_code the test answers false on a file system error instead of throwing, so a
    // missing path and a plain file both end in this message.
    if (!fs::is_directory(o.assetsDir, ec)) return "--assets " + o.assetsDir + ": no such folder";
    // Every assets folder holds the settings the game starts from.
    if (!fs::is_directory(fs::path(o.assetsDir) / "settings", ec))
        return "--assets " + o.assetsDir + ": not an assets folder (it has no settings folder)";
    return {};
}

std::vector<std::string> ScriptHeaderArguments(const std::string& firstLine, std::vector<std::string>* ignored) {
    std::vector<std::string> out;
    // rfind with position 0 can match only at the start of the line, which makes it a prefix test.
    if (firstLine.rfind("#!", 0) != 0) return out;
    std::vector<std::string> words;
    std::string word;
    // The added blank ends the last word. Without it "#! --seed 5" would give only "--seed", as a
    // word is stored when a blank follows it. There is no quoting, so a value cannot contain
    // blanks.
    for (char c : firstLine.substr(2) + " ") {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word
            // is built.
            word.clear();
        } else {
            word += c;
        }
    }
    static const std::vector<std::string> WITH_VALUE = {"--seed", "--clock", "--window", "--set", "--demo"};
    static const std::vector<std::string> FLAGS = {"--debug", "--verbose"};
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // An option with a value is taken only when another word follows; a trailing "--seed"
        // falls through to `ignored`. The next word is taken whatever it looks like, so "--seed
        // --debug" passes as a pair and ParseOptions then refuses it.
        if (std::find(WITH_VALUE.begin(), WITH_VALUE.end(), w) != WITH_VALUE.end() && i + 1 < words.size()) {
            out.push_back(w);
            out.push_back(words[++i]);
        } else if (std::find(FLAGS.begin(), FLAGS.end(), w) != FLAGS.end()) {
            out.push_back(w);
        } else if (ignored) {
            // The value of a refused option is a word of its own here and lands in the list too:
            // "--data-dir /x" adds two entries.
            ignored->push_back(w);
        }
    }
    return out;
}

std::string VersionLine() {
    return std::string(Zintra::Sdk::AppUtils::PRODUCT_NAME) + " " + Zintra::Sdk::AppUtils::versionText();
}

// This text is separate from the parser, so a new option needs a line here as well as a branch in
// ParseOptions. The window size named here repeats the defaults in Options.
const char* Usage() {
    return "usage: cosplay-closet [options]\n"
           "  --headless            render off-screen with a virtual clock and a fixed frame step\n"
           "  --script FILE         run driver commands from FILE (implies --headless)\n"
           "  --driver              read driver commands as JSON lines on stdin (implies --headless)\n"
           "  --frames N            quit after N frames\n"
           "  --seed N              seed of the random source\n"
           "  --data-dir DIR        persistent data folder (saves, preferences)\n"
           "  --assets DIR          assets folder (configuration, settings, art)\n"
           "  --window WxH          window size in pixels (default 540x960)\n"
           "  --set KEY=VALUE       override a setting for this run (repeatable)\n"
           "  --clock SECONDS       start the virtual wall clock at this Unix time (headless)\n"
           "  --demo NAME           show a demo screen instead of the game (ui, character)\n"
           "  --verbose             debug log lines\n"
           "  --debug               show the debug widgets (setting debug.enabled)\n"
           "  --record FILE         write what is played in the window as a driver script to FILE\n"
           "  --version             print the product name and version\n"
           "  --help                this text\n";
}

// Reads from left to right and stops at the first error, leaving `options` partly filled, so
// callers must look at `error` first. A repeated option overwrites the earlier value, which is how
// the command line wins over a script's header; --set and --debug append instead.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the following word as the option's value and moves `i` past it, so that the loop
        // does not read it as an option. A value that starts with dashes is accepted as it stands.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--driver") o.driver = o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--debug") o.settings.emplace_back("debug.enabled", "true");
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--record") {
            if (!value(o.record)) return r;
        }
        else if (a == "--script") {
            if (!value(o.script)) return r;
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return r;
        } else if (a == "--demo") {
            if (!value(o.demo)) return r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t seed = 0;
            if (!ParseNumber(v, seed)) return {o, "--seed needs a whole number, not '" + v + "'"};
            // The optional stays empty unless --seed was given; ConfigureProcess then picks 1 for
            // a headless run and a clock value otherwise.
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Negative counts are refused because -1 in the field means that no count was given.
            // Zero is a valid count.
            if (!ParseNumber(v, o.frames) || o.frames < 0) return {o, "--frames needs a count, not '" + v + "'"};
        } else if (a == "--clock") {
            if (!value(v)) return r;
            // The virtual clock counts microseconds in 64 bits; the year 9999 is far inside.
            constexpr int64_t LATEST = 253402300799;   // 9999-12-31T23:59:59Z
            int64_t t = 0;
            // The limit times 1,000,000 is about 2.5e17, while a signed 64-bit count reaches about
            // 9.2e18. The largest 64-bit number of seconds would overflow when scaled.
            if (!ParseNumber(v, t) || t < 0 || t > LATEST)
                return {o, "--clock needs Unix seconds from 0 to " + std::to_string(LATEST) + ", not '" + v + "'"};
            o.clock = t;
        } else if (a == "--window") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, so "540" would otherwise be read
            // twice and pass as 540x540. Both sides are inclusive from 64 to 8192, and Options
            // changes only after both have passed.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return {o, "--window needs WIDTHxHEIGHT (64..8192), not '" + v + "'"};
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--set") {
            if (!value(v)) return r;
            auto eq = v.find('=');
            // The first '=' splits the word, so "k=a=b" gives the key k and the value a=b. An
            // empty key is refused, an empty value is not.
            if (eq == std::string::npos || eq == 0) return {o, "--set needs KEY=VALUE"};
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            r.error = "unknown option: " + a;
            return r;
        }
    }
    return r;
}

}  // namespace App
