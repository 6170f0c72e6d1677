#pragma once
// Shared libraries opened at run time, their functions resolved into a typed table: for the
// libraries the game loads on a worker thread rather than at process start (SDL2_ttf, libcurl).
//
//   void* handle = Platform::SharedLibrary::Open("libfoo.so.1", error);
//   std::string missing;
//   CC_RESOLVE_FUNCTION(handle, api, init, foo_init, missing);
//   if (!Platform::SharedLibrary::Complete(handle, "libfoo.so.1", missing, error)) ...
//
// Thread-safe (dlopen's own locking). A library is never closed once its table is in use.
#include <string>
#include <type_traits>

namespace Platform::SharedLibrary {

// Opens `fileName` (a dlopen name or path) binding every symbol now (RTLD_NOW, RTLD_LOCAL), so
// no lazy binding is left for the threads that call it. Null with `error` saying why.
void* Open(const std::string& fileName, std::string& error);
// The address of `name` in `handle`, or null.
void* Symbol(void* handle, const char* name);
// With `missing` empty: true. Otherwise closes `handle`, sets `error` to "<fileName> lacks
// <missing>" and answers false.
bool Complete(void* handle, const std::string& fileName, const std::string& missing, std::string& error);

// Sets `out` to the function `name`, or adds the name to the comma-separated `missing`.
template <class Fn>
void Resolve(void* handle, const char* name, Fn& out, std::string& missing) {
    if (void* symbol = Symbol(handle, name)) {
        out = reinterpret_cast<Fn>(symbol);
        return;
    }
    missing += missing.empty() ? name : std::string(", ") + name;
}

}  // namespace Platform::SharedLibrary

// Resolves `function` into `table->field`. The name looked up and the field's type both come
// from the function's own declaration, so a field can only hold the function it is named after.
#define CC_RESOLVE_FUNCTION(handle, table, field, function, missing)                                                \
    static_assert(std::is_same_v<decltype(std::remove_reference_t<decltype(*(table))>::field), decltype(&function)>); \
    ::Platform::SharedLibrary::Resolve(handle, #function, (table)->field, missing)
