#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <future>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Engine {
namespace {

constexpr const char* DEFAULT_REGULAR = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* DEFAULT_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int MAX_PIXEL_SIZE = 1024;

FontPtr s_regular, s_bold;
bool s_triedRegular = false, s_triedBold = false;
std::future<std::pair<FontPtr, FontPtr>> s_prefetched;   // regular, bold (null: not there)

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Platform::Log::Error(std::string("font: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    return true;
}

}  // namespace

Font::Font(Private, std::filesystem::path path, int faceIndex) : _path(std::move(path)), _index(faceIndex) {}

Font::~Font() {
    if (_face && TTF_WasInit()) TTF_CloseFont(_face);
}

FontPtr Font::Open(const std::filesystem::path& path, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Platform::Log::Error("font: no font file at '" + path.string() + "'");
        return nullptr;
    }
    auto font = std::make_shared<Font>(Private{}, path, faceIndex);
    if (!font->Face(16)) return nullptr;   // logged by Face
    return font;
}

void Font::PrefetchDefaults() {
    if (s_triedRegular || s_prefetched.valid() || !EnsureTtf()) return;
    const int index = static_cast<int>(Platform::Settings::GetInt("render.fontIndex", 0));
    std::string regular = Platform::Settings::GetString("render.font", DEFAULT_REGULAR);
    std::string bold = Platform::Settings::GetString("render.fontBold", DEFAULT_BOLD);
    s_prefetched = std::async(std::launch::async, [regular = std::move(regular), bold = std::move(bold), index] {
        FontPtr r = Open(regular, index);
        std::error_code ec;
        FontPtr b = std::filesystem::is_regular_file(bold, ec) ? Open(bold, index) : nullptr;
        return std::pair{std::move(r), std::move(b)};
    });
}

FontPtr Font::Default(bool bold) {
    if (s_prefetched.valid()) {
        auto [regular, boldFace] = s_prefetched.get();
        s_triedRegular = s_triedBold = true;
        s_regular = std::move(regular);
        if (!s_regular) Platform::Log::Error("font: no default font; text will not be drawn (set render.font)");
        s_bold = boldFace ? std::move(boldFace) : s_regular;
    }
    const int index = static_cast<int>(Platform::Settings::GetInt("render.fontIndex", 0));
    if (!s_triedRegular) {
        s_triedRegular = true;
        s_regular = Open(Platform::Settings::GetString("render.font", DEFAULT_REGULAR), index);
        if (!s_regular) Platform::Log::Error("font: no default font; text will not be drawn (set render.font)");
    }
    if (!bold) return s_regular;
    if (!s_triedBold) {
        s_triedBold = true;
        const std::string path = Platform::Settings::GetString("render.fontBold", DEFAULT_BOLD);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) s_bold = Open(path, index);
        if (!s_bold) s_bold = s_regular;
    }
    return s_bold;
}

void Font::ResetDefaults() {
    if (s_prefetched.valid()) s_prefetched.wait();
    s_prefetched = {};
    s_regular.reset();
    s_bold.reset();
    s_triedRegular = s_triedBold = false;
}

TTF_Font* Font::Face(int pixelSize, int outline) const {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    outline = std::clamp(outline, 0, MAX_PIXEL_SIZE / 4);
    if (!_face) {
        if (!EnsureTtf()) return nullptr;
        _face = TTF_OpenFontIndex(_path.c_str(), pixelSize, _index);
        if (!_face) {
            Platform::Log::Error("font: cannot open '" + _path.string() + "' face " + std::to_string(_index) + ": " +
                                 TTF_GetError());
            return nullptr;
        }
        _size = pixelSize;
        _outline = 0;
    }
    // One face, re-sized on demand: a CJK face is large, so it is loaded once.
    if (_size != pixelSize) {
        TTF_SetFontSize(_face, pixelSize);
        _size = pixelSize;
    }
    if (_outline != outline) {
        TTF_SetFontOutline(_face, outline);
        _outline = outline;
    }
    return _face;
}

int Font::Height(int pixelSize) const {
    TTF_Font* f = Face(pixelSize);
    return f ? TTF_FontHeight(f) : 0;
}

int Font::LineSkip(int pixelSize) const {
    TTF_Font* f = Face(pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

int Font::MeasureWidth(const std::string& utf8, int pixelSize) const {
    if (utf8.empty()) return 0;
    TTF_Font* f = Face(pixelSize);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

}  // namespace Engine
