// The libraries the programs do not link (platform/lazy_libraries.cmake):
// the first call into one loads it and finds all of its functions.
#if defined(GAZMOR_LAZY_LIBRARIES)
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

struct LazyFunction {
    const char* library;
    const char* name;
};

constexpr LazyFunction kFunctions[] = {
#include "lazy_functions.inc"
};

// What the loader says of a library it cannot load, and the status it
// ends a start with.
[[noreturn]] void cannotLoad(const char* what) {
    std::fprintf(stderr, "%s: error while loading shared libraries: %s\n",
                 program_invocation_short_name, what);
    std::fflush(stderr);
    std::_Exit(127);
}

}  // namespace

// Each function's address, first its stand-in's first call (the stand-ins).
extern "C" std::atomic<void*> gazmor_lazy_slots[std::size(kFunctions)];

// Loads the library of function `index` and points every slot of that
// library at its function; the address of function `index`.
extern "C" void* gazmor_lazy_resolve(unsigned index) {
    static std::mutex loading;
    const std::lock_guard lock(loading);
    const char* library = kFunctions[index].library;
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        cannotLoad(why ? why : library);
    }
    for (size_t i = 0; i < std::size(kFunctions); ++i) {
        if (std::strcmp(kFunctions[i].library, library) != 0) continue;
        void* function = dlsym(handle, kFunctions[i].name);
        if (!function) {
            const char* why = dlerror();
            cannotLoad(why ? why : kFunctions[i].name);
        }
        gazmor_lazy_slots[i].store(function, std::memory_order_release);
    }
    return gazmor_lazy_slots[index].load(std::memory_order_relaxed);
}
#endif
