// infrax, run as a program, and the road stgpick + infrax on real 1C files.
#include <gtest/gtest.h>

#include "support/Deflate.h"
#include "tooltest/ToolRun.h"

namespace {

using namespace tooltest;

// Read once, before any test runs, and used by every test here both as the input text and as the
// text infrax must write back.
const std::string kModule = ReadFile(Fixture("module.txt"));
// The suffix follows kWindows, so one expected usage line serves both platforms; any count of
// arguments but two must give exactly this text.
const std::string kUsage = std::string("Usage: infrax") + (kWindows ? ".exe" : "") + " <dump> <textfile>\n";

TEST(Infrax, ExpandsRawDeflateAndCopiesPlainText)
{
    // Bytes from i * 7919 % 256 over 3000 steps give a mix of byte values, which the case below
    // expects to be taken neither for a DEFLATE stream nor for text.
    std::string binary;
    for (int i = 0; i < 3000; ++i)
        binary += char(i * 7919 % 256);
    // Window bits of -15 give a raw stream with no header; the zlib-header case passes 15 and must
    // be refused. The cut-short and padded cases are made from this same stream.
    const std::string packed = Deflate(kModule, -15);
    struct {
        const char* what;
        std::string dump;
        int nStatus;
        std::string err; // after "infrax: <dump>: "
        std::string text;
    } cases[] = {
        {"raw deflate", packed, 0, "", kModule},
        {"raw deflate of a large text", Deflate(std::string(3000000, 'a') + kModule, -15), 0, "",
            std::string(3000000, 'a') + kModule},
        {"plain text", kModule, 0, "", kModule},
        {"deflate cut short", packed.substr(0, packed.size() - 3), 1,
            "neither a raw DEFLATE stream nor plain text\n", ""},
        {"deflate with bytes after it", packed + "\x01\x02", 1, "neither a raw DEFLATE stream nor plain text\n", ""},
        {"zlib header", Deflate(kModule, 15), 1, "neither a raw DEFLATE stream nor plain text\n", ""},
        {"binary", binary, 1, "neither a raw DEFLATE stream nor plain text\n", ""},
        {"empty", "", 1, "the dump is empty\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, and text.1c is first written as "old", so a failed run
        // that touched it would show.
        CTempDir dir;
        WriteFile(dir.Path() / "dump", c.dump);
        WriteFile(dir.Path() / "text.1c", "old");
        // The dump is named relative to the working directory and the output by full path; the
        // error prefix repeats the dump as given, hence "infrax: dump: ".
        const CRun run = RunTool("infrax", {"dump", Arg(dir.Path() / "text.1c")}, dir.Path());
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.err, c.nStatus == 0 ? "" : "infrax: dump: " + c.err);
        // A failed run leaves the old file as it was, and no temporary file.
        EXPECT_EQ(ReadFile(dir.Path() / "text.1c"), c.nStatus == 0 ? c.text : "old");
        // Exactly these two names, so nothing else is left in the directory.
        EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"dump", "text.1c"}));
    }
}

TEST(Infrax, WrongArgumentsAndMissingFiles)
{
    CTempDir dir;
    WriteFile(dir.Path() / "dump", kModule);
    struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"dump"}, kUsage},
        {{"dump", "a", "b"}, kUsage},
        {{"missing", "out"}, "infrax: missing: cannot open: No such file or directory\n"},
        {{"dump", "no/such/dir/out"}, "infrax: dump: no/such/dir/out: cannot create: No such file or directory\n"},
    };
    // Each case fails with status 1: two wrong counts of arguments, a dump that does not exist,
    // and an output in a directory that does not exist.
    for (const auto& c : cases) {
        const CRun run = RunTool("infrax", c.args, dir.Path());
        EXPECT_EQ(run.nStatus, 1);
        EXPECT_EQ(run.err, c.err);
    }
    // After all four runs only the dump is there: no output and no temporary file was made.
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"dump"});
}

