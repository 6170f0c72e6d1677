/*
 * Checks the file side of ZDataHelper against a temporary data folder: the bytes written, what
 * loading returns, and what is logged or left on disk. Tiny and Words are minimal blocks for Save,
 * Load and Decode, and Nested builds the deep input by hand. File tests first make a TempDataDir,
 * and those that judge log text start a LogCapture just before the calls in question.
 */
#include "framework/persistence/z_data_helper.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/persistence/persistence_test_support.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Zintra::Framework {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Tiny {
    int _a = 1;
    template <class V>
    void Fields(V& v) {
        v("_a", _a);
    }
};

struct Words {
    std::vector<std::string> _words;
    template <class V>
    void Fields(V& v) {
        v("_words", _words);
    }
};

// CBOR of {"_a": 5, "_deep": [[...[0]...]]} with `levels` arrays inside the object.
std::vector<uint8_t> Nested(int levels) {
    std::vector<uint8_t> bytes = {0xa2, 0x62, '_', 'a', 0x05, 0x65, '_', 'd', 'e', 'e', 'p'};
    // One byte per level, so even a million levels make an input of just 1,000,012 bytes.
    bytes.insert(bytes.end(), size_t(levels), 0x81);
    bytes.push_back(0x00);
    return bytes;
}

TEST(ZDataHelper, NestingIsAcceptedUpToTheLimitAndRefusedBeyond) {
    // The object itself is one level.
    std::string error;
    // 127 arrays inside the object make 128 open containers, exactly the limit. Tiny has no _deep
    // field, so that key is ignored and _a still reads as 5.
    auto atLimit = ZDataHelper::Decode<Tiny>(Nested(ZDataHelper::MAX_DEPTH - 1), &error);
    ASSERT_NE(atLimit, nullptr) << error;
    EXPECT_EQ(atLimit->_a, 5);

    // One array more: the last one finds 128 containers open and is refused.
    EXPECT_EQ(ZDataHelper::Decode<Tiny>(Nested(ZDataHelper::MAX_DEPTH), &error), nullptr);
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    // Refused at the same depth, so the parser does not recurse far enough to exhaust the stack.
    EXPECT_EQ(ZDataHelper::Decode<Tiny>(Nested(1000000), &error), nullptr);
}

TEST(ZDataHelper, SaveWritesTheCborOfTheRecordAtItsPath) {
    Testing::TempDataDir dir;
    Tiny t;
    t._a = -3;
    ZDataHelper::Save(t, "Game.Tiny");
    EXPECT_EQ(ZDataHelper::PathOf("Game.Tiny"), dir.path() / "Zintra.Framework" / "Game.Tiny");
    EXPECT_EQ(Platform::ReadFileBytes(dir.SaveFolder() / "Game.Tiny"), json::to_cbor(json{{"_a", -3}}));
    FieldNames saved;
    auto back = ZDataHelper::Load<Tiny>("Game.Tiny", &saved);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->_a, -3);
    EXPECT_EQ(saved, FieldNames{"_a"});

    ZDataHelper::Delete("Game.Tiny");
    EXPECT_FALSE(fs::exists(dir.SaveFolder() / "Game.Tiny"));
    // Started after the first delete, so it covers the calls made while the file is absent.
    Platform::LogCapture log;
    ZDataHelper::Delete("Game.Tiny");   // already gone: nothing to say
    EXPECT_EQ(ZDataHelper::Load<Tiny>("Game.Tiny"), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST(ZDataHelper, SavesAfterALargerOneWriteOnlyTheirOwnBytes) {
    // The encoding goes through a buffer kept between saves: a small block saved after a large
    // one must not carry the large one's left-overs into its file.
    Testing::TempDataDir dir;
    Words big;
    // Over 800,000 bytes of text, yet below 16 MB, so the buffer is not trimmed and can still hold
    // these bytes when Tiny is encoded.
    big._words.assign(20000, std::string(40, 'w'));
    ZDataHelper::Save(big, "Game.Words");
    Tiny small;
    small._a = 9;
    ZDataHelper::Save(small, "Game.Tiny");
    EXPECT_EQ(Platform::ReadFileBytes(dir.SaveFolder() / "Game.Tiny"), json::to_cbor(json{{"_a", 9}}));
    auto back = ZDataHelper::Load<Words>("Game.Words");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->_words, big._words);

    big._words.resize(3);
    ZDataHelper::Save(big, "Game.Words");
    EXPECT_EQ(Platform::ReadFileBytes(dir.SaveFolder() / "Game.Words"), json::to_cbor(json{{"_words", big._words}}));
}

TEST(ZDataHelper, LoadClearsTemporariesThatOtherWritersLeftBehind) {
    Testing::TempDataDir dir;
    ZDataHelper::Save(Tiny{}, "Game.Tiny");
    const fs::path folder = dir.SaveFolder();
    // Carries this process's id, so loading must spare it although the block name matches.
    const std::string own = ".Game.Tiny.tmp-" + std::to_string(::getpid()) + "-999";
    for (const std::string& name : {std::string(".Game.Tiny.tmp-1-0"), std::string(".Game.Tiny.tmp-77-3"), own,
                                    std::string(".Game.Other.tmp-1-0")})
        std::ofstream(folder / name) << "partial";

    ASSERT_NE(ZDataHelper::Load<Tiny>("Game.Tiny"), nullptr);
    EXPECT_FALSE(fs::exists(folder / ".Game.Tiny.tmp-1-0"));
    EXPECT_FALSE(fs::exists(folder / ".Game.Tiny.tmp-77-3"));
    EXPECT_TRUE(fs::exists(folder / own)) << "this process may be writing it right now";
    EXPECT_TRUE(fs::exists(folder / ".Game.Other.tmp-1-0")) << "another block's";
}

TEST(ZDataHelper, FolderInPlaceOfTheFileIsReportedAndLeftAlone) {
    Testing::TempDataDir dir;
    fs::create_directories(dir.SaveFolder() / "Game.Tiny" / "inner");
    Platform::LogCapture log;
    EXPECT_EQ(ZDataHelper::Load<Tiny>("Game.Tiny"), nullptr);
    EXPECT_TRUE(log.Contains("Game.Tiny")) << log.text();
    EXPECT_TRUE(fs::is_directory(dir.SaveFolder() / "Game.Tiny" / "inner"));
    // A file cannot be renamed over a folder, so the save fails and must tell its caller.
    EXPECT_THROW(ZDataHelper::Save(Tiny{}, "Game.Tiny"), std::system_error);
}

}  // namespace
}  // namespace Zintra::Framework
