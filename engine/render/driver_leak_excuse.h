#pragma once
// For tests that open SDL's off-screen video driver: it loads the system's EGL/GL (llvmpipe)
// libraries, which keep allocations LeakSanitizer reports after they are unloaded. An object of
// DriverLeakExcuse excuses allocations made while it lives (a no-op without the sanitizer);
// make it the first member of a fixture to cover set-up to tear-down.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

namespace Engine::Testing {
using DriverLeakExcuse = __lsan::ScopedDisabler;
}
#else
namespace Engine::Testing {
struct DriverLeakExcuse {};
}
#endif
