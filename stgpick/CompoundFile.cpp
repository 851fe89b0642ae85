/*
 * Reads a sector-based compound file from a byte source, which is either an open regular file or a
 * caller-owned memory buffer. Open checks the 512-byte header, then builds the FAT from the header
 * slots and the DIFAT chain, then reads the directory entries through the FAT. Open must succeed
 * before Children, FindChild or ReadStream are used. ReadStream follows a chain through the FAT,
 * or through the mini FAT for small streams, and passes the bytes to a sink. Every failure is
 * recorded through Fail as a status code and a message, and the method returns false. UTF-8/UTF-16
 * conversion and case-insensitive name comparison are provided alongside.
 */
#include "CompoundFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "System.h"
#include "Utf8.h"

namespace {

// The largest value that names a real sector; end-of-chain and other markers lie above it.
constexpr uint32_t kMaxRegSect = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kMiniSectorSize = 64;
// Upper bound in bytes (1 MiB) on a single read in ReadRegular.
constexpr size_t kChunk = 1 << 20;
// Compared with the first 8 bytes of the header in Open.
constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Little-endian readers; Get32 and Get64 are built from Get16, so the result does not depend on
// host byte order. Example: the bytes 0x34 0x12 give 0x1234.
uint16_t Get16(const char* p)
{
    return uint16_t((unsigned char)p[0] | (unsigned char)p[1] << 8);
}

uint32_t Get32(const char* p)
{
    return uint32_t(Get16(p)) | uint32_t(Get16(p + 2)) << 16;
}

uint64_t Get64(const char* p)
{
    return uint64_t(Get32(p)) | uint64_t(Get32(p + 4)) << 32;
}

// Owns the descriptor and closes it on destruction; the size is taken once when the file is opened
// and is not refreshed.
class CFileSource : public CByteSource {
public:
    CFileSource(int fd, uint64_t size) : m_fd(fd), m_nSize(size) {}
    ~CFileSource() override { close(m_fd); }
    uint64_t Size() const override { return m_nSize; }
    bool ReadAt(uint64_t offset, void* data, size_t n) const override
    {
        char* out = static_cast<char*>(data);
        // Loops because one read may return fewer bytes than asked; a result of zero or less fails
        // the whole call even if part of the buffer was filled.
        while (n > 0) {
            const long long got = ::ReadAt(m_fd, out, n, offset);
            if (got <= 0)
                return false;
            out += got;
            offset += uint64_t(got);
            n -= size_t(got);
        }
        return true;
    }

private:
    int m_fd;
    uint64_t m_nSize;
};

// Holds only a view, so the caller's bytes must outlive the source.
class CMemorySource : public CByteSource {
public:
    explicit CMemorySource(std::string_view bytes) : m_bytes(bytes) {}
    uint64_t Size() const override { return m_bytes.size(); }
    bool ReadAt(uint64_t offset, void* data, size_t n) const override
    {
        // Written as a subtraction so that offset plus n cannot overflow; a read of zero bytes at
        // the very end succeeds.
        if (offset > m_bytes.size() || n > m_bytes.size() - offset)
            return false;
        std::memcpy(data, m_bytes.data() + offset, n);
        return true;
    }

private:
    std::string_view m_bytes;
};

} // namespace

std::unique_ptr<CByteSource> OpenFileSource(const std::string& path, int& nErrno)
{
    int fd = OpenForReading(PathFromUtf8(path));
    if (fd < 0) {
        nErrno = errno;
        return nullptr;
    }
    struct stat st;
    // Only regular files are accepted; a directory reports EISDIR and other kinds report EINVAL.
    // The descriptor is closed here because no source takes ownership of it.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        nErrno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return nullptr;
    }
    return std::make_unique<CFileSource>(fd, uint64_t(st.st_size));
}

std::unique_ptr<CByteSource> OpenMemorySource(std::string_view bytes)
{
    return std::make_unique<CMemorySource>(bytes);
}

