#pragma once
// The SDL2_ttf functions the engine calls, resolved at run time by TtfLibrary. Each pointer has
// the type of the real prototype in <SDL_ttf.h>, so a mismatch fails to compile.
//
// Internal to engine/render: this header brings in <SDL_ttf.h>, so no public header includes it.
#include <SDL_ttf.h>

namespace Engine {

struct TtfApi {
    decltype(&TTF_Init) init = nullptr;
    decltype(&TTF_OpenFontIndex) openFontIndex = nullptr;
    decltype(&TTF_OpenFontIndexRW) openFontIndexRW = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontSize) setFontSize = nullptr;
    decltype(&TTF_SetFontOutline) setFontOutline = nullptr;
    decltype(&TTF_FontHeight) fontHeight = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_SizeUTF8) sizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) renderUTF8Blended = nullptr;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided32 = nullptr;
};

}  // namespace Engine
