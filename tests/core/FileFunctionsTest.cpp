/*
 * Tests the file helpers: reading a whole file, checking that a path exists, replacing a text file
 * in one piece, and copying a template tree. Each test works in its own CTempDir. A
 * CNotifyRecorder records every message reported while it lives, so it is made just before the
 * call whose messages are checked. Tree lists a directory after a write or copy, so leftovers or
 * skipped entries show up in one comparison.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "Cp1251.h"
#include "FileFunctions.h"
#include "support/Files.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Every entry below root, "name" for files, "name/" for directories,
// "name@" for links, sorted.
std::vector<std::string> Tree(const fs::path& root)
{
    std::vector<std::string> names;
    // The iterator does not descend through directory links by default, so a link such as "loop"
    // pointing at ".." is listed once and never followed.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        std::string name = it->path().lexically_relative(root).string();
        // The link test comes first because is_directory follows the link; a link to a directory
        // would otherwise be listed with "/".
        if (it->is_symlink())
            name += "@";
        else if (it->is_directory())
            name += "/";
        names.push_back(name);
    }
    // Directory order differs between systems, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(ReadWholeFile, ContentsAndFailures)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path p = dir.Path();
    WriteFile(p / "text", "abc\r\ndef");
    WriteFile(p / "zero", std::string("ab\0cd", 5));
    // "\xFF\0" stands in front of the text so the bBlank cases can show those two bytes read as
    // blanks, while a plain read stops at the zero.
    WriteFile(p / "prefix", std::string("\xFF\0{\"Dialogs\"", 12));
    WriteFile(p / "zeros", std::string("\0\0xy", 4));
    WriteFile(p / "one", "Z");
    WriteFile(p / "empty", "");
    fs::create_directory(p / "folder");
    // The trailing "/" makes the case with an empty name ask for the directory path itself, which
    // is reported as not found.
    const std::string path = p.string() + "/";

    // With bBlank the first two bytes become spaces ("abc" gives "  c") and the read goes on past
    // them. Without it the text ends at the first zero byte, and a file of one byte is left as it
    // is.
    const struct {
        std::string name;
        bool bBlank;
        std::string text;
        std::string message;
    } cases[] = {
        {"text", false, "abc\r\ndef", ""},
        {"text", true, "  c\r\ndef", ""},
        {"zero", false, "ab", ""},
        {"prefix", true, "  {\"Dialogs\"", ""},
        {"zeros", true, "  xy", ""},
        {"zeros", false, "", ""},
        {"one", true, "Z", ""},
        {"missing", false, "", S("Файл не найден: "_w) + path + "missing"},
        {"empty", true, "", S("Ошибка открытия файла (неправильный размер) "_w) + path + "empty"},
        {"", false, "", S("Файл не найден: "_w) + path},
        {"folder", false, "", S("Ошибка открытия файла "_w) + path + "folder"},
    };
    for (const auto& c : cases) {
        CNotifyRecorder recorder;
        EXPECT_EQ(ReadWholeFile(path + c.name, c.bBlank), c.text) << c.name;
        // Each case expects either no message or exactly one.
        const std::vector<std::string> expected = c.message.empty() ? std::vector<std::string>{}
                                                                    : std::vector<std::string>{c.message};
        EXPECT_EQ(recorder.m_messages, expected) << c.name;
    }
}

// A file that the user knows by another name than its path is told so.
TEST(ReadWholeFile, ReportsNameTheFileAsShown)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    WriteFile(dir.Path() / "empty", "");
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"missing", S("Файл не найден: Dialog Stream"_w)},
        {"empty", S("Ошибка открытия файла (неправильный размер) Dialog Stream"_w)},
    };
    for (const auto& c : cases) {
        CNotifyRecorder recorder;
        // The third argument replaces the path in the message, for both the missing file and the
        // empty one.
        EXPECT_EQ(ReadWholeFile(dir.Path() / c.file, true, "Dialog Stream"), "") << c.file;
        EXPECT_EQ(recorder.m_messages, std::vector<std::string>{c.message}) << c.file;
    }
}

TEST(FileExists, ReportsOnlyWhenAsked)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    CNotifyRecorder recorder;
    // A directory counts as existing.
    EXPECT_TRUE(FileExists(dir.Path(), true));
    EXPECT_FALSE(FileExists(dir.Path() / "none", false));
    EXPECT_TRUE(recorder.m_messages.empty());
    // Only with the report flag set does a missing path produce a message.
    EXPECT_FALSE(FileExists(dir.Path() / "none", true));
    EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Файл не найден: "_w) + (dir.Path() / "none").string()});
}

// A path is looked up as a name in its directory; an empty name after the
// last "/" finds nothing, be it a file or a directory before it.
TEST(FileExists, APathEndingInASlashNamesNothing)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    WriteFile(dir.Path() / "file", "x");
    const std::string base = dir.Path().string();
    const struct {
        std::string path;
        bool bExists;
    } cases[] = {
        {base, true},
        {base + "/file", true},
        {base + "/", false},
        {base + "//", false},
        {base + "/file/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        CNotifyRecorder recorder;
        // An existing file followed by "/" is still reported as missing, so the lookup takes the
        // name after the last slash.
        EXPECT_EQ(FileExists(c.path, true), c.bExists) << c.path;
        const std::vector<std::string> expected =
            c.bExists ? std::vector<std::string>{} : std::vector<std::string>{S("Файл не найден: "_w) + c.path};
        EXPECT_EQ(recorder.m_messages, expected) << c.path;
    }
}

TEST(WriteTextFile, ReplacesTheFileWholeOrNotAtAll)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path file = dir.Path() / "out.cpp";
    // The old text is longer, so a new file that kept the old tail would fail the next check.
    WriteFile(file, "an older and longer text");
    ASSERT_TRUE(WriteTextFile(file, "new\n"));
    EXPECT_EQ(ReadFile(file), "new\n");

    // A missing parent directory makes the write fail instead of creating it.
    EXPECT_FALSE(WriteTextFile(dir.Path() / "no" / "such.cpp", "x"));

    // A name taken by a directory cannot be replaced, and nothing is left over.
    fs::create_directory(dir.Path() / "taken");
    EXPECT_FALSE(WriteTextFile(dir.Path() / "taken", "x"));
    // The failed write over a directory leaves no temporary file behind.
    EXPECT_EQ(Tree(dir.Path()), (std::vector<std::string>{"out.cpp", "taken/"}));
}

// A write that the system stops half-way (here at a file size limit, which
// binds root too) keeps the old file and leaves no part of the new one.
TEST(WriteTextFile, AWriteStoppedHalfWayKeepsTheOldFile)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path file = dir.Path() / "out.cpp";
    WriteFile(file, "old");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // A limit of 4 bytes is too small for the new text but leaves the old file in place.
    small.rlim_cur = 4;
    // With SIGXFSZ ignored, passing the limit makes the write fail with an error instead of
    // killing the test process.
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool bWritten = WriteTextFile(file, "a text longer than the limit");
    // The limit and the signal are restored before any EXPECT, so the checks and later tests run
    // unrestricted.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(bWritten);
    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(Tree(dir.Path()), std::vector<std::string>{"out.cpp"});
}

// Permissions do not bind root, which the CI runs as: then there is no
// directory it may not write into.
TEST(WriteTextFile, ADirectoryWeMayNotWriteIntoKeepsItsFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, whom directory permissions do not stop";
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path file = dir.Path() / "out.cpp";
    WriteFile(file, "new\n");
    ::chmod(dir.Path().c_str(), 0555);
    // In a read-only directory no new file can be created, so the write fails before it touches
    // the old file.
    EXPECT_FALSE(WriteTextFile(file, "lost"));
    ::chmod(dir.Path().c_str(), 0755);
    EXPECT_EQ(ReadFile(file), "new\n");
}

TEST(CopyDirectoryTree, SkipsShortNamesAndExeAndNeverFollowsLinks)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path from = dir.Path() / "Template";
    WriteFile(from / "Dialog.rc", "rc");
    WriteFile(from / "x.exe", "tool");
    WriteFile(from / "TOOL.EXE", "kept");
    WriteFile(from / "ab", "short");
    WriteFile(from / "res" / "app.ico", "icon");
    WriteFile(from / "res" / "ab", "short too");
    WriteFile(from / "res" / "deep" / "more.txt", "more");
    // A link to ".." would loop forever if the copy followed it.
    fs::create_directory_symlink("..", from / "res" / "loop");
    const fs::path to = dir.Path() / "Out";

    CNotifyRecorder recorder;
    // Repeated and trailing slashes on either path must not change the result.
    CopyDirectoryTree(from.string() + "///", to.string() + "/");
    EXPECT_TRUE(recorder.m_messages.empty());
    // "x.exe" and both two-character names are skipped at any depth. "TOOL.EXE" is kept, so the
    // .exe test is case-sensitive, and the link is copied as a link.
    EXPECT_EQ(Tree(to), (std::vector<std::string>{"Dialog.rc", "TOOL.EXE", "res/", "res/app.ico", "res/deep/",
                                                  "res/deep/more.txt", "res/loop@"}));
    EXPECT_EQ(ReadFile(to / "res" / "deep" / "more.txt"), "more");
    EXPECT_EQ(fs::read_symlink(to / "res" / "loop"), "..");
}

TEST(CopyDirectoryTree, SecondRunOverwritesCopiesAndKeepsOtherFiles)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path from = dir.Path() / "Template";
    const fs::path to = dir.Path() / "Out";
    WriteFile(from / "main.cpp", "first");
    CopyDirectoryTree(from, to);
    WriteFile(from / "main.cpp", "second");
    WriteFile(to / "notes.txt", "mine");
    // Copying again over an existing output overwrites the copies and leaves the output's own
    // files alone.
    CopyDirectoryTree(from, to);
    EXPECT_EQ(ReadFile(to / "main.cpp"), "second");
    EXPECT_EQ(ReadFile(to / "notes.txt"), "mine");
}

// The files the caller writes itself keep their old content until then; a
// namesake deeper in the tree is copied.
TEST(CopyDirectoryTree, LeavesTheFilesTheCallerWrites)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path from = dir.Path() / "Template";
    const fs::path to = dir.Path() / "Out";
    WriteFile(from / "Dialog.rc", "template");
    WriteFile(from / "res" / "Dialog.rc", "template");
    WriteFile(to / "Dialog.rc", "previous result");
    // The exclusion list holds full output paths, so only the top-level Dialog.rc is left out and
    // its namesake under res is copied.
    CopyDirectoryTree(from, to.string() + "/", {to.string() + "/Dialog.rc"});
    EXPECT_EQ(ReadFile(to / "Dialog.rc"), "previous result");
    EXPECT_EQ(ReadFile(to / "res" / "Dialog.rc"), "template");
}

TEST(CopyDirectoryTree, OutputInsideTheTemplateIsNotCopiedIntoItself)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path from = dir.Path() / "Template";
    WriteFile(from / "main.cpp", "code");
    WriteFile(from / "sub" / "Out" / "old.txt", "old");
    // The output lies inside the template: "sub" is copied but stays empty, so the copy never
    // walks into itself.
    CopyDirectoryTree(from, from / "sub" / "Out");
    EXPECT_EQ(Tree(from / "sub" / "Out"), (std::vector<std::string>{"main.cpp", "old.txt", "sub/"}));
}

TEST(CopyDirectoryTree, AFailedCopySaysErrorAndGoesOn)
{
    CTempDir dir;
    ASSERT_TRUE(dir.Ok());
    const fs::path from = dir.Path() / "Template";
    WriteFile(from / "a.txt", "a");
    fs::create_symlink("nowhere", from / "dangling");
    CNotifyRecorder recorder;
    CopyDirectoryTree(from, dir.Path() / "Out");
    // A dangling link cannot be copied; it produces one error message with ENOENT, and the rest of
    // the tree is still copied.
    EXPECT_EQ(recorder.m_messages, std::vector<std::string>{"Error N " + std::to_string(ENOENT)});
    EXPECT_EQ(ReadFile(dir.Path() / "Out" / "a.txt"), "a");
}
