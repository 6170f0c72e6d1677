/*
 * Checks the option functions by calling them directly with literal words, without starting the
 * game. Parsing is tested for values that must arrive and for values that must be refused, and the
 * helpers for the exact lists and messages they return. The assets folder test alone looks at the
 * real file system, and the tests share no state.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace App {
namespace {

TEST(Options, ParsesEveryOption) {
    ParseResult r = ParseOptions({"--script", "s.txt", "--seed", "42", "--data-dir", "/tmp/d", "--assets", "a",
                                  "--window", "720x1280", "--set", "ads.fillRate=0.5", "--set", "k=a=b", "--clock",
                                  "1700000000", "--frames", "5", "--demo", "ui", "--verbose"});
    // Fatal on purpose: the checks below dereference optionals that a failed parse could leave
    // empty.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);   // a script implies headless
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    ASSERT_EQ(o.settings.size(), 2u);
    // The size check above makes this index valid. The value keeps its own '=' because only the
    // first one splits.
    EXPECT_EQ(o.settings[1], (std::pair<std::string, std::string>{"k", "a=b"}));
    EXPECT_EQ(*o.clock, 1700000000);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.demo, "ui");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, RejectsMalformedValues) {
    // Each entry fails for its own reason: a missing value, text that is no number, a window below
    // 64, an empty key, or a clock one second past the limit (253402300800).
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "x"}, {"--window", "540"}, {"--window", "10x10"}, {"--window", "axb"},
             {"--set", "novalue"}, {"--set", "=v"}, {"--frames", "-1"}, {"--bogus"}, {"--clock", "soon"},
             {"--clock", "9223372036854775807"}, {"--clock", "253402300800"}, {"--clock", "-1"}}) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
    EXPECT_NE(ParseOptions({"--clock", "9223372036854775807"}).error.find("from 0 to 253402300799"), std::string::npos);
    // The limit itself is accepted, so the range is inclusive.
    EXPECT_EQ(*ParseOptions({"--clock", "253402300799"}).options.clock, 253402300799);
}

TEST(Options, UnknownSettingKeysAreTheSetKeysNoFileOrCodeDefaultKnowsEachOnce) {
    const ParseResult r = ParseOptions({"--set", "ads.fillRate=0.5", "--set", "ads.fillrate=1", "--set", "maxRewarded=x",
                                        "--set", "nosuch.key=1", "--set", "ads.fillrate=2", "--debug"});
    ASSERT_EQ(r.error, "");
    // ads.fillRate and the debug.enabled that --debug adds are in the code list, and maxRewarded
    // is passed as known. Of the rest, ads.fillrate was given twice and is expected once, in its
    // first position.
    EXPECT_EQ(UnknownSettingKeys(r.options, {"maxRewarded", "splash.buildType"}),
              (std::vector<std::string>{"ads.fillrate", "nosuch.key"}));
}

TEST(Options, AnAssetsFolderThatIsMissingOrHoldsNoSettingsIsRefusedWithTheReason) {
    Options o;
    EXPECT_EQ(CheckAssetsDir(o), "");
    o.assetsDir = "/nonexistent";
    EXPECT_EQ(CheckAssetsDir(o), "--assets /nonexistent: no such folder");
    // This path exists but is no folder, so it gets the same message as a missing one.
    o.assetsDir = "/dev/null";
    EXPECT_EQ(CheckAssetsDir(o), "--assets /dev/null: no such folder");
    // A real folder without a settings folder inside reaches the second check. Only part of the
    // message is compared.
    o.assetsDir = "/";
    EXPECT_NE(CheckAssetsDir(o).find("not an assets folder"), std::string::npos);
}

TEST(Options, AScriptsFirstLineGivesOnlyHowTheRunStarts) {
    struct Case {
        std::string line;
        std::vector<std::string> args, ignored;
    };
    // Each case gives the line, the words that pass and the words that are reported. A line
    // without "#!" gives neither, even when it holds "--seed 3".
    const Case cases[] = {
        {"#! --seed 1234 --clock 1767500000 --window 900x640",
         {"--seed", "1234", "--clock", "1767500000", "--window", "900x640"}, {}},
        {"#! --set ads.rewardedSeconds=2 --demo ui --verbose", {"--set", "ads.rewardedSeconds=2", "--demo", "ui", "--verbose"}, {}},
        {"#! --data-dir /home/someone --seed 3 --assets /x --record /tmp/r", {"--seed", "3"},
         {"--data-dir", "/home/someone", "--assets", "/x", "--record", "/tmp/r"}},
        {"# just a comment --seed 3", {}, {}},
        {"wait 1", {}, {}},
        {"#!", {}, {}},
        {"#! --seed", {}, {"--seed"}},   // a value missing at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> ignored;
        EXPECT_EQ(ScriptHeaderArguments(c.line, &ignored), c.args);
        EXPECT_EQ(ignored, c.ignored);
    }
    // The command line comes after the header, so its own values win.
    std::vector<std::string> args = ScriptHeaderArguments("#! --seed 9 --window 900x640");
    // Same order as in main: header words first, then the command line.
    for (const char* a : {"--script", "s.txt", "--seed", "4"}) args.push_back(a);
    const ParseResult r = ParseOptions(args);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(*r.options.seed, 4u);
    // Seed 4 replaced the header's 9, while the width of 900 stays because the command line gave
    // no window.
    EXPECT_EQ(r.options.windowWidth, 900);
}

TEST(Options, VersionAndRecordAreParsed) {
    const ParseResult r = ParseOptions({"--version", "--record", "/tmp/session.txt"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.version);
    EXPECT_EQ(r.options.record, "/tmp/session.txt");
    EXPECT_NE(ParseOptions({"--record"}).error, "");
}

}  // namespace
}  // namespace App
