#pragma once
// Loads SDL2_ttf at run time (dlopen), resolves the functions the engine calls and starts it
// (TTF_Init). The game does not link SDL2_ttf: the library drags FreeType, HarfBuzz, GLib,
// Graphite2, PCRE2, Brotli and libpng into process start (about a millisecond of dynamic
// loading before main). Font::PrefetchDefaults makes its worker thread the first caller, so the
// load happens there, at process start, off the main thread.
//
// A failed load (library missing, a function missing, TTF_Init failing) logs one error line
// naming the reason; Shared() then answers nullptr, fonts fail to open and no text is drawn.
//
// Threads: any. The first Shared() call loads; calls made meanwhile on other threads wait for
// that load. The library, once loaded, is never unloaded.
#include <memory>
#include <string>

namespace Engine {

struct TtfApi;   // ttf_api.h

class TtfLibrary {
public:
    static constexpr const char* DEFAULT_FILE_NAME = "libSDL2_ttf-2.0.so.0";

    // The process's library (DEFAULT_FILE_NAME), loaded and started once; nullptr when that
    // failed (logged once). Never destroyed, so fonts closed during exit still find it.
    static const TtfApi* Shared();

    // Loads `fileName` (a dlopen name or path) and resolves every function; nullptr with `error`
    // saying why (no log line) when the file cannot be loaded or lacks a function. Does not call
    // TTF_Init. A library that loaded but lacked a function is closed again.
    static std::unique_ptr<TtfApi> Load(const std::string& fileName, std::string& error);
};

}  // namespace Engine
