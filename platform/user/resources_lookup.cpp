/*
 * Finds a program's menus, accelerators, icons, dialogs and dialog help by name, each lookup
 * scanning one list of the single installed table.
 */
#include "user/resources_lookup.h"

#include <strings.h>

namespace user {

std::string resourceName(LPCSTR name) {
    if (!name) return {};
    if (IS_INTRESOURCE(name)) {
        std::string numbered = "#";
        numbered += std::to_string(reinterpret_cast<uintptr_t>(name));
        return numbered;
    }
    return name;
}

namespace {

const ResourceTable kNoResources{};
const ResourceTable* installed = &kNoResources;

// Case is ignored and the first of several equal names wins. A null or empty name finds nothing.
template <class T>
const T* findNamed(std::span<const T> list, LPCSTR name) {
    const std::string wanted = resourceName(name);
    if (wanted.empty()) return nullptr;
    for (const T& r : list)
        if (r.name && strcasecmp(r.name, wanted.c_str()) == 0) return &r;
    return nullptr;
}
}  // namespace

// Only the address is kept, so the table must outlive every lookup and every pointer a lookup
// returned into its lists.
void installResources(const ResourceTable& table) { installed = &table; }

const MenuResource* findMenuResource(LPCSTR name) { return findNamed(installed->menus, name); }
const AccelResource* findAccelResource(LPCSTR name) {
    return findNamed(installed->accelerators, name);
}
const IconResource* findIconResource(LPCSTR name) { return findNamed(installed->icons, name); }
const DialogHelpResource* findDialogHelp(LPCSTR dialogName) {
    return findNamed(installed->dialogHelp, dialogName);
}
const DialogResource* findDialogResource(LPCSTR name) {
    return findNamed(installed->dialogs, name);
}

}  // namespace user
