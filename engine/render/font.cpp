#include "engine/render/font.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>

#include <SDL_ttf.h>

#include "engine/core/asset_loader.h"
#include "engine/render/font_lookup.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace Engine {
namespace {

// The default faces: what the settings name (read on the main thread), the rest found through
// fontconfig (font_lookup.h; may run in the job that opens them ahead).
struct DefaultFaces {
    std::optional<std::string> regular, bold;
    std::optional<int> index;
    std::string Path(bool isBold) const {
        if (const auto& set = isBold ? bold : regular) return *set;
        const auto face = FindDefaultFontFace(isBold);
        return face ? face->path : std::string();
    }
    int Index() const {
        if (index) return *index;
        const auto face = FindDefaultFontFace(false);
        return face ? face->index : 0;
    }
};
constexpr int MAX_PIXEL_SIZE = 1024;
// render.fontIndex names a face of a font collection; SDL_ttf must never see a negative one.
constexpr int64_t MAX_FACE_INDEX = 255;

DefaultFaces DefaultFacesFromSettings() {
    DefaultFaces d;
    d.regular = Platform::Settings::Find("render.font");
    d.bold = Platform::Settings::Find("render.fontBold");
    if (Platform::Settings::Find("render.fontIndex"))
        d.index = static_cast<int>(Platform::Settings::GetInt("render.fontIndex", 0, 0, MAX_FACE_INDEX));
    return d;
}
// The characters drawn on a default face while it opens (see LoadDefaultsAhead).
constexpr const char* WARM_UP_TEXT =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;!?'\"()+-*/%&#@ \u2026\u00d7";
constexpr int WARM_UP_PIXELS = 24;

FontPtr s_regular, s_bold;
bool s_triedRegular = false, s_triedBold = false;
// The two default faces, opened together by one job of the asset loader (FreeType opens one
// face at a time), under a key of their own: their paths are found in the job.
struct OpenedDefaults {
    FontPtr regular, bold;   // null: not there
};
constexpr const char* DEFAULTS_KEY = "<default faces>";
bool s_ahead = false;   // the job's result is not taken yet

// The faces opened ahead, taken (waiting for the job), or null when none was started.
std::shared_ptr<OpenedDefaults> TakeDefaultsAhead() {
    if (!std::exchange(s_ahead, false)) return nullptr;
    auto faces = AssetLoader::Take<OpenedDefaults>(DEFAULTS_KEY);
    return faces ? faces : std::make_shared<OpenedDefaults>();   // dropped meanwhile: none
}

// SDL2_ttf started once (TTF_Init; any thread, the first caller starts it); false when that
// failed (logged once). Never stopped: fonts closed during exit still find it running.
bool TtfReady() {
    static const bool s_ready = [] {
        if (TTF_Init() == 0) return true;
        Platform::Log::Error(std::string("font: TTF_Init failed: ") + SDL_GetError() + "; no text will be drawn");
        return false;
    }();
    return s_ready;
}

// Maps `path` read-only; false when it cannot be (the caller then reads the file by path).
bool MapFile(const std::filesystem::path& path, void*& data, size_t& size) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT_MAX;   // SDL_RWFromConstMem takes an int
    if (ok) {
        void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = p != MAP_FAILED;
        if (ok) data = p, size = static_cast<size_t>(st.st_size);
    }
    close(fd);
    return ok;
}

}  // namespace

Font::Font(Private, std::filesystem::path path, int faceIndex) : _path(std::move(path)), _index(faceIndex) {}

Font::~Font() {
    if (_face) TTF_CloseFont(_face);
    if (_mapping) munmap(_mapping, _mappingSize);
}

FontPtr Font::Open(const std::filesystem::path& path, int faceIndex) {
    if (!TtfReady()) return nullptr;   // logged once
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Platform::Log::Error("font: no font file at '" + path.string() + "'");
        return nullptr;
    }
    auto font = std::make_shared<Font>(Private{}, path, faceIndex);
    if (!font->Face(16)) return nullptr;   // logged by Face
    return font;
}