// Returns false so that every failing path can be written as return Fail(...); the status and
// message stay until a later failure overwrites them.
bool CCompoundFile::Fail(int32_t nStatus, std::string strError)
{
    m_nStatus = nStatus;
    m_strError = std::move(strError);
    return false;
}

bool CCompoundFile::Open(std::unique_ptr<CByteSource> source)
{
    m_source = std::move(source);
    char header[512];
    if (m_source->Size() < sizeof header || !m_source->ReadAt(0, header, sizeof header)
        || std::memcmp(header, kSignature, sizeof kSignature) != 0)
        return Fail(stg::kNotCompoundFile, "not a compound file");
    m_nVersion = Get16(header + 26);
    const uint16_t nSectorShift = Get16(header + 30);
    // Accepts only version 3 or 4, the mark 0xFFFE at offset 28, sector shift 9 or 12 (512- or
    // 4096-byte sectors), mini shift 6 to match kMiniSectorSize, and a mini cutoff of 4096. The
    // version is not checked against the sector size.
    if ((m_nVersion != 3 && m_nVersion != 4) || Get16(header + 28) != 0xFFFE
        || (nSectorShift != 9 && nSectorShift != 12) || Get16(header + 32) != 6
        || Get32(header + 56) != 4096)
        return Fail(stg::kInvalidHeader, "unsupported compound file header");
    m_nSectorSize = 1u << nSectorShift;
    m_nMiniCutoff = Get32(header + 56);
    const uint64_t nSize = m_source->Size();
    // The header fills the first sector-size bytes, so sector n starts at (n+1)*size, and the
    // remainder is rounded up so a cut-short last sector still counts. Example: a 1636-byte file
    // with 512-byte sectors gives (1124+511)/512 = 3.
    m_nFileSectors = nSize <= m_nSectorSize ? 0 : (nSize - m_nSectorSize + m_nSectorSize - 1) / m_nSectorSize;
    m_nFirstDirSector = Get32(header + 48);
    m_nFirstMiniFatSector = Get32(header + 60);
    // The directory chain is followed through the FAT, so the FAT must be loaded first.
    return LoadFat() && LoadDirectory();
}

// A sector of the file; a last sector cut short by the end of the file
// reads as zeros past that end.
bool CCompoundFile::ReadSector(uint32_t sector, std::vector<char>& buffer)
{
    buffer.assign(m_nSectorSize, 0);
    if (sector >= m_nFileSectors)
        return Fail(stg::kCorrupt, "sector " + std::to_string(sector) + " lies beyond the end of the file");
    // Because sector < m_nFileSectors, offset is below Size() and the subtraction cannot wrap.
    // Example: sector 2 of the 1636-byte file reads 100 bytes at 1536.
    const uint64_t offset = (uint64_t(sector) + 1) * m_nSectorSize;
    const uint64_t n = std::min<uint64_t>(m_nSectorSize, m_source->Size() - offset);
    if (!m_source->ReadAt(offset, buffer.data(), size_t(n)))
        return Fail(stg::kReadFault, "cannot read sector " + std::to_string(sector));
    return true;
}

