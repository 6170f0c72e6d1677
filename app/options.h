#pragma once
// Command-line options of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace App {

struct Options {
    bool headless = false;
    std::string script;          // --script FILE
    bool driver = false;         // --driver: JSON lines on stdin/stdout
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    int windowWidth = 540, windowHeight = 960;
    std::vector<std::pair<std::string, std::string>> settings;   // --set KEY=VALUE, in order
    std::optional<int64_t> clock;   // --clock UNIX_SECONDS: start of the virtual wall clock
    int frames = -1;                // --frames N: quit after N frames (headless runs)
    std::string demo;               // --demo NAME
    bool verbose = false;
    bool help = false;
    bool version = false;           // --version: print the product name and version, then exit
    std::string record;             // --record FILE: write the session as a driver script
};

struct ParseResult {
    Options options;
    std::string error;   // empty when the command line was valid
};

ParseResult ParseOptions(const std::vector<std::string>& args);
// The settings the game reads whose defaults live in code (no settings file holds them).
const std::vector<std::string>& SettingsWithCodeDefaults();
// The --set keys that name no setting: neither one of `known` (the keys the settings files
// hold) nor one of SettingsWithCodeDefaults(). Each key once, in command-line order.
std::vector<std::string> UnknownSettingKeys(const Options& options, const std::vector<std::string>& known);

// Empty when --assets names an assets folder (or was not given); otherwise why it does not.
std::string CheckAssetsDir(const Options& options);
const char* Usage();
// The options a driver script carries on its first line ("#! --seed 5 --window 900x640"): those
// that say how a run started (--seed, --clock, --window, --set, --demo, --debug, --verbose). A
// script does not choose folders or what else runs: other words are left out and listed in
// `ignored`. Nothing when the line does not start with "#!". The command line's own options
// are parsed after these, so they win.
std::vector<std::string> ScriptHeaderArguments(const std::string& firstLine, std::vector<std::string>* ignored = nullptr);

// "Cosplay Closet 1.1": the product name and the build's version.
std::string VersionLine();

}  // namespace App
