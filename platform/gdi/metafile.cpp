// Metafile handles: recording into a metafile DC, and the finished
// metafiles as immutable byte vectors, shared by their copies.
#include "gdi/metafile.h"

#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "gdi/metafile_dc.h"
#include "gdi/metafile_format.h"
#include "kernel/file_io.h"
#include "kernel/handle_table.h"
#include "win16/kernel.h"

namespace gdi {
namespace {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

kernel::HandleTable<Bytes>& metafiles() {
    static kernel::HandleTable<Bytes> table;
    return table;
}

HMETAFILE storeMetafile(std::vector<uint8_t> bytes) {
    return metafiles().add(
        std::make_unique<Bytes>(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))));
}

const Bytes* findMetafile(HMETAFILE mf) { return metafiles().find(mf); }

}  // namespace

const std::vector<uint8_t>* metafileBytes(HMETAFILE mf) {
    const Bytes* bytes = findMetafile(mf);
    return bytes ? bytes->get() : nullptr;
}

std::shared_ptr<const std::vector<uint8_t>> sharedMetafileBytes(HMETAFILE mf) {
    const Bytes* bytes = findMetafile(mf);
    return bytes ? *bytes : nullptr;
}

HMETAFILE metafileFromBytes(const uint8_t* data, size_t size) {
    const auto metafile = wmf::findMetafile(data, size);
    if (!metafile) return 0;
    std::vector<uint8_t> bytes(metafile->begin(), metafile->end());
    // The copy's header tells its true size, whatever the writer put there.
    wmf::putDword(bytes.data() + wmf::kSizeAt, static_cast<uint32_t>(bytes.size() / 2));
    return storeMetafile(std::move(bytes));
}

}  // namespace gdi

HDC CreateMetaFile(LPCSTR file) {
    return gdi::registerDC(std::make_unique<gdi::MetafileDC>(file ? file : ""));
}

// A metafile created with a file name is written there when it is closed.
HMETAFILE CloseMetaFile(HDC dc) {
    if (dynamic_cast<gdi::MetafileDC*>(gdi::lookupDC(dc)) == nullptr) return 0;
    const auto owned = gdi::unregisterDC(dc);
    auto& recorder = static_cast<gdi::MetafileDC&>(*owned);
    std::vector<uint8_t> bytes = recorder.finish();
    if (!recorder.diskPath().empty() &&
        !kernel::writeFileAtomically(recorder.diskPath(), bytes.data(), bytes.size())) {
        return 0;
    }
    return gdi::metafiles().add(
        std::make_unique<gdi::Bytes>(gdi::recordedBytes(std::move(bytes), recorder.layers())));
}

// Copies share the bytes, which never change once recorded.
HMETAFILE CopyMetaFile(HMETAFILE mf, LPCSTR file) {
    const gdi::Bytes* bytes = gdi::findMetafile(mf);
    if (bytes == nullptr) return 0;
    const gdi::Bytes shared = *bytes;
    if (file != nullptr && !kernel::writeFileAtomically(file, shared->data(), shared->size()))
        return 0;
    return gdi::metafiles().add(std::make_unique<gdi::Bytes>(shared));
}

// The file's bytes are read at once, so the file may be replaced while its
// picture is in use.
HMETAFILE GetMetaFile(LPCSTR file) {
    if (file == nullptr) return 0;
    // Only a regular file: reading a FIFO in its place would wait for ever.
    struct stat st {};
    if (stat(file, &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const auto bytes = kernel::readWholeFile(file);
    if (!bytes) return 0;
    return gdi::metafileFromBytes(bytes->data(), bytes->size());
}

BOOL DeleteMetaFile(HMETAFILE mf) { return gdi::metafiles().take(mf) ? TRUE : FALSE; }

HGLOBAL GetMetaFileBits(HMETAFILE mf) {
    const std::vector<uint8_t>* bytes = gdi::metafileBytes(mf);
    if (bytes == nullptr) return 0;
    const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes->size()));
    void* p = GlobalLock(mem);
    if (p == nullptr) {
        GlobalFree(mem);
        return 0;
    }
    std::memcpy(p, bytes->data(), bytes->size());
    GlobalUnlock(mem);
    DeleteMetaFile(mf);
    return mem;
}

// On success the block becomes the metafile and is freed; on failure it
// stays the caller's.
HMETAFILE SetMetaFileBits(HGLOBAL bits) {
    const auto* p = static_cast<const uint8_t*>(GlobalLock(bits));
    if (p == nullptr) return 0;
    const HMETAFILE mf = gdi::metafileFromBytes(p, GlobalSize(bits));
    GlobalUnlock(bits);
    if (mf != 0) GlobalFree(bits);
    return mf;
}
