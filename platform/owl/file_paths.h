// The names the file dialog works with: where it starts from the name it is
// given, and what a typed name means. The dialog keeps its own directory and
// never changes the process's, which the program reads its data files from.
#pragma once
#include <string>

namespace owl {

// A name with '*', '?' or '[' in its last component is a pattern.
bool isPattern(const std::string& name);
// A pattern that names nothing on disk: "map[1].gmp" is the name of a file
// (or directory, or symbolic link) where there is one, and a pattern only
// where there is none.
bool actsAsPattern(const std::string& path);

// `typed` made absolute against `dir` ("~" and "~/..." against $HOME) and
// lexically normal ("a/./b/../c" is "a/c"), without a trailing '/'.
// `typed` ending in '/' names a directory.
std::string resolvePath(const std::string& dir, const std::string& typed);

// The directory part of an absolute path, and its last component.
std::string directoryOf(const std::string& path);
std::string lastComponent(const std::string& path);

// Where the dialog starts for the name it is given ("*.gmp", a bare name or
// a whole path): its directory (`fallback` for a name without one), the
// pattern its file list shows, and the text of its name field. The name
// of an existing file is a name even with wildcards in it.
struct DialogStart {
    std::string dir;
    std::string pattern;
    std::string name;
};
DialogStart startFor(const std::string& given, const std::string& fallback);

}  // namespace owl
