#include "engine/render/ttf_library.h"

#include <dlfcn.h>

#include <type_traits>

#include "engine/render/ttf_api.h"
#include "platform/core/log.h"

namespace Engine {
namespace {

template <class Fn>
void Resolve(void* handle, const char* name, Fn& out, std::string& missing) {
    if (void* symbol = dlsym(handle, name)) {
        out = reinterpret_cast<Fn>(symbol);
        return;
    }
    missing += missing.empty() ? name : std::string(", ") + name;
}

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
    // RTLD_NOW binds every symbol here, so no lazy binding is left for the thread that draws.
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + fileName + ": " + (why ? why : "unknown error");
        return nullptr;
    }
    auto api = std::make_unique<TtfApi>();
    std::string missing;
    // The string and the pointer type both come from the function's name, so a field can only
    // hold the function it is named after.
#define CC_RESOLVE(field, function)                                              \
    static_assert(std::is_same_v<decltype(TtfApi::field), decltype(&function)>); \
    Resolve(handle, #function, api->field, missing)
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
    if (!missing.empty()) {
        error = fileName + " lacks " + missing;
        dlclose(handle);
        return nullptr;
    }
    return api;
}

const TtfApi* TtfLibrary::Shared() {
    // A function-local static: callers on other threads wait while the first one loads.
    static const TtfApi* const s_api = LoadShared();
    return s_api;
}

}  // namespace Engine
