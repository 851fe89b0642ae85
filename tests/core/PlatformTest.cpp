// The platform pieces of the program: paths, processes, the temporary
// directory, the debug log, the console texts and error locations.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "tooltest/ToolRun.h"
#include "Cp1251.h"
#include "DebugLog.h"
#include "ErrorLocation.h"
#include "ModuleTranslator.h"
#include "Paths.h"
#include "SystemError.h"
#include "support/Files.h"

namespace {

using namespace tooltest;

TEST(Paths, DirectoryAndFileNameSplitAtTheLastBackslash)
{
    struct {
        std::string path, directory, file;
    } cases[] = {
        {"C:\\Tools\\Zandor.exe", "C:\\Tools", "Zandor.exe"},
        {"Zandor.exe", "", "Zandor.exe"},
        {"\\Zandor.exe", "", "Zandor.exe"},
        {"a\\b\\", "a\\b", ""},
        {"a/b/c", "", "a/b/c"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathDirectory(c.path), c.directory) << c.path;
        EXPECT_EQ(GetPathFileName(c.path), c.file) << c.path;
    }
}

TEST(Paths, ProgramDirectoryIsWhereTheTestProgramLies)
{
    EXPECT_TRUE(fs::exists(ProgramDirectory() / "core_tests"));
}

// The compile dialog's default "Template" is the folder of that name in the
// current directory, else beside the program, else the set installed with
// it (share/zandor/templates beside bin/); any other text is taken as typed.
TEST(Paths, TemplateFolderFallsBackOnTheInstalledSet)
{
    // Two temporary trees: root holds bin and share as siblings, so share/zandor/templates sits
    // where an installed set would lie beside bin/; work becomes the current directory for the
    // whole test.
    const CTempDir root, work;
    const fs::path bin = root.Path() / "bin";
    const fs::path installed = root.Path() / "share" / "zandor" / "templates";
    // The current directory is process-wide, so it is saved here and restored at the test's end
    // for the tests that follow.
    const fs::path cwd = fs::current_path();
    fs::current_path(work.Path());
    const struct {
        const char* what;
        std::vector<fs::path> folders; // made before the lookup
        std::string field;
        std::string used;
    } cases[] = {
        {"nothing anywhere", {bin}, "Template", "Template"},
        {"the installed set", {bin, installed}, "Template", installed.string()},
        {"beside the program first", {bin / "Template", installed}, "Template", (bin / "Template").string()},
        {"the current directory first", {bin / "Template", installed, work.Path() / "Template"}, "Template",
         "Template"},
        {"a folder of the user's", {bin, installed}, "MyTemplates", "MyTemplates"},
        {"the default in other letters", {bin, installed}, "template", "template"},
    };
    // Each case makes its folders, looks up, then removes all three trees, so every case starts
    // from nothing. Each case lists bin again because bin is removed too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& folder : c.folders)
            fs::create_directories(folder);
        // A hit in the current directory comes back as the relative text typed, while the
        // fallbacks come back as full paths. "template" is returned as typed even with the
        // installed set present, so only the exact name "Template" is the default.
        EXPECT_EQ(TemplateFolder(c.field, bin), c.used);
        fs::remove_all(root.Path() / "bin");
        fs::remove_all(root.Path() / "share");
        fs::remove_all(work.Path() / "Template");
    }
    // A file is no folder.
    WriteFile(work.Path() / "Template", "");
    fs::create_directories(installed);
    // A regular file named Template in the current directory is passed over, and bin/Template does
    // not exist, so the installed set is chosen.
    EXPECT_EQ(TemplateFolder("Template", bin), installed.string());
    fs::current_path(cwd);
}

// The failures a user meets with files are told in Russian like every other
// message, whether the system gave them as errno or as an error code; the
// rest as the system words them.
TEST(SystemError, CommonFailuresInRussian)
{
    const struct {
        std::error_code code;
        std::string text;
    } cases[] = {
        {std::make_error_code(std::errc::no_such_file_or_directory), "нет такого файла или каталога"},
        {std::make_error_code(std::errc::not_a_directory), "это не каталог"},
        {std::make_error_code(std::errc::is_a_directory), "это каталог"},
        {std::make_error_code(std::errc::permission_denied), "доступ запрещён"},
        {std::make_error_code(std::errc::file_exists), "файл уже существует"},
        {std::make_error_code(std::errc::no_space_on_device), "нет места на диске"},
        {std::error_code(ENOENT, std::system_category()), "нет такого файла или каталога"},
        {std::make_error_code(std::errc::argument_list_too_long), std::strerror(E2BIG)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemErrorText(c.code), c.text) << c.code.message();
        // Only generic-category codes are also passed as a bare errno value to the int overload.
        // The system-category ENOENT case checks that the error_code overload gives the same text
        // across categories.
        if (c.code.category() == std::generic_category()) {
            EXPECT_EQ(SystemErrorText(c.code.value()), c.text) << c.code.message();
        }
    }
}

