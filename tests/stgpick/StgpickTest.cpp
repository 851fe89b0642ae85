// stgpick, run as a program on compound files written by an independent
// writer (fixtures/stgpick/make_fixtures.js) and on damaged copies of them.
#include <gtest/gtest.h>

#include <zlib.h>

#include <functional>

#include "tooltest/ToolRun.h"
#include "CompoundFile.h"

namespace {

using namespace tooltest;

const std::string kUsage = "Usage: stgpick.exe <StorageFile> <PathToStream>\n";

struct CCase {
    const char* path;
    int nStatus;
    std::string out;
    std::string err;
    const char* file; // the file expected in the working directory, or null
    std::string content;
};

class Stgpick : public ::testing::Test {
protected:
    CTempDir m_dir;
    // Runs stgpick with the storage file and stream path as its two arguments, with the test's
    // temporary directory as the working directory, so any stream it copies lands in m_dir.
    CRun Pick(const fs::path& storage, const std::string& path)
    {
        return RunTool("stgpick", {Arg(storage), path}, m_dir.Path());
    }
};

TEST_F(Stgpick, WalksPathsAndCopiesStreams)
{
    // Each case gives the path argument, the exit status, the exact stdout and stderr, and the one
    // file expected afterwards. Stdout has one line per path component, and it stops at the first
    // component that fails. The looked-up names match the fixture without regard to case, but the
    // file written takes the component as typed: "\\a\\BIG" writes "BIG".
    const CCase cases[] = {
        {"\\Small", 0, "Small ...SUCCEEDED\n", "", "Small", Pattern(100, 1)},
        {"\\A\\B\\S", 0, "A ...SUCCEEDED\nB ...SUCCEEDED\nS ...SUCCEEDED\n", "", "S", Pattern(300, 2)},
        {"\\a\\BIG", 0, "a ...SUCCEEDED\nBIG ...SUCCEEDED\n", "", "BIG", Pattern(10000, 3)},
        {"\\документы\\ЖУРНАЛ", 0, "документы ...SUCCEEDED\nЖУРНАЛ ...SUCCEEDED\n", "", "ЖУРНАЛ", Pattern(200, 4)},
        {"\\Empty", 0, "Empty ...SUCCEEDED\n", "", "Empty", ""},
        // On Windows the name would write a stream of the file "a".
        kWindows ? CCase{"\\a:b", 1, "a:b ...SUCCEEDED\n",
                       "Fatal Error: The stream name is not a file name here, nothing written: a:b\n", nullptr, ""}
                 : CCase{"\\a:b", 0, "a:b ...SUCCEEDED\n", "", "a:b", Pattern(60, 6)},
        // The first character is a separator whatever it is.
        {"QA\\B\\S", 0, "A ...SUCCEEDED\nB ...SUCCEEDED\nS ...SUCCEEDED\n", "", "S", Pattern(300, 2)},
        {"\\A\\", 1, "A ...SUCCEEDED\n ...FAILED\n", "", nullptr, ""},
        {"\\A\\Nope", 1, "A ...SUCCEEDED\nNope ...FAILED\n", "", nullptr, ""},
        {"\\A", 1, "A ...FAILED\n", "", nullptr, ""},
        {"\\Nope\\S", 1, "Nope ...FAILED\n", "pSTG == NULL: now will be break!\n", nullptr, ""},
        {"\\Small\\S", 1, "Small ...FAILED\n", "pSTG == NULL: now will be break!\n", nullptr, ""},
        {"Small", 1, " ...FAILED\n", "pSTG == NULL: now will be break!\n", nullptr, ""},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.path);
        // The directory is emptied before every case, so Listing sees only what this run wrote.
        fs::remove_all(m_dir.Path());
        fs::create_directory(m_dir.Path());
        const CRun run = Pick(Fixture("sample.cfb"), c.path);
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        // A successful run must leave exactly one file, named after the last component and holding
        // the stream's bytes. A failing run must leave the directory empty.
        if (c.file) {
            EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{c.file});
            EXPECT_EQ(ReadFile(m_dir.Path() / c.file), c.content);
        } else {
            EXPECT_TRUE(Listing(m_dir.Path()).empty());
        }
    }
}

