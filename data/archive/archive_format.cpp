/*
 * Packs named files into a compressed block that is appended to another image, and reads such a
 * block back. Reading starts at the fixed-size trailer, which gives the place, length, checksum
 * and number of the entries; its figures must fit the image before the entries are touched.
 * unpackEntries works on an image in memory and readArchive on a file, and both end in unpackBody,
 * which walks the entries with a bounds-checked Reader. Failures come back as an empty optional
 * with the reason in error, while packing throws.
 */
#include "data/archive/archive_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <stdexcept>

namespace gzmarchive {
namespace {

constexpr char kMagic[8] = {'G', 'Z', 'M', 'D', 'A', 'T', 'A', '1'};
constexpr size_t kMaxName = 255;
// Bounds the unpacked size that an entry may claim for its packed bytes.
constexpr uint64_t kMaxInflation = 1032;  // deflate never expands data further than this

// The inner crc32 call with Z_NULL gives zlib's starting value, so empty data has the checksum 0
// both when packed and when read.
uint32_t crcOf(const unsigned char* p, size_t n) {
    return uint32_t(crc32(crc32(0L, Z_NULL, 0), p, uInt(n)));
}

// Appends the low width bytes of v, lowest first, and drops the rest: put(out, 0x1234, 2) appends
// 0x34, then 0x12.
void put(Bytes& out, uint64_t v, int width) {
    for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

// Reads little-endian numbers and byte runs, refusing to pass the end.
class Reader {
public:
    Reader(const unsigned char* p, size_t n) : p_(p), n_(n) {}
    bool get(uint64_t& v, int width) {
        // pos_ never passes n_, so this subtraction cannot wrap, whereas adding a length from the
        // file to pos_ could.
        if (n_ - pos_ < size_t(width)) return false;
        v = 0;
        for (int i = 0; i < width; ++i) v |= uint64_t(p_[pos_ + size_t(i)]) << (8 * i);
        pos_ += size_t(width);
        return true;
    }
    // Returns a pointer into the caller's buffer, not a copy, so the buffer must outlive its use.
    // A length of 0 succeeds; nullptr means that too few bytes are left, and the position then
    // stays where it was.
    const unsigned char* take(size_t n) {
        if (n_ - pos_ < n) return nullptr;
        pos_ += n;
        return p_ + pos_ - n;
    }
    bool atEnd() const { return pos_ == n_; }

private:
    const unsigned char* p_;
    size_t n_, pos_ = 0;
};

std::optional<std::vector<Entry>> fail(std::string& error, const std::string& why) {
    error = why;
    return std::nullopt;
}

// Reads n bytes at offset; a file that ends sooner was cut while being read.
bool readAt(int fd, unsigned char* p, size_t n, size_t offset, std::string& error) {
    while (n > 0) {
        // pread may return fewer bytes than asked for, so the loop goes on from where it stopped.
        // It leaves the descriptor's own position alone, so reads can come in any order.
        const ssize_t got = ::pread(fd, p, n, off_t(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error = got < 0 ? std::strerror(errno) : "the file changed while it was read";
            return false;
        }
        p += got, n -= size_t(got), offset += size_t(got);
    }
    return true;
}

}  // namespace

// Applied both when packing and when unpacking. Without '/' a name cannot lead to another folder,
// and refusing a leading '.' rules out "." and ".." too. The empty test comes first because
// name[0] is read after it.
bool plainName(const std::string& name) {
    return !name.empty() && name.size() <= kMaxName && name[0] != '.' &&
           name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

Bytes packEntries(const std::vector<Entry>& entries, uint64_t offset) {
    Bytes body;
    for (const Entry& e : entries) {
        if (!plainName(e.name)) throw std::invalid_argument("not a plain file name: " + e.name);
        // compressBound gives the worst case, so the buffer is large enough for any input;
        // compress2 then sets packedSize to the length really used, and the buffer is cut to that.
        uLongf packedSize = compressBound(uLong(e.data.size()));
        Bytes packed(packedSize);
        if (compress2(packed.data(), &packedSize, e.data.data(), uLong(e.data.size()),
                      Z_BEST_COMPRESSION) != Z_OK)
            throw std::runtime_error("cannot compress " + e.name);
        packed.resize(packedSize);
        put(body, e.name.size(), 2);
        body.insert(body.end(), e.name.begin(), e.name.end());
        put(body, e.data.size(), 4);
        put(body, packed.size(), 4);
        put(body, crcOf(e.data.data(), e.data.size()), 4);
        body.insert(body.end(), packed.begin(), packed.end());
    }
    Bytes out = body;
    // The trailer is 8 + 8 + 8 + 4 + 4 = 32 bytes, which must stay equal to kTrailerSize, since
    // readers find the magic by counting back from the end.
    out.insert(out.end(), kMagic, kMagic + sizeof kMagic);
    put(out, offset, 8);
    put(out, body.size(), 8);
    put(out, crcOf(body.data(), body.size()), 4);
    put(out, entries.size(), 4);
    return out;
}

namespace {

// What the trailer says about the entries.
struct Trailer {
    uint64_t offset = 0, length = 0, crc = 0, count = 0;
};

// p must point at kTrailerSize bytes whose magic the caller has compared. The four numbers fill
// the 24 bytes after it exactly, so the results of get need no check.
Trailer trailerOf(const unsigned char* p) {
    Trailer t;
    Reader r(p + sizeof kMagic, kTrailerSize - sizeof kMagic);
    r.get(t.offset, 8), r.get(t.length, 8), r.get(t.crc, 4), r.get(t.count, 4);
    return t;
}

// Checks what the trailer says against the size of the whole image, before
// any of the entries is read.
bool checkTrailer(const Trailer& t, uint64_t imageSize, std::string& error) {
    const uint64_t bodyEnd = imageSize - kTrailerSize;
    // Entries and trailer must end the image exactly. In an image of 1000 bytes the entries end at
    // 968, so an offset of 900 needs a length of 68. Testing the offset first keeps the
    // subtraction from wrapping.
    if (t.offset > bodyEnd || t.length != bodyEnd - t.offset) {
        error = "data has the wrong length (archive truncated?)";
        return false;
    }
    if (t.length > kMaxBody) {
        error = "data is too large for a data archive";
        return false;
    }
    return true;
}

std::optional<std::vector<Entry>> unpackBody(const unsigned char* body, const Trailer& t,
                                             std::string& error) {
    if (crcOf(body, size_t(t.length)) != t.crc)
        return fail(error, "data is damaged (checksum mismatch)");
    std::vector<Entry> entries;
    std::set<std::string> names;
    uint64_t unpackedTotal = 0;
    Reader r(body, size_t(t.length));
    // The count is not used to reserve memory: one that is too large runs out of bytes and fails
    // at the next header.
    for (uint64_t i = 0; i < t.count; ++i) {
        uint64_t nameLength = 0, size = 0, packedSize = 0, fileCrc = 0;
        if (!r.get(nameLength, 2)) return fail(error, "data is damaged (entry header)");
        const unsigned char* name = r.take(size_t(nameLength));
        if (name == nullptr || !r.get(size, 4) || !r.get(packedSize, 4) || !r.get(fileCrc, 4))
            return fail(error, "data is damaged (entry header)");
        Entry e{std::string(reinterpret_cast<const char*>(name), size_t(nameLength)), {}};
        if (!plainName(e.name)) return fail(error, "refusing file name \"" + e.name + "\"");
        if (!names.insert(e.name).second)
            return fail(error, "file \"" + e.name + "\" stored twice");
        const unsigned char* packed = r.take(size_t(packedSize));
        if (packed == nullptr)
            return fail(error, "data is damaged (entry \"" + e.name + "\" cut short)");
        unpackedTotal += size;
        // Checked before the resize, so a false size cannot claim much memory: 10 packed bytes
        // allow at most 1032 * 10 + 64 = 10384. The total is tested at each entry, so it cannot
        // overflow.
        if (size > kMaxInflation * packedSize + 64 || unpackedTotal > kMaxUnpacked)
            return fail(error, "file \"" + e.name + "\" is damaged");
        e.data.resize(size_t(size));
        uLongf unpacked = uLongf(size);
        // uncompress fails if the data needs more room than size; the comparison catches data that
        // ends short of it.
        if (uncompress(e.data.data(), &unpacked, packed, uLong(packedSize)) != Z_OK ||
            unpacked != size || crcOf(e.data.data(), e.data.size()) != fileCrc)
            return fail(error, "file \"" + e.name + "\" is damaged");
        entries.push_back(std::move(e));
    }
    if (!r.atEnd()) return fail(error, "data is damaged (unexpected bytes after the last file)");
    return entries;
}

// The end of an ELF image by its headers, or 0 when HEAD is not the start of
// a little-endian 64-bit one.
uint64_t elfImageEnd(const unsigned char* head, size_t n) {
    const unsigned char elf[] = {0x7F, 'E', 'L', 'F', 2, 1};
    if (n < 64 || std::memcmp(head, elf, sizeof elf) != 0) return 0;
    uint64_t shoff = 0, shentsize = 0, shnum = 0;
    Reader r(head, n);
    // Skips to the section header table's offset at 0x28, then to its entry size and count at
    // 0x3A. The table is taken to be the last part of the image.
    r.take(0x28), r.get(shoff, 8), r.take(0x3A - 0x30), r.get(shentsize, 2), r.get(shnum, 2);
    return shoff + shentsize * shnum;
}

// Why a file without an archive trailer at its end is refused: one of our
// archives cut short, or something else given in an archive's place.
std::string notAnArchive(int fd, uint64_t size, std::string& error) {
    unsigned char head[64] = {};
    const size_t headSize = size_t(std::min<uint64_t>(size, sizeof head));
    if (!readAt(fd, head, headSize, 0, error)) return error;
    // A trailer cut at its end still shows its magic among the last bytes.
    unsigned char tail[kTrailerSize] = {};
    const size_t tailSize = size_t(std::min<uint64_t>(size, kTrailerSize));
    if (!readAt(fd, tail, tailSize, size_t(size - tailSize), error)) return error;
    // With 10 bytes cut off the end, the magic is found at index 10. When fewer than 8 bytes of
    // the trailer remain it cannot match, and the ELF size below has to tell.
    for (size_t at = 0; at + sizeof kMagic <= tailSize; ++at)
        if (std::memcmp(tail + at, kMagic, sizeof kMagic) == 0)
            return "no data found (archive truncated?)";
    const uint64_t elfEnd = elfImageEnd(head, headSize);
    // Bytes after the program's own end suggest entries that lost their trailer; a program with
    // none is refused as just a program.
    if (elfEnd != 0 && size > elfEnd) return "no data found (archive truncated?)";
    if (elfEnd != 0) return "it is a program, not a data archive";
    if (headSize >= 2 && head[0] == '#' && head[1] == '!') return "it is a script, not a data archive";
    if (size < kTrailerSize) return "no data found (file too short)";
    return "it is not a data archive";
}

}  // namespace

std::optional<std::vector<Entry>> unpackEntries(const Bytes& image, std::string& error) {
    if (image.size() < kTrailerSize) return fail(error, "no data found (file too short)");
    const unsigned char* trailer = image.data() + image.size() - kTrailerSize;
    if (std::memcmp(trailer, kMagic, sizeof kMagic) != 0)
        return fail(error, "no data found (archive truncated?)");
    const Trailer t = trailerOf(trailer);
    if (!checkTrailer(t, image.size(), error)) return std::nullopt;
    return unpackBody(image.data() + t.offset, t, error);
}

std::optional<std::vector<Entry>> readArchive(const std::string& path, std::string& error) {
    // O_NONBLOCK makes opening a FIFO return at once, so that the fstat below can refuse it.
    // Checking the open descriptor, not the path, ensures that the file checked is the one read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(error, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(error, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(error, "not a regular file");
    const auto size = uint64_t(st.st_size);
    unsigned char trailer[kTrailerSize];
    // The size test must come first, or size - kTrailerSize would wrap for a short file. A failed
    // read also ends in notAnArchive, which reads again and passes on the error if that fails too.
    if (size < kTrailerSize || !readAt(fd, trailer, kTrailerSize, size - kTrailerSize, error) ||
        std::memcmp(trailer, kMagic, sizeof kMagic) != 0)
        return fail(error, notAnArchive(fd, size, error));
    const Trailer t = trailerOf(trailer);
    if (!checkTrailer(t, size, error)) return std::nullopt;
    // checkTrailer has already held the length to kMaxBody, so this allocation is bounded.
    Bytes body(size_t(t.length));
    if (!readAt(fd, body.data(), body.size(), size_t(t.offset), error)) return std::nullopt;
    return unpackBody(body.data(), t, error);
}

}  // namespace gzmarchive