TEST(Infrax, WritesToAPathOfCyrillicNames)
{
    CTempDir dir;
    // Cyrillic is in the directory, the file and the dump's own name, all passed on the command
    // line.
    const fs::path target = dir.Path() / "Модули" / "модуль.1c";
    fs::create_directory(target.parent_path());
    WriteFile(dir.Path() / "дамп", Deflate(kModule, -15));
    const CRun run = RunTool("infrax", {"дамп", Arg(target)}, dir.Path());
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(ReadFile(target), kModule);
    // Only the output is in its directory: nothing temporary stays beside it.
    EXPECT_EQ(Listing(target.parent_path()), std::vector<std::string>{"модуль.1c"});
}

// A dump of 4 GB (sparse: its zeros take no disk) is told as what it holds;
// with a 32-bit size it would seem empty.
TEST(Infrax, ADumpOf4GBIsNotEmpty)
{
    CTempDir dir;
    WriteFile(dir.Path() / "dump", "");
    std::error_code ec;
    // 1 << 32 is 4294967296 bytes, all zeros. A size cut to 32 bits would be 0 and give "the dump
    // is empty"; the expected message shows the whole size was seen.
    fs::resize_file(dir.Path() / "dump", uint64_t(1) << 32, ec);
    // Where the file system cannot make such a file, the test is skipped rather than failed.
    if (ec)
        GTEST_SKIP() << "no file of 4 GB here: " << ec.message();
    const CRun run = RunTool("infrax", {"dump", "out"}, dir.Path());
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "infrax: dump: neither a raw DEFLATE stream nor plain text\n");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"dump"});
}

// The example .md holds its module raw-deflated by another writer.
TEST(Infrax, ExpandsTheModuleOfTheExample)
{
    CTempDir dir;
    // stgpick leaves the stream in the working directory under the last part of its path, "MD
    // Programm text", which infrax reads next; the two runs share dir and must come in this order.
    ASSERT_EQ(RunTool("stgpick",
                  {Arg(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md"),
                      "\\TypedText\\ModuleText_Number1\\MD Programm text"},
                  dir.Path())
                  .nStatus,
        0);
    ASSERT_EQ(RunTool("infrax", {"MD Programm text", "module1c.1c"}, dir.Path()).nStatus, 0);
    EXPECT_EQ(ReadFile(dir.Path() / "module1c.1c"), kModule);
}

// Every real container of the corpus gives the module and dialog texts that
// the corpus records for it.
TEST(Corpus, StgpickAndInfraxGiveTheRecordedTexts)
{
    // Without the corpus's expected directory the test is skipped.
    if (!fs::exists(Corpus() / "expected"))
        GTEST_SKIP() << "no corpus at " << Corpus();
    for (const CCorpusFile& file : CorpusFiles()) {
        SCOPED_TRACE(file.key);
        CTempDir dir;
        const bool bErt = file.kind == "ert";
        // An .ert holds its module at the root; the other containers hold it under
        // TypedText\ModuleText_Number1.
        const std::string modulePath =
            bErt ? "\\MD Programm text" : "\\TypedText\\ModuleText_Number1\\MD Programm text";
        const CRun pick = RunTool("stgpick", {Arg(file.path), modulePath}, dir.Path());
        ASSERT_EQ(pick.nStatus, 0) << pick.out << pick.err;
        const CRun expand = RunTool("infrax", {"MD Programm text", "module1c.1c"}, dir.Path());
        ASSERT_EQ(expand.nStatus, 0) << expand.out << expand.err;
        // The expected texts are found by the file's key.
        EXPECT_EQ(ReadFile(dir.Path() / "module1c.1c"), ReadFile(Corpus() / "expected" / (file.key + ".module.txt")));
        if (bErt) {
            const CRun dialogPick = RunTool("stgpick", {Arg(file.path), "\\Dialog Stream"}, dir.Path());
            ASSERT_EQ(dialogPick.nStatus, 0) << dialogPick.out << dialogPick.err;
            const std::string dialog = ReadFile(dir.Path() / "Dialog Stream");
            // The length prefix: FF and 16 bits here, as the corpus notes.
            ASSERT_GE(dialog.size(), 3u);
            EXPECT_EQ(dialog.substr(3), ReadFile(Corpus() / "expected" / (file.key + ".dialog.txt")));
        }
    }
}

} // namespace
