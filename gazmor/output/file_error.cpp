/*
 * Builds message boxes about a file: sayunread picks the wording by the error code, and both
 * public functions end in say(), which strips the path.
 */
#include "output/file_error.h"

#include <cstring>
#include <string>

#include "model/filename.h"

namespace {

void say(HWND owner, LPCSTR path, const std::string& after) {
    std::string bare(path);
    delfilpth(bare.data());
    // delfilpth shortens the buffer in place, so c_str() takes the text up to the new terminator,
    // not the old length.
    const std::string text = "File \"" + std::string(bare.c_str()) + "\" " + after;
    MessageBox(owner, text.c_str(), "File Error", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

void sayfailed(HWND owner, LPCSTR path, const char* what, const char* reason) {
    say(owner, path, std::string("cannot be ") + what + ": " + reason + ".");
}

void sayunread(HWND owner, LPCSTR path, int error) {
    if (error != 0) {
        sayfailed(owner, path, "opened", std::strerror(error));
    } else {
        say(owner, path, "is invalid.");
    }
}