TEST_F(Stgpick, ReadsVersion4Files)
{
    // "\\store\\big" differs only in case from the names of the first call. It must still succeed,
    // and it writes a file named "big", as typed.
    EXPECT_EQ(Pick(Fixture("v4.cfb"), "\\Store\\Mini").nStatus, 0);
    EXPECT_EQ(Pick(Fixture("v4.cfb"), "\\store\\big").nStatus, 0);
    EXPECT_EQ(ReadFile(m_dir.Path() / "Mini"), Pattern(100, 8));
    EXPECT_EQ(ReadFile(m_dir.Path() / "big"), Pattern(5000, 9));
}

TEST_F(Stgpick, WrongArgumentsAndUnreadableFiles)
{
    // Neither file in this test is a compound file. After every failed run, only these two files
    // may remain in the directory.
    const fs::path text = m_dir.Path() / "plain.txt";
    WriteFile(text, std::string(600, 'x'));
    // The signature of a compound file and nothing more.
    WriteFile(m_dir.Path() / "short", ReadFile(Fixture("sample.cfb")).substr(0, 8));
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{Arg(Fixture("sample.cfb"))}, kUsage},
        {{Arg(Fixture("sample.cfb")), "\\Small", "extra"}, kUsage},
        {{Arg(m_dir.Path() / "missing"), "\\Small"}, "Fatal Error: Can't open the STORAGE file: -2147287038\n"},
        {{Arg(text), "\\Small"}, "Fatal Error: Can't open the STORAGE file: -2147286960\n"},
        {{Arg(m_dir.Path() / "short"), "\\Small"}, "Fatal Error: Can't open the STORAGE file: -2147286960\n"},
        {{Arg(m_dir.Path()), "\\Small"}, "Fatal Error: Can't open the STORAGE file: -2147287010\n"},
    };
    // Every bad argument list or unopenable file must exit with status 1, print nothing to stdout,
    // and write the exact message to stderr.
    for (const auto& c : cases) {
        const CRun run = RunTool("stgpick", c.args, m_dir.Path());
        EXPECT_EQ(run.nStatus, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
    // The failed runs created no files, so the directory holds only the two files written above.
    EXPECT_EQ(Listing(m_dir.Path()), (std::vector<std::string>{"plain.txt", "short"}));
}

TEST_F(Stgpick, ReadsAStorageFileOfACyrillicName)
{
    const fs::path dir = m_dir.Path() / "Обработки";
    fs::create_directory(dir);
    fs::copy_file(Fixture("sample.cfb"), dir / "пример.cfb");
    const CRun run = Pick(dir / "пример.cfb", "\\документы\\ЖУРНАЛ");
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(ReadFile(m_dir.Path() / "ЖУРНАЛ"), Pattern(200, 4));
}

// A file past 4 GB (sparse: the zeros after the fixture take no disk) is
// read by its true size; a 32-bit size would make it 512 bytes long.
TEST_F(Stgpick, ReadsAFileLargerThan4GB)
{
    const fs::path big = m_dir.Path() / "big.cfb";
    fs::copy_file(Fixture("sample.cfb"), big);
    std::error_code ec;
    // The new size is 2^32 + 512 = 4294967808 bytes.
    fs::resize_file(big, (uint64_t(1) << 32) + 512, ec);
    // Filesystems that cannot hold a file this large report an error, and the test is then skipped
    // rather than failed.
    if (ec)
        GTEST_SKIP() << "no file of 4 GB here: " << ec.message();
    const CRun run = Pick(big, "\\A\\BIG");
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(ReadFile(m_dir.Path() / "BIG"), Pattern(10000, 3));
}

TEST_F(Stgpick, ReplacesAnExistingFileWhole)
{
    // The existing file is 20000 bytes, twice the stream's length. The check that follows finds
    // exactly 10000 bytes, so the old file must be truncated, not overwritten in place.
    WriteFile(m_dir.Path() / "BIG", std::string(20000, 'z'));
    EXPECT_EQ(Pick(Fixture("sample.cfb"), "\\A\\BIG").nStatus, 0);
    EXPECT_EQ(ReadFile(m_dir.Path() / "BIG"), Pattern(10000, 3));
}

TEST_F(Stgpick, WriteFailureIsReportedAndLeavesNoFile)
{
    // A directory named like the stream stands where the output file would go. It must survive
    // unchanged, and no other file may appear.
    fs::create_directory(m_dir.Path() / "Small");
    const CRun run = Pick(Fixture("sample.cfb"), "\\Small");
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "Fatal Error: Can't write the file Small: Is a directory\n");
    EXPECT_EQ(Listing(m_dir.Path()), std::vector<std::string>{"Small"});
}

