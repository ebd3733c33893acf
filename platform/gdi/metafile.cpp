// Metafile handles: recording into a metafile DC, and the finished
// metafiles as immutable byte vectors, shared by their copies.
#include "gdi/metafile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>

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

// Up to `size` bytes from `offset`; fewer only at the file's end. -1 with
// errno on a read error.
ssize_t readAt(int fd, uint8_t* out, size_t size, uint64_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = pread(fd, out + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// The metafile of an open regular file, its header's size put right. The
// header is checked before anything else is read, and the records as they
// come in, so a damaged or foreign file costs no more memory than the sound
// part of it. nullopt with errno, 0 when the bytes are not a whole metafile.
std::optional<std::vector<uint8_t>> readMetafile(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::nullopt;
    const auto fileSize = static_cast<uint64_t>(st.st_size);
    if (fileSize > kMaxMetafileFileBytes) {
        errno = EFBIG;
        return std::nullopt;
    }
    uint8_t head[wmf::kPlaceableBytes + wmf::kHeaderBytes];
    const ssize_t headSize = readAt(fd, head, sizeof head, 0);
    if (headSize < 0) return std::nullopt;
    errno = 0;
    const auto extent = wmf::metafileExtent(head, static_cast<size_t>(headSize));
    if (!extent) return std::nullopt;
    // A size beyond the file (writers that count the placeable header in
    // it): the end record tells where the metafile ends.
    const uint64_t inFile = fileSize - extent->offset;
    const bool endByRecords = extent->bytes > inFile;
    const uint64_t size = std::min(extent->bytes, inFile);
    constexpr size_t kChunk = size_t{1} << 20;
    wmf::RecordWalk walk(size);
    std::vector<uint8_t> bytes;
    try {
        while (bytes.size() < size && !(endByRecords && walk.end())) {
            const size_t had = bytes.size();
            bytes.resize(had + static_cast<size_t>(std::min<uint64_t>(kChunk, size - had)));
            const ssize_t n = readAt(fd, bytes.data() + had, bytes.size() - had,
                                     extent->offset + had);
            if (n < 0) return std::nullopt;
            bytes.resize(had + static_cast<size_t>(n));
            if (n == 0) break;  // the file was cut meanwhile
            if (!walk.advance(bytes.data(), bytes.size())) {
                errno = 0;
                return std::nullopt;
            }
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        return std::nullopt;
    }
    errno = 0;
    if (!walk.end()) return std::nullopt;
    if (endByRecords) bytes.resize(*walk.end());
    wmf::putDword(bytes.data() + wmf::kSizeAt, static_cast<uint32_t>(bytes.size() / 2));
    return bytes;
}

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

bool reserveMetafile(HDC dc, size_t bytes) {
    auto* recorder = dynamic_cast<MetafileDC*>(lookupDC(dc));
    if (!recorder) return false;
    recorder->reserve(bytes);
    return true;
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
// picture is in use. 0 with errno telling why the file could not be read,
// or 0 with errno 0 when it is read and holds no whole metafile.
HMETAFILE GetMetaFile(LPCSTR file) {
    if (file == nullptr) {
        errno = EINVAL;
        return 0;
    }
    // Only a regular file: reading a FIFO in its place would wait for ever.
    const kernel::RegularFile opened = kernel::openRegularFile(file);
    if (opened.fd < 0) {
        errno = opened.errorNumber;
        return 0;
    }
    auto bytes = gdi::readMetafile(opened.fd);
    const int error = errno;
    close(opened.fd);
    if (!bytes) {
        errno = error;
        return 0;
    }
    return gdi::storeMetafile(std::move(*bytes));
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
