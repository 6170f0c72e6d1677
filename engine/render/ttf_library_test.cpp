/*
 * Checks run-time loading against the real libraries of the machine: SDL2_ttf is absent before
 * main, Load either fills the table or says why not, and threads racing into Shared get one table.
 * The first check reads a flag set during static initialisation, because by the time a test body
 * runs another test may have loaded the library.
 */
#include "engine/render/ttf_library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/ttf_api.h"

namespace Engine {
namespace {

// Whether SDL2_ttf was in the process before main (this runs during static initialisation):
// it is when anything the program links links it.
const bool s_ttfLoadedAtStart = [] {
    // RTLD_NOLOAD yields a handle only for a library that is already in the process, so the probe
    // loads nothing itself. Such a handle still counts as a reference, which dlclose gives back.
    void* handle = dlopen(TtfLibrary::DEFAULT_FILE_NAME, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}();

TEST(TtfLibrary, IsNotLoadedBeforeMain) {
    EXPECT_FALSE(s_ttfLoadedAtStart) << "something links " << TtfLibrary::DEFAULT_FILE_NAME
                                     << " again; it is meant to be loaded by TtfLibrary on the font thread";
}

TEST(TtfLibrary, LoadResolvesEveryFunctionOrSaysWhyNot) {
    struct Case {
        const char* file;
        bool ok;
        std::vector<std::string> inError;
    };
    const Case cases[] = {
        {TtfLibrary::DEFAULT_FILE_NAME, true, {}},
        {"libcc-no-such-library.so.0", false, {"cannot load libcc-no-such-library.so.0"}},
        // A real library without the functions: every missing one is named.
        {"libSDL2-2.0.so.0", false, {"libSDL2-2.0.so.0 lacks TTF_Init", "TTF_OpenFontIndexRW", "TTF_GlyphIsProvided32"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::unique_ptr<TtfApi> api = TtfLibrary::Load(c.file, error);
        EXPECT_EQ(api != nullptr, c.ok) << c.file << ": " << error;
        for (const std::string& part : c.inError) EXPECT_NE(error.find(part), std::string::npos) << c.file << ": " << error;
        // The failure cases end here; the checks below need a table to read.
        if (!api) continue;
        EXPECT_TRUE(error.empty()) << error;
        // The cast to one pointer type lets functions of different types share an array. A field
        // added to TtfApi must be added here too, or it goes unchecked.
        const void* fields[] = {
            reinterpret_cast<const void*>(api->init),           reinterpret_cast<const void*>(api->openFontIndex),
            reinterpret_cast<const void*>(api->openFontIndexRW), reinterpret_cast<const void*>(api->closeFont),
            reinterpret_cast<const void*>(api->setFontSize),    reinterpret_cast<const void*>(api->setFontOutline),
            reinterpret_cast<const void*>(api->fontHeight),     reinterpret_cast<const void*>(api->fontLineSkip),
            reinterpret_cast<const void*>(api->sizeUTF8),       reinterpret_cast<const void*>(api->renderUTF8Blended),
            reinterpret_cast<const void*>(api->glyphIsProvided32),
        };
        for (const void* f : fields) EXPECT_NE(f, nullptr) << c.file;
    }
}

TEST(TtfLibrary, SharedIsLoadedOnceForEveryThread) {
    // Sized before the threads start, since each holds a reference to its own slot and a
    // reallocation would break it.
    std::vector<const TtfApi*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = TtfLibrary::Shared(); });
    for (auto& t : threads) t.join();
    // ASSERT stops the test on null, because the last line calls through the table.
    ASSERT_NE(TtfLibrary::Shared(), nullptr);
    for (const TtfApi* api : seen) EXPECT_EQ(api, TtfLibrary::Shared());
    EXPECT_EQ(TtfLibrary::Shared()->init(), 0);   // started: a second start is harmless
}

}  // namespace
}  // namespace Engine