uint32_t Get32(const std::string& b, size_t off)
{
    // Assembles a little-endian 32-bit value. Casting each byte to unsigned char keeps bytes of
    // 0x80 and above from sign-extending into the upper bits.
    return uint32_t((unsigned char)b[off]) | uint32_t((unsigned char)b[off + 1]) << 8
        | uint32_t((unsigned char)b[off + 2]) << 16 | uint32_t((unsigned char)b[off + 3]) << 24;
}

void Put32(std::string& b, size_t off, uint32_t v)
{
    // Writes v little-endian, low byte first.
    for (int i = 0; i < 4; ++i)
        b[off + i] = char(v >> (8 * i));
}

// Offsets inside a version 3 file whose FAT fits in the header's slots.
size_t SectorOffset(uint32_t sector)
{
    // Sector n starts after the 512-byte header: sector 0 is at 512 and sector 3 at 2048.
    return (size_t(sector) + 1) * 512;
}

size_t FatOffset(const std::string& file, uint32_t sector)
{
    // Finds the FAT entry of a sector. With 128 entries per 512-byte FAT sector, sector 130 is
    // entry 2 of the FAT sector named in the second header slot (offset 80), so it lies 8 bytes
    // into that sector.
    return SectorOffset(Get32(file, 76 + 4 * (sector / 128))) + 4 * (sector % 128);
}

size_t EntryOffset(const std::string& file, uint32_t index)
{
    // Starts the walk from the first directory sector, which the header stores at offset 48.
    uint32_t sector = Get32(file, 48);
    // Each 512-byte directory sector holds four 128-byte entries. Index 5 follows the chain once
    // and lands 128 bytes into the second directory sector.
    for (uint32_t k = index / 4; k > 0; --k)
        sector = Get32(file, FatOffset(file, sector));
    return SectorOffset(sector) + 128 * (index % 4);
}

uint32_t FindEntry(const std::string& file, const std::u16string& name)
{
    // Entries are searched in index order and compared code unit for code unit, not with SameName.
    // When no entry matches, a failure is recorded and index 0 is returned so the caller can carry
    // on.
    CCompoundFile reader;
    EXPECT_TRUE(reader.Open(OpenMemorySource(file)));
    for (uint32_t i = 0; i < reader.EntryCount(); ++i)
        if (reader.Entry(i).name == name)
            return i;
    ADD_FAILURE() << "no entry";
    return 0;
}

void Rename(std::string& file, const std::u16string& from, const std::u16string& to)
{
    const size_t entry = EntryOffset(file, FindEntry(file, from));
    // Rewrites all 32 UTF-16 code units of the name field, low byte first, with zeros after the
    // new name. The name must therefore be at most 31 units long.
    for (size_t i = 0; i < 32; ++i) {
        const char16_t c = i < to.size() ? to[i] : 0;
        file[entry + 2 * i] = char(c & 0xFF);
        file[entry + 2 * i + 1] = char(c >> 8);
    }
    // The length byte counts the terminator in bytes: "a/" gives 2 * (2 + 1) = 6.
    file[entry + 64] = char(2 * (to.size() + 1));
}

// Stream names that would write outside the working directory.
TEST_F(Stgpick, StreamNamesThatAreNoPlainFileNamesWriteNothing)
{
    std::vector<const char16_t*> names{u"..", u".", u"a/"};
    // Device names, and names that Windows would shorten to another file.
    if (kWindows)
        names.insert(names.end(), {u"CON", u"nul.txt", u"Com1", u"a.", u"b "});
    for (const char16_t* name : names) {
        // Every name starts from a fresh copy of the fixture, in which the entry "xx" is renamed.
        std::string file = ReadFile(Fixture("sample.cfb"));
        Rename(file, u"xx", name);
        // stgpick runs one level down, in "work". A write through ".." would land in m_dir, and
        // the check on the listing of m_dir would then catch it.
        fs::path work = m_dir.Path() / "work";
        fs::remove_all(m_dir.Path());
        fs::create_directories(work);
        WriteFile(m_dir.Path() / "odd.cfb", file);
        const std::string utf8 = Utf16ToUtf8(name);
        const CRun run = RunTool("stgpick", {Arg(m_dir.Path() / "odd.cfb"), "\\" + utf8}, work);
        EXPECT_EQ(run.nStatus, 1) << utf8;
        // The lookup itself succeeds. The refusal comes only when the stream is about to be
        // written to a file.
        EXPECT_EQ(run.out, utf8 + " ...SUCCEEDED\n");
        EXPECT_EQ(run.err, "Fatal Error: The stream name is not a file name here, nothing written: " + utf8 + "\n");
        EXPECT_TRUE(Listing(work).empty());
        EXPECT_EQ(Listing(m_dir.Path()), (std::vector<std::string>{"odd.cfb", "work"}));
    }
}