// The FAT sectors are listed by the header's 109 slots and then by the
// chain of DIFAT sectors, each ending with the number of the next.
bool CCompoundFile::LoadFat()
{
    char header[512];
    // Open already read and checked these bytes, so the result is not tested again.
    m_source->ReadAt(0, header, sizeof header);
    const uint32_t nFatSectors = Get32(header + 44);
    // Bounds the count before fatSectors grows by it.
    if (nFatSectors > m_nFileSectors)
        return Fail(stg::kCorrupt, "the FAT is larger than the file");
    std::vector<uint32_t> fatSectors;
    for (uint32_t i = 0; i < 109 && fatSectors.size() < nFatSectors; ++i)
        fatSectors.push_back(Get32(header + 76 + 4 * i));
    // The last word of each DIFAT sector is the link, which leaves 127 entries in a 512-byte
    // sector or 1023 in a 4096-byte one.
    const uint32_t nPerDifat = m_nSectorSize / 4 - 1;
    uint32_t difat = Get32(header + 68);
    std::vector<char> buffer;
    for (uint64_t nSteps = 0; fatSectors.size() < nFatSectors; ++nSteps) {
        // nSteps caps the walk at the sector count, so a looping DIFAT chain ends. The FAT sector
        // numbers gathered here are range-checked only when ReadSector reads them.
        if (difat > kMaxRegSect || nSteps >= m_nFileSectors)
            return Fail(stg::kCorrupt, "the DIFAT chain is broken");
        if (!ReadSector(difat, buffer))
            return false;
        for (uint32_t i = 0; i < nPerDifat && fatSectors.size() < nFatSectors; ++i)
            fatSectors.push_back(Get32(buffer.data() + 4 * i));
        difat = Get32(buffer.data() + 4 * nPerDifat);
    }
    return ReadTable(fatSectors, m_fat);
}

// The 32-bit entries of a table stored in the given sectors, in order.
bool CCompoundFile::ReadTable(const std::vector<uint32_t>& sectors, std::vector<uint32_t>& table)
{
    std::vector<char> buffer;
    table.clear();
    // Each sector adds m_nSectorSize / 4 entries, for example 128 for 512 bytes; on failure table
    // keeps the entries read so far.
    table.reserve(sectors.size() * (m_nSectorSize / 4));
    for (uint32_t sector : sectors) {
        if (!ReadSector(sector, buffer))
            return false;
        for (uint32_t i = 0; i < m_nSectorSize / 4; ++i)
            table.push_back(Get32(buffer.data() + 4 * i));
    }
    return true;
}

// Follows a chain through fat; nNeeded sectors, or up to its end when
// nNeeded is UINT64_MAX. A chain that leaves the table, loops or ends early
// is damage.
bool CCompoundFile::Chain(uint32_t start, uint64_t nNeeded, const std::vector<uint32_t>& fat,
    uint64_t nSectors, std::vector<uint32_t>& chain, const char* what)
{
    chain.clear();
    // A sector number must index both the table and the file, so the smaller bound applies; marker
    // values such as a free sector fall outside it.
    const uint64_t nLimit = std::min<uint64_t>(fat.size(), nSectors);
    std::vector<bool> seen(size_t(nLimit), false);
    uint32_t sector = start;
    // With an explicit count, sectors after the first nNeeded are ignored, and a count of 0 yields
    // an empty chain.
    while (chain.size() < nNeeded) {
        if (sector == kEndOfChain && nNeeded == UINT64_MAX)
            return true;
        if (sector == kEndOfChain)
            return Fail(stg::kCorrupt, std::string("the ") + what + " is shorter than its size");
        if (sector >= nLimit)
            return Fail(stg::kCorrupt, std::string("the ") + what + " points outside the file");
        if (seen[sector])
            return Fail(stg::kCorrupt, std::string("the ") + what + " loops");
        seen[sector] = true;
        chain.push_back(sector);
        sector = fat[sector];
    }
    return true;
}

bool CCompoundFile::LoadDirectory()
{
    std::vector<uint32_t> chain;
    // No size is kept for the directory, so its chain is read to its end.
    if (!Chain(m_nFirstDirSector, UINT64_MAX, m_fat, m_nFileSectors, chain, "directory chain"))
        return false;
    std::vector<char> buffer;
    m_entries.clear();
    for (uint32_t sector : chain) {
        if (!ReadSector(sector, buffer))
            return false;
        // Entries are 128 bytes, four to a 512-byte sector, and are numbered in chain order; left,
        // right and child refer to entries by that number.
        for (uint32_t off = 0; off + 128 <= m_nSectorSize; off += 128) {
            const char* p = buffer.data() + off;
            CDirEntry entry;
            // The stored length counts the terminating zero.
            const int nChars = std::min<int>(Get16(p + 64), 64) / 2 - 1;
            // Example: a stored length of 10 bytes gives 10/2-1 = 4 units; 0 gives -1, so the name
            // stays empty; anything over 64 is capped and gives 31 units.
            for (int i = 0; i < nChars; ++i)
                entry.name.push_back(char16_t(Get16(p + 2 * i)));
            entry.type = uint8_t(p[66]);
            entry.left = Get32(p + 68);
            entry.right = Get32(p + 72);
            entry.child = Get32(p + 76);
            entry.start = Get32(p + 116);
            entry.size = Get64(p + 120);
            m_entries.push_back(std::move(entry));
        }
    }
    // Only entry 0 is checked here; the other entries' fields are checked where they are used.
    if (m_entries.empty() || m_entries[0].type != kRoot)
        return Fail(stg::kCorrupt, "the directory has no root entry");
    return true;
}

