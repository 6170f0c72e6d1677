/*
 * Asks fontconfig for a regular and a bold face and keeps the pair for the life of the process.
 * The first FindDefaultFontFace call runs LookUp, which tries Match per weight, first for the CJK
 * family and then for sans-serif; later calls copy from the stored pair.
 */
#include "engine/render/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string_view>

#include "platform/core/log.h"

namespace Engine {
namespace {

// One match: the family asked for when `familyPrefix` is empty or the match belongs to it.
std::optional<FontFaceFile> Match(FcConfig* config, const char* family, int weight, std::string_view familyPrefix) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    // FcFontMatch expects a pattern already completed by the config's rules and the defaults.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFaceFile> out;
    FcChar8* file = nullptr;
    FcChar8* matched = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetString(match, FC_FAMILY, 0, &matched);
        // fontconfig answers with the nearest font even when the family is missing, so the name is
        // checked: for prefix "Noto Sans CJK", "Noto Sans CJK KR" passes and "DejaVu Sans" gives
        // nothing.
        const std::string name = matched ? reinterpret_cast<const char*>(matched) : "";
        if (familyPrefix.empty() || name.rfind(familyPrefix, 0) == 0)
            out = FontFaceFile{reinterpret_cast<const char*>(file), index, name};
    }
    // The file and family strings belong to this pattern, so it goes only after they are copied
    // into `out`.
    FcPatternDestroy(match);
    return out;
}

struct Found {
    std::optional<FontFaceFile> regular, bold;
};

Found LookUp() {
    Found found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        Platform::Log::Warning("font: fontconfig could not be set up; no default font found");
        return found;
    }
    for (bool bold : {false, true}) {
        const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        std::optional<FontFaceFile> face = Match(config, "Noto Sans CJK JP", weight, "Noto Sans CJK");
        // Each weight falls back on its own, so regular and bold can come from different families.
        if (!face) face = Match(config, "sans-serif", weight, "");
        (bold ? found.bold : found.regular) = std::move(face);
    }
    FcConfigDestroy(config);
    if (found.regular && found.regular->family.rfind("Noto Sans CJK", 0) != 0)
        Platform::Log::Warning("font: Noto Sans CJK is not installed (package fonts-noto-cjk); using " +
                               found.regular->family + ", which may lack Korean or Japanese letters");
    return found;
}

}  // namespace

std::optional<FontFaceFile> FindDefaultFontFace(bool bold) {
    static std::once_flag s_once;
    static Found s_found;
    // Concurrent first callers wait here until LookUp returns; an empty result is kept too and not
    // retried.
    std::call_once(s_once, [] { s_found = LookUp(); });
    return bold ? s_found.bold : s_found.regular;
}

}  // namespace Engine