// Damage done to a copy of the fixture, and the start of the complaint.
struct CDamage {
    const char* what;
    std::function<void(std::string&)> damage;
    // The stream path given to stgpick for this damage.
    const char* path;
    // Only this prefix of stderr is compared.
    std::string err;
};

TEST_F(Stgpick, DamagedFilesEndWithAFatalErrorAndNoFile)
{
    const std::string sample = ReadFile(Fixture("sample.cfb"));
    const uint32_t big = FindEntry(sample, u"Big");
    // The stream's first sector is read from offset 116 of its directory entry.
    const uint32_t bigStart = Get32(sample, EntryOffset(sample, big) + 116);
    uint32_t bigLast = bigStart;
    // 10000 bytes take 20 sectors, so following the chain 10000 / 512 = 19 times reaches the
    // stream's last sector. Cutting the file 100 bytes into that sector ends it inside the stream.
    for (int i = 0; i < 10000 / 512; ++i)
        bigLast = Get32(sample, FatOffset(sample, bigLast));
    const std::string open = "Fatal Error: Can't open the STORAGE file: -2147286775 (";
    const std::string read = "Fatal Error: Can't READ the Stream: -2147286775 (";
    const CDamage cases[] = {
        {"cut inside the stream", [&](std::string& f) { f.resize(SectorOffset(bigLast) + 100); }, "\\A\\Big",
            "Fatal Error: Can't READ the Stream: -2147287010 (the file ends inside the stream)"},
        {"cut after the header", [](std::string& f) { f.resize(600); }, "\\Small",
            open + "the directory chain points outside the file)"},
        {"stream chain loops", [&](std::string& f) { Put32(f, FatOffset(f, bigStart), bigStart); }, "\\A\\Big",
            read + "the stream chain loops)"},
        {"stream chain leaves the FAT", [&](std::string& f) { Put32(f, FatOffset(f, bigStart), 0x00FFFFFF); },
            "\\A\\Big", read + "the stream chain points outside the file)"},
        {"stream ends early", [&](std::string& f) { Put32(f, FatOffset(f, bigStart), 0xFFFFFFFE); }, "\\A\\Big",
            read + "the stream chain is shorter than its size)"},
        {"stream larger than the file", [&](std::string& f) { Put32(f, EntryOffset(f, big) + 120, 0x7FFFFFFF); },
            "\\A\\Big", read + "the stream is larger than the file)"},
        {"mini stream larger than the file", [&](std::string& f) { Put32(f, EntryOffset(f, 0) + 120, 0x7FFFFFFF); },
            "\\Small", read + "the mini stream is larger than the file)"},
        {"directory chain loops", [](std::string& f) { Put32(f, FatOffset(f, Get32(f, 48)), Get32(f, 48)); },
            "\\Small", open + "the directory chain loops)"},
        {"FAT larger than the file", [](std::string& f) { Put32(f, 44, 0x10000000); }, "\\Small",
            open + "the FAT is larger than the file)"},
        {"sibling tree loops",
            [&](std::string& f) {
                // The root entry's child index is at offset 76. That child's sibling index at
                // offset 68 is pointed back at itself, so the tree walk would revisit it.
                const uint32_t child = Get32(f, EntryOffset(f, 0) + 76);
                Put32(f, EntryOffset(f, child) + 68, child);
            },
            "\\Small", "Fatal Error: Damaged STORAGE file: -2147286775 (the directory tree is damaged)"},
        {"child index outside the directory",
            [&](std::string& f) { Put32(f, EntryOffset(f, 0) + 76, 0x00FFFFFF); }, "\\Small",
            "Fatal Error: Damaged STORAGE file: -2147286775 (the directory tree is damaged)"},
        {"bad byte order mark", [](std::string& f) { f[28] = 0; }, "\\Small",
            "Fatal Error: Can't open the STORAGE file: -2147286789 (unsupported compound file header)"},
    };
    for (const CDamage& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case damages its own copy of the untouched sample.
        std::string file = sample;
        c.damage(file);
        fs::path work = m_dir.Path() / "work";
        fs::remove_all(m_dir.Path());
        fs::create_directories(work);
        WriteFile(m_dir.Path() / "bad.cfb", file);
        const CRun run = RunTool("stgpick", {Arg(m_dir.Path() / "bad.cfb"), c.path}, work);
        EXPECT_EQ(run.nStatus, 1);
        // Only the start of stderr is compared, and the full text is printed when it differs.
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << run.err;
        EXPECT_TRUE(Listing(work).empty());
    }
}