void Font::LoadDefaultsAhead() {
    if (s_triedRegular || s_ahead) return;
    s_ahead = true;
    AssetLoader::Ahead<OpenedDefaults>(DEFAULTS_KEY, [faces = DefaultFacesFromSettings()](const std::filesystem::path&) {
        const std::string regular = faces.Path(false), bold = faces.Path(true);
        const int index = faces.Index();
        FontPtr r = Open(regular, index);
        std::error_code ec;
        FontPtr b = std::filesystem::is_regular_file(bold, ec) ? Open(bold, index) : nullptr;
        // A face's first glyphs cost most: the outline format's tables and the hinter are set
        // up, and the file's pages for them are read in. Both outlast size changes, so a line
        // of the commonest characters drawn here spares the first texts on screen.
        for (const FontPtr& face : {r, b})
            if (face)
                if (SDL_Surface* line = face->RenderLine(WARM_UP_TEXT, WARM_UP_PIXELS)) SDL_FreeSurface(line);
        return std::make_shared<OpenedDefaults>(OpenedDefaults{std::move(r), std::move(b)});
    });
}

FontPtr Font::Default(bool bold) {
    if (const std::shared_ptr<OpenedDefaults> ahead = TakeDefaultsAhead()) {
        auto [regular, boldFace] = *ahead;
        s_triedRegular = s_triedBold = true;
        s_regular = std::move(regular);
        if (!s_regular) Platform::Log::Error("font: no default font; text will not be drawn (set render.font)");
        s_bold = boldFace ? std::move(boldFace) : s_regular;
    }
    const DefaultFaces faces = DefaultFacesFromSettings();
    const int index = faces.Index();
    if (!s_triedRegular) {
        s_triedRegular = true;
        s_regular = Open(faces.Path(false), index);
        if (!s_regular) Platform::Log::Error("font: no default font; text will not be drawn (set render.font)");
    }
    if (!bold) return s_regular;
    if (!s_triedBold) {
        s_triedBold = true;
        const std::string path = faces.Path(true);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) s_bold = Open(path, index);
        if (!s_bold) s_bold = s_regular;
    }
    return s_bold;
}

void Font::ResetDefaults() {
    TakeDefaultsAhead();
    s_regular.reset();
    s_bold.reset();
    s_triedRegular = s_triedBold = false;
}

TTF_Font* Font::Face(int pixelSize, int outline) const {
    pixelSize = std::clamp(pixelSize, 1, MAX_PIXEL_SIZE);
    outline = std::clamp(outline, 0, MAX_PIXEL_SIZE / 4);
    if (!_face && !(_face = OpenFace(pixelSize))) return nullptr;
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

TTF_Font* Font::OpenFace(int pixelSize) const {
    if (!TtfReady()) return nullptr;
    TTF_Font* face = nullptr;
    // Read from a mapping: through a path, SDL_ttf reads with stdio, a seek and a read for
    // every glyph it loads.
    if (MapFile(_path, _mapping, _mappingSize)) {
        if (SDL_RWops* rw = SDL_RWFromConstMem(_mapping, static_cast<int>(_mappingSize)))
            face = TTF_OpenFontIndexRW(rw, /*freesrc=*/1, pixelSize, _index);
        if (!face) {
            munmap(_mapping, _mappingSize);
            _mapping = nullptr;
            _mappingSize = 0;
        }
    } else {
        face = TTF_OpenFontIndex(_path.c_str(), pixelSize, _index);
    }
    if (!face) {
        Platform::Log::Error("font: cannot open '" + _path.string() + "' face " + std::to_string(_index) + ": " +
                             SDL_GetError());
        return nullptr;
    }
    _size = pixelSize;
    _outline = 0;
    return face;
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

bool Font::HasGlyph(char32_t codePoint) const {
    TTF_Font* f = Face(_size > 0 ? _size : 16, _outline);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

SDL_Surface* Font::RenderLine(const std::string& utf8, int pixelSize, int outline) const {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = Face(pixelSize, outline);
    return f ? TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
}

}  // namespace Engine
