#include "app/options.h"

#include <gtest/gtest.h>

namespace App {
namespace {

TEST(Options, ParsesEveryOption) {
    ParseResult r = ParseOptions({"--script", "s.txt", "--seed", "42", "--data-dir", "/tmp/d", "--assets", "a",
                                  "--window", "720x1280", "--set", "ads.fillRate=0.5", "--set", "k=a=b", "--clock",
                                  "1700000000", "--frames", "5", "--demo", "ui", "--verbose"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless);   // a script implies headless
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    ASSERT_EQ(o.settings.size(), 2u);
    EXPECT_EQ(o.settings[1], (std::pair<std::string, std::string>{"k", "a=b"}));
    EXPECT_EQ(*o.clock, 1700000000);
    EXPECT_EQ(o.frames, 5);
    EXPECT_EQ(o.demo, "ui");
    EXPECT_TRUE(o.verbose);
}

TEST(Options, RejectsMalformedValues) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed", "x"}, {"--window", "540"}, {"--window", "10x10"}, {"--window", "axb"},
             {"--set", "novalue"}, {"--set", "=v"}, {"--frames", "-1"}, {"--bogus"}, {"--clock", "soon"},
             {"--clock", "9223372036854775807"}, {"--clock", "253402300800"}, {"--clock", "-1"}}) {
        EXPECT_NE(ParseOptions(args).error, "") << args[0];
    }
    EXPECT_NE(ParseOptions({"--clock", "9223372036854775807"}).error.find("from 0 to 253402300799"), std::string::npos);
    EXPECT_EQ(*ParseOptions({"--clock", "253402300799"}).options.clock, 253402300799);
}

TEST(Options, UnknownSettingKeysAreTheSetKeysNoFileOrCodeDefaultKnowsEachOnce) {
    const ParseResult r = ParseOptions({"--set", "ads.fillRate=0.5", "--set", "ads.fillrate=1", "--set", "maxRewarded=x",
                                        "--set", "nosuch.key=1", "--set", "ads.fillrate=2", "--debug"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(UnknownSettingKeys(r.options, {"maxRewarded", "splash.buildType"}),
              (std::vector<std::string>{"ads.fillrate", "nosuch.key"}));
}

TEST(Options, AnAssetsFolderThatIsMissingOrHoldsNoSettingsIsRefusedWithTheReason) {
    Options o;
    EXPECT_EQ(CheckAssetsDir(o), "");
    o.assetsDir = "/nonexistent";
    EXPECT_EQ(CheckAssetsDir(o), "--assets /nonexistent: no such folder");
    o.assetsDir = "/dev/null";
    EXPECT_EQ(CheckAssetsDir(o), "--assets /dev/null: no such folder");
    o.assetsDir = "/";
    EXPECT_NE(CheckAssetsDir(o).find("not an assets folder"), std::string::npos);
}

}  // namespace
}  // namespace App