// In-order walk of the storage's red-black tree of children; each entry may
// be met once, so a tree that loops or shares entries is damage.
bool CCompoundFile::Children(uint32_t storage, std::vector<uint32_t>& children)
{
    children.clear();
    // storage must be a valid entry index, since it is used unchecked.
    std::vector<bool> seen(m_entries.size(), false);
    std::vector<uint32_t> stack;
    uint32_t node = m_entries[storage].child;
    while (node != kNoEntry || !stack.empty()) {
        while (node != kNoEntry) {
            // The range test comes first so that seen and m_entries are never indexed out of
            // range; a node pointing back to its own storage also counts as damage.
            if (node >= m_entries.size() || node == storage || seen[node])
                return Fail(stg::kCorrupt, "the directory tree is damaged");
            seen[node] = true;
            stack.push_back(node);
            node = m_entries[node].left;
        }
        node = stack.back();
        stack.pop_back();
        children.push_back(node);
        node = m_entries[node].right;
    }
    return true;
}

uint32_t CCompoundFile::FindChild(uint32_t storage, std::u16string_view name, EType type)
{
    std::vector<uint32_t> children;
    // An empty name matches nothing, without walking the tree. A damaged tree also yields
    // kNoEntry, with the status set by Fail. The search scans the in-order list for the first
    // entry of the given type whose name is equal ignoring case.
    if (name.empty() || !Children(storage, children))
        return kNoEntry;
    for (uint32_t child : children)
        if (m_entries[child].type == type && SameName(m_entries[child].name, name))
            return child;
    return kNoEntry;
}

uint64_t CCompoundFile::StreamSize(uint32_t entry) const
{
    const uint64_t size = m_entries[entry].size;
    // For version 3, only the low 32 bits of the size field are used. Example: 0x100000010 reads
    // as 0x10.
    return m_nVersion == 3 ? size & 0xFFFFFFFF : size;
}

bool CCompoundFile::LoadMiniStream()
{
    // The result is cached after the first success; a failed load leaves the flag false, so the
    // next call starts over.
    if (m_bMiniLoaded)
        return true;
    const uint64_t nMiniSize = StreamSize(Root());
    // Bounding the size by the file keeps the sector count asked of Chain within the file.
    if (nMiniSize > m_source->Size())
        return Fail(stg::kCorrupt, "the mini stream is larger than the file");
    const uint64_t nSectors = (nMiniSize + m_nSectorSize - 1) / m_nSectorSize;
    // The mini stream itself is kept in regular sectors, starting at the root entry's start sector
    // and sized by the root entry.
    if (!Chain(m_entries[Root()].start, nSectors, m_fat, m_nFileSectors, m_miniStreamSectors, "mini stream chain"))
        return false;
    std::vector<uint32_t> chain;
    // The mini FAT starts at the sector taken from header offset 60 and is read to the end of its
    // chain.
    if (!Chain(m_nFirstMiniFatSector, UINT64_MAX, m_fat, m_nFileSectors, chain, "mini FAT chain"))
        return false;
    if (!ReadTable(chain, m_miniFat))
        return false;
    m_bMiniLoaded = true;
    return true;
}