TEST(Paths, TempDirIsFreshAndRemovedWithItsContent)
{
    fs::path kept;
    {
        CTempDir a, b;
        ASSERT_TRUE(a.Ok() && b.Ok());
        // Two directories alive at once must get different paths.
        EXPECT_NE(a.Path(), b.Path());
        fs::create_directories(a.Path() / "sub");
        WriteFile(a.Path() / "sub" / "file", "x");
        kept = a.Path();
    }
    // The directory outlived the scope only as a path. Leaving the scope removed it together with
    // its nested sub/file.
    EXPECT_FALSE(fs::exists(kept));
}

TEST(Process, EndsAreToldApart)
{
    CTempDir dir;
    struct {
        const char* what;
        fs::path program;
        std::vector<std::string> args;
        CProcessResult::EEnd end;
        int nStatus;
    } cases[] = {
        {"exit status", "/bin/sh", {"-c", "exit 3"}, CProcessResult::kExited, 3},
        {"signal", "/bin/sh", {"-c", "kill -9 $$"}, CProcessResult::kSignalled, 9},
        {"missing program", dir.Path() / "none", {}, CProcessResult::kNotStarted, 0},
        {"time limit", "/bin/sleep", {"20"}, CProcessResult::kTimedOut, 0},
    };
    for (const auto& c : cases) {
        CProcessOptions options;
        // The 300 ms limit applies to every case, but only sleep 20 runs long enough to reach it.
        options.timeLimit = std::chrono::milliseconds(300);
        const auto start = std::chrono::steady_clock::now();
        const CProcessResult result = RunProcess(c.program, c.args, options);
        EXPECT_EQ(result.end, c.end) << c.what;
        // nStatus holds the exit code for kExited and the signal number for kSignalled. kill -9 $$
        // kills the shell itself, giving 9. The other ends expect 0.
        EXPECT_EQ(result.nStatus, c.nStatus) << c.what;
        // The timed-out sleep must have been stopped rather than waited for, so every case ends
        // well under its 20 seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << c.what;
    }
    // A program that cannot start reports its reason in strWhy, in the same Russian as
    // SystemErrorText gives for ENOENT.
    EXPECT_EQ(RunProcess(dir.Path() / "none", {}).strWhy, "нет такого файла или каталога");
}

TEST(Process, RunsInItsWorkDirWithItsOutputInFiles)
{
    CTempDir dir, logs;
    CProcessOptions options;
    options.workDir = dir.Path();
    options.stdoutPath = logs.Path() / "out";
    options.stderrPath = logs.Path() / "err";
    // pwd proves the child ran in workDir, stderr lands in its own file, and "file" is created
    // relative to workDir rather than the test's directory.
    const CProcessResult result = RunProcess("/bin/sh", {"-c", "pwd; echo oops >&2; echo made > file"}, options);
    EXPECT_EQ(result.end, CProcessResult::kExited);
    EXPECT_EQ(ReadFile(logs.Path() / "out"), dir.Path().string() + "\n");
    EXPECT_EQ(ReadFile(logs.Path() / "err"), "oops\n");
    EXPECT_EQ(ReadFile(dir.Path() / "file"), "made\n");
}

