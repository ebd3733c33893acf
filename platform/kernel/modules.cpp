// LoadLibrary and friends over the registry of built-in modules. A file
// name finds a module only when it lies in the system directory and ends
// in ".DRV" or ".DLL" (any case); the name itself never reaches the file
// system or a loader.
#include "kernel/modules.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "kernel/handle_table.h"

namespace kernel {

namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Each load gets a handle of its own, given back by FreeLibrary.
struct LoadedModule {
    std::string name;  // lower case
};

struct Registry {
    std::map<std::string, ModuleExports> modules;  // by lower-case name
    // Module handles below 32 are error codes.
    HandleTable<LoadedModule> loaded{32};
};

Registry& registry() {
    static Registry r;
    return r;
}

// The module name a file name stands for, or "" when it names none.
std::string moduleName(std::string_view fileName) {
    std::string path(fileName);
    std::ranges::replace(path, '\\', '/');
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return "";
    std::string dir = path.substr(0, slash);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir != systemDirectory()) return "";
    std::string base = lowered(path.substr(slash + 1));
    for (std::string_view ext : {".drv", ".dll"}) {
        if (base.size() > ext.size() && base.ends_with(ext))
            return base.substr(0, base.size() - ext.size());
    }
    return "";
}

}  // namespace

void registerModule(const std::string& name, ModuleExports exports) {
    registry().modules[lowered(name)] = std::move(exports);
}

std::string systemDirectory() {
    char dir[1024];
    const UINT n = GetWindowsDirectory(dir, sizeof dir);
    if (n == 0 || n >= sizeof dir) return "";
    return std::string(dir) + "/system";
}

}  // namespace kernel

using namespace kernel;

UINT GetSystemDirectory(LPSTR buffer, UINT size) {
    const std::string dir = systemDirectory();
    // Too small a buffer gets nothing and learns the size it needs.
    if (buffer == nullptr || size <= dir.size()) return static_cast<UINT>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<UINT>(dir.size());
}

HINSTANCE LoadLibrary(LPCSTR fileName) {
    constexpr HINSTANCE kFileNotFound = 2;
    if (fileName == nullptr) return kFileNotFound;
    const std::string name = moduleName(fileName);
    if (name.empty() || !registry().modules.contains(name)) return kFileNotFound;
    auto module = std::make_unique<LoadedModule>();
    module->name = name;
    const HINSTANCE handle = registry().loaded.add(std::move(module));
    return handle ? handle : static_cast<HINSTANCE>(8);  // 8: out of memory
}

void FreeLibrary(HINSTANCE module) { registry().loaded.take(module); }

FARPROC GetProcAddress(HINSTANCE module, LPCSTR name) {
    const LoadedModule* m = registry().loaded.find(module);
    if (m == nullptr || name == nullptr) return nullptr;
    const auto it = registry().modules.find(m->name);
    if (it == registry().modules.end()) return nullptr;
    const auto entry = it->second.find(name);
    return entry == it->second.end() ? nullptr : entry->second;
}

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }

void FreeProcInstance(FARPROC) {}