bool CCompoundFile::ReadStream(uint32_t entry, const std::function<bool(const char*, size_t)>& sink)
{
    const uint64_t size = StreamSize(entry);
    // For an empty stream the sink is never called.
    if (size == 0)
        return true;
    // Rejecting sizes beyond the file keeps the sector counts below bounded.
    if (size > m_source->Size())
        return Fail(stg::kCorrupt, "the stream is larger than the file");
    std::vector<uint32_t> chain;
    // Streams under the cutoff of 4096 bytes live in the mini stream, in 64-byte units.
    if (size < m_nMiniCutoff) {
        if (!LoadMiniStream())
            return false;
        // Rounding down makes a mini sector that lies only partly inside the mini stream count as
        // outside it. This also keeps every mini sector in the chain inside m_miniStreamSectors in
        // ReadMini. Example: a 100-byte stream needs 2 mini sectors, while 5000 bytes takes the
        // regular path and needs 10 sectors of 512 bytes.
        const uint64_t nMiniSectors = StreamSize(Root()) / kMiniSectorSize;
        return Chain(m_entries[entry].start, (size + kMiniSectorSize - 1) / kMiniSectorSize, m_miniFat,
                   nMiniSectors, chain, "mini stream chain")
            && ReadMini(size, chain, sink);
    }
    return Chain(m_entries[entry].start, (size + m_nSectorSize - 1) / m_nSectorSize, m_fat, m_nFileSectors,
               chain, "stream chain")
        && ReadRegular(size, chain, sink);
}

// Reads runs of consecutive sectors with one call each, in chunks.
bool CCompoundFile::ReadRegular(uint64_t size, const std::vector<uint32_t>& chain,
    const std::function<bool(const char*, size_t)>& sink)
{
    std::vector<char> buffer;
    size_t i = 0;
    uint64_t left = size;
    while (left > 0) {
        size_t run = 1;
        // A run grows while the next entry is the next sector number and the run is still under
        // kChunk, so at most 2048 sectors of 512 bytes. Example: chain 5,6,7,10 for 1800 bytes
        // reads 1536 bytes at sector 5, then 264 bytes at sector 10.
        while (i + run < chain.size() && chain[i + run] == chain[i] + run && uint64_t(run) * m_nSectorSize < kChunk)
            ++run;
        // The last read is trimmed to the bytes left; the chain holds exactly ceil(size/sector
        // size) entries, so i stays in range.
        const size_t n = size_t(std::min<uint64_t>(left, uint64_t(run) * m_nSectorSize));
        buffer.resize(n);
        // Unlike ReadSector, nothing is padded with zeros, so a stream running past the end of the
        // file fails.
        if (!m_source->ReadAt((uint64_t(chain[i]) + 1) * m_nSectorSize, buffer.data(), n))
            return Fail(stg::kReadFault, "the file ends inside the stream");
        // A false from the sink stops reading, and false is returned without calling Fail.
        if (!sink(buffer.data(), n))
            return false;
        left -= n;
        i += run;
    }
    return true;
}

