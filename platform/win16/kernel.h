// KERNEL: profile files, file handles, global memory.
#pragma once
#include "win16/types.h"

// Profiles. A file name without a directory lives in the Windows directory
// ($XDG_CONFIG_HOME/gazmor, default ~/.config/gazmor); writes are atomic.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size,
                            LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
// The system profile, win.ini in the Windows directory.
UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

// Files.
// The longest path name the system takes, with its NUL.
constexpr int MAXPATH = 4096;
constexpr HFILE HFILE_ERROR = -1;
constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_CREATE = 0x1000;
constexpr int OF_EXIST = 0x4000;
constexpr int SEEK_SET_ = 0, SEEK_CUR_ = 1, SEEK_END_ = 2;  // _llseek origins

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[128];
};

HFILE _lopen(LPCSTR path, int mode);
HFILE _lcreat(LPCSTR path, int attribute);
LONG _llseek(HFILE file, LONG offset, int origin);
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
HFILE _lclose(HFILE file);
// With OF_EXIST: tests that the file can be opened and closes it again;
// returns HFILE_ERROR (-1) when it cannot.
HFILE OpenFile(LPCSTR path, OFSTRUCT* info, UINT style);

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GMEM_DDESHARE = 0x2000;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

HGLOBAL GlobalAlloc(UINT flags, DWORD size);
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD size, UINT flags);
void* GlobalLock(HGLOBAL mem);
BOOL GlobalUnlock(HGLOBAL mem);
HGLOBAL GlobalFree(HGLOBAL mem);  // 0 on success
DWORD GlobalSize(HGLOBAL mem);

// Modules. Every module is built into the program and registered under its
// file name in the system directory; nothing is ever loaded from disk.
using FARPROC = int (*)();
UINT GetSystemDirectory(LPSTR buffer, UINT size);
// A module handle of 32 or more, or an error code below 32 (2: not found).
HINSTANCE LoadLibrary(LPCSTR fileName);
void FreeLibrary(HINSTANCE module);
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);  // nullptr when missing
// Every function is callable as it is: the instance thunk is the function.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