// Each entry: the local time, the text in UTF-8, one line feed. A full log
// is moved aside whole, the one moved aside before it goes.
TEST(DebugLog, StampedUtf8EntriesAndAFullLogMovedAside)
{
    CTempDir state, home;
    // setenv changes the whole process, so the log and its fallback both land inside temporary
    // directories.
    setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    setenv("HOME", home.Path().c_str(), 1);
    const fs::path log = state.Path() / "Zandor" / "debug.txt";
    const fs::path old = state.Path() / "Zandor" / "debug.txt.1";
    // The stamp is 20 characters: date, space, time, space.
    const std::string stamp = "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ";
    DebugLog(std::string("Ошибка"_w));
    // The text already ends in a line feed, and the match requires only one, so none is added.
    DebugLog("second\n");
    EXPECT_TRUE(std::regex_match(ReadFile(log), std::regex(stamp + "Ошибка\n" + stamp + "second\n"))) << ReadFile(log);

    // Worked sizes: the log starts 40 bytes below the limit. "fits" adds 20+4+1=25 bytes, reaching
    // limit-15, and stays. "does not fit" would add 20+12+1=33, passing the limit, so the whole
    // log is moved to debug.txt.1, replacing "oldest".
    const std::string full(kDebugLogLimit - 40, 'x');
    WriteFile(old, "oldest");
    WriteFile(log, full);
    DebugLog("fits");
    const std::string appended = ReadFile(log);
    EXPECT_EQ(appended.substr(0, full.size()), full);
    EXPECT_TRUE(std::regex_match(appended.substr(full.size()), std::regex(stamp + "fits\n")));
    EXPECT_EQ(ReadFile(old), "oldest");
    DebugLog("does not fit");
    EXPECT_EQ(ReadFile(old).substr(0, full.size()), full);
    EXPECT_TRUE(std::regex_match(ReadFile(log), std::regex(stamp + "does not fit\n")));

    // A relative state directory does not count.
    setenv("XDG_STATE_HOME", "relative", 1);
    // A relative XDG_STATE_HOME is ignored, and the path falls back to HOME/.local/state.
    EXPECT_EQ(DebugLogPath(), home.Path() / ".local" / "state" / "Zandor" / "debug.txt");
    unsetenv("XDG_STATE_HOME");
}

TEST(Console, TextsCrossBetweenWindows1251AndUtf8)
{
    struct {
        std::string cp1251, utf8;
    } cases[] = {
        {std::string("Ошибка!"_w), "Ошибка!"},
        {std::string("ёЁ №"_w), "ёЁ №"},
        {"plain\t\n", "plain\t\n"},
        {"\x98", "\xEF\xBF\xBD"}, // the byte without a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(c.cp1251), c.utf8);
    EXPECT_EQ(FromUtf8("Путь/файл.md"), std::string("Путь/файл.md"_w));
    EXPECT_EQ(FromUtf8("日本"), "??");
}

// The place of a translator error, told GCC-style.
TEST(ErrorLocation, LineAndColumnOfTheErrorPosition)
{
    struct {
        const char* what;
        std::string source;
        int offset;
        std::string where;
    } cases[] = {
        {"first byte", "A = (;", 0, "1:1"},
        {"third line", std::string("Перем А;\r\nА = 1;\r\nА = (;"_w), 22, "3:5"},
        {"end of text", "A = 1", 5, "1:6"},
    };
    for (const auto& c : cases) {
        CModuleTranslator translator;
        translator.SetSource(c.source);
        try {
            // The position is read back afterward through the static GetPosition, not from the
            // caught object, so catching and dropping the pointer is enough.
            translator.ThrowError("message", c.offset);
        } catch (CTranslateError*) {
        }
        EXPECT_EQ(LineAndColumn(translator.SourceText(), size_t(CTranslateError::GetPosition())), c.where) << c.what;
    }
}

// The lines shown under an error message: at most two before the error's
// line, numbers in one width, a caret under the column that tabs keep in line.
TEST(ErrorLocation, SourceExcerptEndsWithACaretUnderTheColumn)
{
    struct {
        const char* what;
        std::string source;
        std::size_t offset;
        std::string excerpt;
    } cases[] = {
        {"first byte", "A = (;", 0, "1 | A = (;\n  | ^\n"},
        {"CR LF lines, the first dropped", "a\r\nb\r\nc\r\nA = (;\r\n", 13,
         "2 | b\n3 | c\n4 | A = (;\n  |     ^\n"},
        {"tabs before the column", "x\n\t\tA = (;", 6, "1 | x\n2 | \t\tA = (;\n  | \t\t  ^\n"},
        {"end of text after a line end", "A = 1;\n", 7, "1 | A = 1;\n2 | \n  | ^\n"},
        {"numbers of two widths", "1\n2\n3\n4\n5\n6\n7\n8\n9\nA(", 19, " 8 | 8\n 9 | 9\n10 | A(\n   |  ^\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SourceExcerpt(c.source, c.offset), c.excerpt) << c.what;
}

} // namespace
