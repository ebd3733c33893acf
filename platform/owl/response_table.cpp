/*
 * Resolves a dispatch number by walking from a class's table towards the root, so derived entries
 * win.
 */
#include "owl/owl.h"

namespace owl {

Handler ResponseTable::find(UINT id) const {
    for (const ResponseTable* table = this; table; table = table->base) {
        for (const ResponseEntry& entry : table->entries) {
            if (entry.id == id) return entry.handler;
        }
    }
    return nullptr;
}

}  // namespace owl
