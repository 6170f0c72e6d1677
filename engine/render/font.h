#pragma once
// A font face file opened with SDL2_ttf; a shared immutable asset (std::shared_ptr<const Font>).
// The file is mapped into memory read-only for the Font's life, so glyph loads read memory
// instead of making system calls.
//
// The default faces are Noto Sans CJK (package fonts-noto-cjk), which covers English,
// Vietnamese (precomposed letters), Korean and Japanese in one file. Settings override them:
//   render.font       path of the regular face   (default: fontconfig's Noto Sans CJK JP, font_lookup.h)
//   render.fontBold   path of the bold face      (default: its bold face; the regular one when absent)
//   render.fontIndex  face index inside a .ttc   (default: fontconfig's, 0 for the Japanese-style face)
// Sizes are pixel sizes (SDL_ttf at 72 dpi). One SDL_ttf face is kept per Font and re-sized on
// demand, so a CJK face is loaded once however many sizes are used. Main thread only (the
// defaults loaded ahead are opened by a job before the main thread takes them).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/fwd.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace Engine {

class Font {
    struct Private {};

public:
    // Opens a face; nullptr with a log line when the file is missing or not a font, or SDL2_ttf
    // cannot be started.
    static FontPtr Open(const std::filesystem::path& path, int faceIndex = 0);
    // The default regular or bold face (from the settings above, loaded once). Null only when
    // no font file can be found (logged once).
    static FontPtr Default(bool bold = false);
    // Forgets the defaults so the settings are read again (tests).
    static void ResetDefaults();
    // Starts opening the two default faces (the settings above) on the job system through the
    // asset loader, so that the first Default call finds them open or waits only for the rest:
    // a CJK face takes milliseconds to open. Call it early on the main thread, before any text
    // is drawn; until Default has taken the faces, nothing else may open a font (FreeType opens
    // one face at a time per library).
    static void LoadDefaultsAhead();

    Font(Private, std::filesystem::path path, int faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& path() const { return _path; }
    int faceIndex() const { return _index; }

    // Line metrics at a pixel size: ascent + descent, and the distance between baselines.
    int Height(int pixelSize) const;
    int LineSkip(int pixelSize) const;
    // Width in pixels of one line of UTF-8 text (no tags, no breaks).
    int MeasureWidth(const std::string& utf8, int pixelSize) const;

    // Whether the face has a glyph for the code point.
    bool HasGlyph(char32_t codePoint) const;
    // Engine internal: one line of UTF-8 text drawn white, its coverage in the alpha channel
    // (ARGB8888), with an outline of `outline` pixels (0: the fill). The caller frees it with
    // SDL_FreeSurface. nullptr when nothing can be drawn (no face, only zero-width characters).
    SDL_Surface* RenderLine(const std::string& utf8, int pixelSize, int outline = 0) const;

private:
    // The SDL_ttf face set to `pixelSize` with an outline of `outline` pixels; nullptr when it
    // cannot be opened (logged). The size and outline hold until the next Face() call.
    TTF_Font* Face(int pixelSize, int outline = 0) const;
    TTF_Font* OpenFace(int pixelSize) const;

    std::filesystem::path _path;
    int _index;
    mutable TTF_Font* _face = nullptr;
    mutable int _size = 0, _outline = 0;
    mutable void* _mapping = nullptr;   // the font file, mapped read-only while _face lives
    mutable size_t _mappingSize = 0;
};

}  // namespace Engine
