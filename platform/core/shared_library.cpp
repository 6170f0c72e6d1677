/*
 * Wraps dlopen, dlsym and dlclose so that a library is opened, its functions looked up and the
 * gathered misses judged, with failures told as text.
 */
#include "platform/core/shared_library.h"

#include <dlfcn.h>

namespace Platform::SharedLibrary {

void* Open(const std::string& fileName, std::string& error) {
    void* handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // Reading dlerror clears it, so one call is made and kept.
        const char* why = dlerror();
        error = "cannot load " + fileName + ": " + (why ? why : "unknown error");
    }
    return handle;
}

void* Symbol(void* handle, const char* name) { return handle ? dlsym(handle, name) : nullptr; }

bool Complete(void* handle, const std::string& fileName, const std::string& missing, std::string& error) {
    if (missing.empty()) return true;
    error = fileName + " lacks " + missing;
    if (handle) dlclose(handle);
    return false;
}

}  // namespace Platform::SharedLibrary
