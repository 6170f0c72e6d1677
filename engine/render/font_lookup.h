#pragma once
// Where the default text faces are: asked of fontconfig, so a system that keeps its fonts
// elsewhere (or has another CJK-capable family) still has text. The Noto Sans CJK family comes
// first (one face covers English, Vietnamese, Korean and Japanese), then whatever fontconfig
// matches for sans-serif. The answer is looked up once and kept; any thread.
#include <optional>
#include <string>

namespace Engine {

struct FontFaceFile {
    std::string path;
    int index = 0;      // face index inside a collection (.ttc)
    std::string family; // as fontconfig names it
};

// The regular or bold default face; nothing when fontconfig finds no font file at all.
std::optional<FontFaceFile> FindDefaultFontFace(bool bold);

}  // namespace Engine
