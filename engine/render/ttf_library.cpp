/*
 * Opens SDL2_ttf at run time, fills a table of function pointers from it and keeps one started
 * table for the process. Load does the opening and the lookups and rejects a library that lacks a
 * function. LoadShared adds TTF_Init and the log line, and Shared runs LoadShared once, then
 * repeats its answer to later callers, a failure included.
 */
#include "engine/render/ttf_library.h"

#include "engine/render/ttf_api.h"
#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace Engine {
namespace {

const TtfApi* LoadShared() {
    std::string error;
    std::unique_ptr<TtfApi> api = TtfLibrary::Load(TtfLibrary::DEFAULT_FILE_NAME, error);
    if (api && api->init() != 0) {
        // The library stays loaded: a failed start may have left state behind.
        error = std::string("TTF_Init failed: ") + SDL_GetError();
        api.reset();
    }
    if (!api) Platform::Log::Error("font: " + error + "; no text will be drawn");
    return api.release();
}

}  // namespace

std::unique_ptr<TtfApi> TtfLibrary::Load(const std::string& fileName, std::string& error) {
    void* handle = Platform::SharedLibrary::Open(fileName, error);
    if (!handle) return nullptr;
    auto api = std::make_unique<TtfApi>();
    // Gathers the names of the functions not found, so that one error can list them together
    // instead of stopping at the first.
    std::string missing;
#define CC_RESOLVE(field, function) CC_RESOLVE_FUNCTION(handle, api.get(), field, function, missing)
    CC_RESOLVE(init, TTF_Init);
    CC_RESOLVE(openFontIndex, TTF_OpenFontIndex);
    CC_RESOLVE(openFontIndexRW, TTF_OpenFontIndexRW);
    CC_RESOLVE(closeFont, TTF_CloseFont);
    CC_RESOLVE(setFontSize, TTF_SetFontSize);
    CC_RESOLVE(setFontOutline, TTF_SetFontOutline);
    CC_RESOLVE(fontHeight, TTF_FontHeight);
    CC_RESOLVE(fontLineSkip, TTF_FontLineSkip);
    CC_RESOLVE(sizeUTF8, TTF_SizeUTF8);
    CC_RESOLVE(renderUTF8Blended, TTF_RenderUTF8_Blended);
    CC_RESOLVE(glyphIsProvided32, TTF_GlyphIsProvided32);
#undef CC_RESOLVE
    // Checked after the last lookup, when `missing` is final; on failure the unique_ptr frees the
    // half-filled table.
    if (!Platform::SharedLibrary::Complete(handle, fileName, missing, error)) return nullptr;
    return api;
}

const TtfApi* TtfLibrary::Shared() {
    // A function-local static: callers on other threads wait while the first one loads.
    static const TtfApi* const s_api = LoadShared();
    return s_api;
}

}  // namespace Engine
