// Basic types, structures and constants of the Win16-style API.
//
// Handles are 16-bit values, as the picture record and the clipboard record
// store them in 16 bits. Coordinates in the API are int; the layer keeps
// their low 16 bits where the classic API did.
#pragma once
#include <cstddef>
#include <cstdint>

using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using BOOL = int;
using UINT = unsigned int;
using LONG = int32_t;
using WPARAM = WORD;
using LPARAM = LONG;
using LRESULT = LONG;
using ATOM = WORD;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

using HANDLE = WORD;
using HGLOBAL = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HFILE = int;
using HWND = HANDLE;
using HMENU = HANDLE;
using HACCEL = HANDLE;
using HCURSOR = HANDLE;
using HICON = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HBITMAP = HANDLE;
using HRGN = HANDLE;
using HMETAFILE = HANDLE;

constexpr WORD LOWORD(DWORD v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return static_cast<WORD>(v >> 16); }
constexpr DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}

constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

struct POINT {
    int16_t x, y;
};
struct RECT {
    int16_t left, top, right, bottom;
};
using LPRECT = RECT*;

// A metafile picture's placement: mapping mode and suggested size in 0.01 mm
// (positive: the size; 0: none; negative: the proportions only). The
// extents are 32-bit, since 16 bits overflow above 327.67 mm, which a map
// on a 96-dpi full-HD screen already exceeds; everything inside the program
// (the map, the undo slot, the clipboard, printing) keeps them at this width.
//
// Stored forms with 16-bit extents:
// - Another program's metafile carries its size in the placeable header
//   (a box in logical units and units per inch), which has no such limit.
// - The map picture file's 262-byte trailer holds mm, xExt, yExt and the
//   handle as four 16-bit words. A map whose extents fit 16 bits keeps that
//   trailer byte for byte. For a wider map the trailer's extents are the
//   true ones scaled down by one factor so that the larger is 32767 (same
//   aspect, so a reader of the 16-bit layout shows the whole map in
//   proportion), the handle word holds kWidePictureMarker, and a 16-byte
//   block sits between the metafile and the trailer: the 8 bytes of
//   kWidePictureTag, then the int32 x extent and int32 y extent
//   (little-endian, 0.01 mm). The metafile reader ignores bytes after the
//   metafile, and the trailer stays the last 262 bytes.
struct METAFILEPICT {
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};
constexpr WORD kWidePictureMarker = 0x5845;
constexpr char kWidePictureTag[8] = {'G', 'Z', 'M', 'W', 'I', 'D', 'E', '1'};

#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
// Resource names are either strings or small integers smuggled in a pointer.
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<uintptr_t>(p) >> 16) == 0; }
