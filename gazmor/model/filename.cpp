/*
 * Edits file names inside the caller's buffer. Both functions first find the text after the last
 * '/', so a dot in a directory name is not taken for an extension: "maps.old/a.tar.gz" with "gmf"
 * becomes "maps.old/a.gmf".
 */
#include "model/filename.h"

#include <cstring>

namespace {

char* lastComponent(char* path) {
    char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

char* repfilext(char* path, const char* ext) {
    char* name = lastComponent(path);
    char* start = name;
    while (*start == '.') ++start;
    char* dot = std::strchr(start, '.');
    char* end = dot ? dot : start + std::strlen(start);
    *end++ = '.';
    for (int i = 0; i < 3 && ext[i]; ++i) *end++ = ext[i];
    *end = '\0';
    return path;
}

char* delfilpth(char* path) {
    char* name = lastComponent(path);
    if (name != path) std::memmove(path, name, std::strlen(name) + 1);
    return path;
}
