// Global memory blocks behind 16-bit handles. Blocks are always
// zero-filled, which honours GMEM_ZEROINIT and leaves nothing stale.
#include <memory>
#include <new>
#include <vector>

#include "kernel/handle_table.h"
#include "win16/kernel.h"

namespace {

struct Block {
    std::vector<uint8_t> bytes;
    int locks = 0;
};

kernel::HandleTable<Block>& blocks() {
    static kernel::HandleTable<Block> table;
    return table;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, DWORD size) {
    auto block = std::make_unique<Block>();
    try {
        block->bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return blocks().add(std::move(block));
}

// A locked block may move only when the caller allows it with GMEM_MOVEABLE.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD size, UINT flags) {
    Block* block = blocks().find(mem);
    if (block == nullptr) return 0;
    const bool wouldMove = size > block->bytes.capacity();
    if (block->locks > 0 && wouldMove && !(flags & GMEM_MOVEABLE)) return 0;
    try {
        block->bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return mem;
}

void* GlobalLock(HGLOBAL mem) {
    Block* block = blocks().find(mem);
    if (block == nullptr || block->bytes.empty()) return nullptr;
    ++block->locks;
    return block->bytes.data();
}

// Nonzero while the block stays locked.
BOOL GlobalUnlock(HGLOBAL mem) {
    Block* block = blocks().find(mem);
    if (block == nullptr) return FALSE;
    if (block->locks > 0) --block->locks;
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL mem) { return blocks().take(mem) ? 0 : mem; }

DWORD GlobalSize(HGLOBAL mem) {
    const Block* block = blocks().find(mem);
    return block == nullptr ? 0 : static_cast<DWORD>(block->bytes.size());
}
