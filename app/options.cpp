/*
 * Turns the command-line words into an Options value, reading left to right and stopping at the
 * first mistake. Options that need a value take the next word through a local helper, and numbers
 * must pass ParseNumber as a whole. The result holds whatever was filled in so far beside the
 * error text, so callers must look at the error first. A repeated option replaces its earlier
 * value, while settings pile up in order.
 */
#include "app/options.h"

#include <charconv>

namespace App {
namespace {
// Succeeds only if the whole text is one number that fits T: "5x" fails because parsing stops
// before the x, and empty text, a leading space or a plus sign fails too.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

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
           "  --help                this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's index past the value so it is not read as an option. The next word is
        // taken whatever it looks like, even with leading dashes.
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
            o.seed = seed;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // Negative counts are refused, so the default of -1 keeps meaning that no count was
            // given.
            if (!ParseNumber(v, o.frames) || o.frames < 0) return {o, "--frames needs a count, not '" + v + "'"};
        } else if (a == "--clock") {
            if (!value(v)) return r;
            int64_t t = 0;
            if (!ParseNumber(v, t)) return {o, "--clock needs Unix seconds, not '" + v + "'"};
            o.clock = t;
        } else if (a == "--window") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // The test for a missing x must come first, since the substr calls rely on its
            // position. "720x1280" splits at 3 into 720 and 1280.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return {o, "--window needs WIDTHxHEIGHT (64..8192), not '" + v + "'"};
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--set") {
            if (!value(v)) return r;
            // The first equals sign splits the pair, so "k=a=b" gives key "k" and value "a=b". An
            // empty value is accepted, an empty key is not.
            auto eq = v.find('=');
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
