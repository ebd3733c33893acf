/*
 * Fills a table of CUPS function pointers from a shared library opened at run time. The loader
 * either resolves every listed name or closes the library again and fails. The accessor runs the
 * loader once, and a failure is kept just like a success, so there is no second attempt.
 */
#include "print/cups_library.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <type_traits>

namespace print {

std::optional<CupsLibrary> loadCupsLibrary(const char* soname, std::string& error) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : std::string(soname) + ": cannot be loaded";
        return std::nullopt;
    }
    CupsLibrary lib;
    bool complete = true;
    auto find = [&](auto& pointer, const char* name) {
        pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(handle, name));
        // The first missing name is the one reported; the later lookups still run but leave
        // `error` alone.
        if (!pointer && complete) {
            error = std::string(soname) + ": has no " + name;
            complete = false;
        }
    };
#define GAZMOR_CUPS_FIND(name) find(lib.name, #name);
    GAZMOR_CUPS_FUNCTIONS(GAZMOR_CUPS_FIND)
#undef GAZMOR_CUPS_FIND
    if (!complete) {
        dlclose(handle);
        return std::nullopt;
    }
    // The handle stays open, because the pointers are valid only while the library is mapped.
    return lib;
}

const CupsLibrary* cupsLibrary() {
    static const std::optional<CupsLibrary> lib = [] {
        std::string error;
        std::optional<CupsLibrary> loaded = loadCupsLibrary("libcups.so.2", error);
        if (!loaded)
            std::fprintf(stderr, "%s: printing through CUPS is not available: %s\n",
                         program_invocation_short_name, error.c_str());
        return loaded;
    }();
    return lib ? &*lib : nullptr;
}

}  // namespace print