bool CCompoundFile::ReadMini(uint64_t size, const std::vector<uint32_t>& chain,
    const std::function<bool(const char*, size_t)>& sink)
{
    // Mini streams are under 4096 bytes, so the whole stream is gathered and handed to the sink in
    // one call.
    std::string out;
    char buffer[kMiniSectorSize];
    for (uint32_t mini : chain) {
        // The mini sector's offset within the mini stream selects the regular sector that holds it
        // and the position inside that sector. Example with 512-byte sectors: mini sector 9 is at
        // offset 576, which is entry 1 of m_miniStreamSectors, 64 bytes in.
        const uint64_t offset = uint64_t(mini) * kMiniSectorSize;
        const uint32_t sector = m_miniStreamSectors[size_t(offset / m_nSectorSize)];
        // The last mini sector is trimmed to what remains of size.
        const size_t n = size_t(std::min<uint64_t>(kMiniSectorSize, size - out.size()));
        if (!m_source->ReadAt((uint64_t(sector) + 1) * m_nSectorSize + offset % m_nSectorSize, buffer, n))
            return Fail(stg::kReadFault, "the file ends inside the stream");
        out.append(buffer, n);
    }
    return sink(out.data(), out.size());
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // A lead byte that is a continuation byte or 0xF8 and above gives extra = -1. Any invalid
    // sequence yields U+FFFD and advances one byte, so the bytes after a bad lead are decoded
    // afresh.
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = (unsigned char)text[i];
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? b & 0x1F : extra == 2 ? b & 0x0F : b & 0x07;
        size_t j = i + 1;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= text.size() || ((unsigned char)text[j] & 0xC0) != 0x80) {
                extra = -1;
                break;
            }
            c = (c << 6) | ((unsigned char)text[j] & 0x3F);
        }
        // Surrogate code points and values above 0x10FFFF are replaced as well.
        if (extra < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            i += 1;
            continue;
        }
        i = j;
        // Example: U+1F600 becomes the pair 0xD83D 0xDE00.
        if (c >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(c));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate followed by a low one is combined, for example 0xD83D 0xDE00 into
        // 0x1F600; any other unit, including a lone surrogate, goes to AppendUtf8 as it is.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendUtf8(out, c);
    }
    return out;
}

// Simple upper-case mapping of the scripts that element names are written
// in: Latin, Greek, Cyrillic and Armenian.
char16_t UpperName(char16_t c)
{
    struct CRange {
        char16_t first, last;
        int delta; // 0: pairs, upper case on the even code
        bool oddUpper = false;
    };
    // No two ranges overlap, so the first match is the only one; the last range covers the
    // fullwidth Latin letters. Delta examples: 'b' 0x62 becomes 0x42, and 0x0451 with -80 becomes
    // 0x0401.
    static constexpr CRange kRanges[] = {
        {u'a', u'z', -32},
        {0x00E0, 0x00F6, -32},
        {0x00F8, 0x00FE, -32},
        {0x0100, 0x0137, 0},
        {0x0139, 0x0148, 0, true},
        {0x014A, 0x0177, 0},
        {0x0179, 0x017E, 0, true},
        {0x03AD, 0x03AF, -37},
        {0x03B1, 0x03C1, -32},
        {0x03C3, 0x03CB, -32},
        {0x03CD, 0x03CE, -63},
        {0x0430, 0x044F, -32},
        {0x0450, 0x045F, -80},
        {0x0460, 0x0481, 0},
        {0x048A, 0x04BF, 0},
        {0x04C1, 0x04CE, 0, true},
        {0x04D0, 0x052F, 0},
        {0x0561, 0x0586, -48},
        {0xFF41, 0xFF5A, -32},
    };
    // Each of these lower-case letters lies outside every range below, so they are mapped one by
    // one.
    switch (c) {
    case 0x00FF: return 0x0178;
    case 0x03AC: return 0x0386;
    case 0x03C2: return 0x03A3;
    case 0x03CC: return 0x038C;
    case 0x04CF: return 0x04C0;
    }
    for (const CRange& r : kRanges) {
        if (c < r.first || c > r.last)
            continue;
        if (r.delta != 0)
            return char16_t(c + r.delta);
        // Example: in a default range 0x0101 steps down to 0x0100, while in an oddUpper range
        // 0x013A steps down to 0x0139; the upper-case code of a pair is returned unchanged.
        const bool bLower = r.oddUpper ? (c % 2 == 0) : (c % 2 == 1);
        return bLower ? char16_t(c - 1) : c;
    }
    // Everything else, including digits and surrogates, comes back unchanged.
    return c;
}

bool SameName(std::u16string_view a, std::u16string_view b)
{
    // Names are compared as UTF-16 units after mapping both sides through UpperName, so case is
    // ignored only for the letters that function maps.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (UpperName(a[i]) != UpperName(b[i]))
            return false;
    return true;
}