// Version 3 writers may leave garbage in the high half of a stream's size.
TEST_F(Stgpick, Version3IgnoresTheHighHalfOfSizes)
{
    std::string file = ReadFile(Fixture("sample.cfb"));
    // Offset 124 of the entry holds the upper 32 bits of the size. The stream must still come out
    // at its 10000 bytes.
    Put32(file, EntryOffset(file, FindEntry(file, u"Big")) + 124, 0xDEADBEEF);
    WriteFile(m_dir.Path() / "high.cfb", file);
    EXPECT_EQ(Pick(m_dir.Path() / "high.cfb", "\\A\\Big").nStatus, 0);
    EXPECT_EQ(ReadFile(m_dir.Path() / "Big"), Pattern(10000, 3));
}

std::string Gunzip(const std::string& packed)
{
    z_stream z{};
    // The 16 + MAX_WBITS setting makes zlib expect a gzip wrapper instead of a zlib one.
    inflateInit2(&z, 16 + MAX_WBITS);
    std::string out;
    char buffer[1 << 16];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    int status = Z_OK;
    // Inflates 64 KiB at a time and appends whatever each round produced. The loop stops on any
    // status other than Z_OK, including Z_STREAM_END at the end of the data.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    return out;
}

// More than 109 FAT sectors: the rest are listed in a DIFAT sector.
TEST(CompoundFile, FindsFatSectorsThroughTheDifat)
{
    const std::string file = Gunzip(ReadFile(Fixture("difat.cfb.gz")));
    // Offset 44 holds the number of FAT sectors. More than 109 FAT sectors cannot all be listed in
    // the header.
    ASSERT_GT(Get32(file, 44), 109u);
    CCompoundFile reader;
    ASSERT_TRUE(reader.Open(OpenMemorySource(file))) << reader.Error();
    for (const auto& [name, check] : std::vector<std::pair<std::u16string, std::function<void(const std::string&)>>>{
             {u"HUGE",
                 [](const std::string& huge) {
                     ASSERT_EQ(huge.size(), 7500000u);
                     // Each 512-byte block of HUGE starts with its own index as a 32-bit value.
                     // That makes 14649 blocks, the last one 224 bytes long.
                     for (uint32_t s = 0; s * 512 < huge.size(); ++s)
                         ASSERT_EQ(Get32(huge, s * 512), s);
                 }},
             {u"tail", [](const std::string& tail) { EXPECT_EQ(tail, Pattern(70, 7)); }},
         }) {
        // The child of the root with this name and of stream kind is looked up. kNoEntry means it
        // was not found.
        const uint32_t entry = reader.FindChild(reader.Root(), name, CCompoundFile::kStream);
        ASSERT_NE(entry, CCompoundFile::kNoEntry);
        std::string bytes;
        // The callback gathers every chunk into bytes and returns true each time.
        ASSERT_TRUE(reader.ReadStream(entry, [&](const char* data, size_t n) {
            bytes.append(data, n);
            return true;
        }));
        check(bytes);
    }
}

TEST(CompoundFile, NamesCompareInUpperCase)
{
    // Each case states whether SameName must treat a and b as the same name. The cases include
    // case pairs in Cyrillic, Greek and Latin-1.
    struct {
        std::u16string a, b;
        bool same;
    } cases[] = {
        {u"MD Programm text", u"md PROGRAMM TEXT", true},
        {u"Журнал", u"жУРНАЛ", true},
        {u"ёлка", u"ЁЛКА", true},
        {u"Ω", u"ω", true},
        {u"Straße", u"STRASSE", false}, // no expansion: lengths differ
        {u"A", u"AB", false},
        {u"É", u"é", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameName(c.a, c.b), c.same) << Utf16ToUtf8(c.a) << " / " << Utf16ToUtf8(c.b);
}

} // namespace
