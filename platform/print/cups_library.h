// The CUPS client library, loaded when a queue is first asked for: linked
// in, it and the dozens of libraries it needs load and initialise at
// every start of the program, which prints seldom.
#pragma once
#include <cups/cups.h>

#include <optional>
#include <string>

namespace print {

// clang-format off
#define GAZMOR_CUPS_FUNCTIONS(X)                                                        \
    X(cupsGetNamedDest) X(cupsFreeDests) X(cupsGetOption) X(cupsServer) X(ippPort)       \
    X(cupsEncryption) X(httpConnect2) X(httpClose) X(cupsCopyDestInfo)                   \
    X(cupsFreeDestInfo) X(cupsGetDestMediaCount) X(cupsGetDestMediaByIndex)              \
    X(cupsGetDestMediaByName) X(cupsGetDestMediaDefault) X(cupsLocalizeDestMedia)        \
    X(cupsAddOption) X(cupsFreeOptions) X(cupsCreateDestJob) X(cupsStartDestDocument)    \
    X(cupsWriteRequestData) X(cupsFinishDestDocument) X(cupsCancelDestJob)      \
    X(cupsLastErrorString) X(cupsFindDestDefault) X(ippGetString) X(cupsGetDests2)
// clang-format on

// The functions the CUPS driver calls, by the library's own names.
struct CupsLibrary {
#define GAZMOR_CUPS_POINTER(name) decltype(&::name) name = nullptr;
    GAZMOR_CUPS_FUNCTIONS(GAZMOR_CUPS_POINTER)
#undef GAZMOR_CUPS_POINTER
};

// The library under `soname` with every function found; nullopt and the
// reason in `error` when it cannot be loaded. It stays loaded.
std::optional<CupsLibrary> loadCupsLibrary(const char* soname, std::string& error);

// The system's CUPS library, loaded once; nullptr when it is missing, which
// is said once on standard error.
const CupsLibrary* cupsLibrary();

}  // namespace print
