// File names of map files: the extension forced, the directory stripped.
// Directories are separated by '/'; only the last component is a file name.
#pragma once

// Forces the extension of the last path component in place: cuts the
// component at its first '.' that is not a leading one (a hidden file's
// dot is part of its name), or at its end, and appends '.' and the first
// three characters of `ext`. The buffer needs room for five more bytes
// beyond the text. Returns `path`.
char* repfilext(char* path, const char* ext);

// Strips the directory in place: the text after the last '/' moves to the
// start of the buffer. A name without '/' is unchanged. Returns `path`.
char* delfilpth(char* path);
