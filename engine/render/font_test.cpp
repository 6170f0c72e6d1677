/*
 * Checks opening, measuring and drawing of fonts against real files on disk. The fixture takes the
 * default regular face as the reference and makes a scratch folder. The tests then put damaged or
 * copied font files there and compare results and log lines, or query the reference face directly
 * with empty text.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

class FontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        regular = Font::Default(false);
        // A fatal failure here also skips the test body, so the tests can use `regular` without a
        // null check.
        ASSERT_TRUE(regular) << "fonts-noto-cjk is needed for the font tests";
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("cc_font_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code, a failed removal is ignored instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    FontPtr regular;
    fs::path dir;
};

TEST_F(FontFiles, BadFontFilesAreLoggedAndGiveNoFont) {
    std::vector<uint8_t> head(2048);
    std::ifstream real(regular->path(), std::ios::binary);
    ASSERT_TRUE(real.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())));
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The empty file cannot be mapped, so it is opened by path; the other two are mapped first.
    // Both routes must end in the same log line.
    const Case cases[] = {
        {"empty.ttf", {}},
        {"garbage.ttf", std::vector<uint8_t>(4096, 0xA5)},
        {"truncated.ttc", head},
    };
    for (const Case& c : cases) {
        const fs::path path = dir / c.name;
        // WriteFileAtomic returns an error code, so false means the write succeeded.
        ASSERT_FALSE(Platform::WriteFileAtomic(path, c.bytes)) << c.name;
        Platform::LogCapture log;
        EXPECT_EQ(Font::Open(path), nullptr) << c.name;
        EXPECT_TRUE(log.Contains("cannot open '" + path.string() + "'")) << c.name << ": " << log.text();
    }
}

TEST_F(FontFiles, AFaceReadFromItsMappedFileMeasuresAndDrawsAsTheDefault) {
    // A copy, replaced by garbage once open: the face keeps reading the file it opened.
    const fs::path copy = dir / "copy.ttc";
    fs::copy_file(regular->path(), copy);
    // The same face index is needed for equal metrics, since a .ttc holds several faces.
    const FontPtr font = Font::Open(copy, regular->faceIndex());
    ASSERT_TRUE(font);
    ASSERT_FALSE(Platform::WriteFileAtomic(copy, std::string(4096, 'x')));
    // Many different glyphs, so the face loads many from the file after it was replaced.
    const std::string samples[] = {"Cosplay Closet 0123456789", "Tủ đồ hóa trang của bạn", "코스프레 옷장과 무대",
                                   "コスプレのクローゼット、衣装と舞台", "Ưu đãi: 50 xu!"};
    for (const std::string& s : samples) {
        // Alternating two sizes makes each face re-size between samples, so a stale size would
        // show up as differing widths.
        for (const int px : {12, 31}) {
            EXPECT_EQ(font->MeasureWidth(s, px), regular->MeasureWidth(s, px)) << s;
            SDL_Surface* a = font->RenderLine(s, px);
            SDL_Surface* b = regular->RenderLine(s, px);
            ASSERT_TRUE(a && b) << s;
            EXPECT_EQ(a->w, b->w) << s;
            EXPECT_EQ(a->h, b->h) << s;
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
    }
    EXPECT_EQ(font->Height(20), regular->Height(20));
    EXPECT_TRUE(font->HasGlyph(U'A'));
    EXPECT_TRUE(font->HasGlyph(U'옷'));
    EXPECT_TRUE(font->HasGlyph(U'ữ'));
    // A private-use code point, which shows that HasGlyph can also answer no.
    EXPECT_FALSE(font->HasGlyph(U'\U0010FFFD'));
}

TEST_F(FontFiles, NothingIsDrawnForEmptyText) {
    EXPECT_EQ(regular->RenderLine("", 20), nullptr);
    EXPECT_EQ(regular->MeasureWidth("", 20), 0);
}

}  // namespace
}  // namespace Engine
