// zandor.exe under Wine against the Linux zandor: the same C++ apart from
// the line ends, the same messages and exit statuses, Unicode paths, and
// its tools looked for beside itself.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <set>

#include "tooltest/ToolRun.h"
#include "wine/LinuxZandor.h"
#include "Cp1251.h"
#include "Paths.h"
#include "Version.h"

namespace {

using namespace tooltest;

// %LOCALAPPDATA%\Zandor\debug.txt inside the Wine prefix.
fs::path WineDebugLog()
{
    const passwd* user = getpwuid(getuid());
    return fs::path(ZANDOR_WINE_PREFIX) / "drive_c" / "users" / (user ? user->pw_name : "") / "AppData" / "Local"
        / "Zandor" / "debug.txt";
}

class ZandorExe : public ::testing::Test {
protected:
    // Both programs on one source, each into out.cpp of a directory of its own.
    void ExpectTheLinuxCpp(const fs::path& source)
    {
        CTempDir linux;
        const CRun expected = RunLinuxZandor({source.string(), "out.cpp"}, linux.Path());
        ASSERT_EQ(expected.nStatus, 0) << expected.err;
        const CRun run = RunTool("zandor", {Arg(source), "out.cpp"}, m_work.Path());
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const std::string cpp = ReadFile(linux.Path() / "out.cpp");
        ASSERT_FALSE(cpp.empty());
        EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), WindowsLines(cpp));
        EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{"out.cpp"});
    }

    CTempDir m_work;
};

TEST_F(ZandorExe, TranslatesTheExampleAsOnLinux)
{
    ExpectTheLinuxCpp(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md");
}

TEST_F(ZandorExe, TranslatesTheRealFilesOfTheCorpusAsOnLinux)
{
    if (!fs::exists(Corpus() / "expected"))
        GTEST_SKIP() << "no corpus at " << Corpus();
    for (const CCorpusFile& file : CorpusFiles({"md"})) {
        SCOPED_TRACE(file.key);
        fs::remove(m_work.Path() / "out.cpp");
        ExpectTheLinuxCpp(file.path);
    }
}

// Cyrillic in the source's and the output's directories and names, passed
// through Wine as UTF-16 whatever the code page.
TEST_F(ZandorExe, TakesCyrillicPaths)
{
    const fs::path source = m_work.Path() / "Обработки" / "пример.md";
    const fs::path output = m_work.Path() / "Результат" / "модуль.cpp";
    fs::create_directories(source.parent_path());
    fs::create_directories(output.parent_path());
    fs::copy_file(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md", source);
    const CRun run = RunTool("zandor", {Arg(source), Arg(output)}, m_work.Path());
    EXPECT_EQ(run.nStatus, 0) << run.err;
    CTempDir linux;
    RunLinuxZandor({source.string(), "out.cpp"}, linux.Path());
    EXPECT_EQ(ReadFile(output), WindowsLines(ReadFile(linux.Path() / "out.cpp")));
}

// The option mode of many inputs, Cyrillic names on both sides: the same
// files as the Linux program writes.
TEST_F(ZandorExe, TranslatesInputsIntoADirectoryAsOnLinux)
{
    const fs::path input = m_work.Path() / "Обработки";
    fs::create_directories(input);
    fs::copy_file(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md", input / "пример.md");
    WriteFile(input / "модуль.1s", ReadFile(Fixture("module.txt")));
    CTempDir linux;
    const CRun expected = RunLinuxZandor({"-o", (linux.Path() / "Выход").string(), input.string()}, linux.Path());
    ASSERT_EQ(expected.nStatus, 0) << expected.err;
    const CRun run = RunTool("zandor", {"-o", Arg(m_work.Path() / "Выход"), Arg(input)}, m_work.Path());
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // The configuration gets a directory of its own beside the module's file.
    size_t nFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(linux.Path() / "Выход")) {
        const fs::path name = fs::relative(entry.path(), linux.Path() / "Выход");
        EXPECT_EQ(fs::is_directory(m_work.Path() / "Выход" / name), entry.is_directory()) << name;
        if (entry.is_regular_file()) {
            EXPECT_EQ(ReadFile(m_work.Path() / "Выход" / name), WindowsLines(ReadFile(entry.path()))) << name;
            ++nFiles;
        }
    }
    EXPECT_GE(nFiles, 2u);
}

// Relative names, so that both programs name the same file; the same from
// zandor.com, the console twin a command prompt runs for "zandor".
TEST_F(ZandorExe, TellsErrorsAsOnLinux)
{
    WriteFile(m_work.Path() / "bad.1s", std::string("Перем А;\r\nЕсли А Тогда\r\n\tА = (2;\r\nКонецЕсли;\r\n"_w));
    WriteFile(m_work.Path() / "empty.1s", "");
    const std::vector<std::vector<std::string>> cases = {
        {"bad.1s", "out.cpp"},
        {"empty.1s", "out.cpp"},
        {"missing.md", "out.cpp"},
        {"bad.1s"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + " " + std::to_string(args.size()));
        CTempDir linux;
        fs::copy(m_work.Path(), linux.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const CRun expected = RunLinuxZandor(args, linux.Path());
        EXPECT_NE(expected.err, "");
        for (const char* program : {"zandor", "zandor.com"}) {
            SCOPED_TRACE(program);
            fs::remove(m_work.Path() / "out.cpp");
            const CRun run = RunTool(program, args, m_work.Path());
            EXPECT_EQ(run.nStatus, expected.nStatus);
            EXPECT_EQ(run.err, expected.err);
            EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), ReadFile(linux.Path() / "out.cpp"));
        }
    }
}

// The help names the program as Windows users call it, says what its
// desktop start does and how run finds its compiler there.
TEST_F(ZandorExe, HelpSpeaksOfWindows)
{
    const CRun run = RunTool("zandor", {"--help"}, m_work.Path());
    EXPECT_EQ(run.nStatus, 0);
    const std::string& help = run.out;
    for (const char* line : {"  zandor.exe\n      окно компиляции обработки (программа Windows; так же при\n"
                             "      запуске из Проводника или с ярлыка)\n",
                             "  zandor.exe run ИСХОДНЫЙ\n",
                             "      %ZANDOR_CXX%, иначе %CXX%, иначе g++ из PATH (MinGW-w64,\n",
                             "  zandor.exe run Модуль.1s\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << help;
    EXPECT_EQ(help.find("  zandor "), std::string::npos) << help;
}

// The folder of the .zip: a README for Windows users (CR LF, for Notepad),
// not the repository's, and the template set the compile dialog falls back on.
TEST(WindowsFolder, HoldsItsOwnReadmeAndTheTemplateSet)
{
    const fs::path folder = ZANDOR_WINDOWS_PACKAGE_DIR;
    const std::string readme = ReadFile(folder / "README.txt");
    EXPECT_EQ(readme.rfind("Zandor " + std::string(kVersion) + " for Windows\r\n", 0), 0u) << readme;
    EXPECT_NE(readme.find("zandor run example.md"), std::string::npos);
    EXPECT_EQ(UnixLines(readme).find('\r'), std::string::npos);
    EXPECT_FALSE(fs::exists(folder / "README.md"));
    for (const char* name : {"Dialog.rc", "Resource.h", "DialogDlg.cpp", "DialogDlg.h", "DialogSupport.h"})
        EXPECT_EQ(ReadFile(folder / "templates" / name),
                  ReadFile(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "templates" / name)) << name;
}

// The programs of both zips as Windows loads them, read rather than run
// (where the kernel runs no 32-bit program, Wine runs none either): the
// machine each is for, the windows subsystem for zandor.exe and the console
// for the others, and only DLLs that every Windows has, the C++ runtime,
// winpthread and zlib being linked in.
TEST(WindowsFolder, ProgramsAreForTheirMachineAndNeedOnlySystemDlls)
{
    const fs::path objdump = FindProgram("x86_64-w64-mingw32-objdump");
    if (objdump.empty())
        GTEST_SKIP() << "no x86_64-w64-mingw32-objdump (Debian's binutils-mingw-w64-x86-64)";
    const std::set<std::string> kSystemDlls = {"ADVAPI32.DLL", "COMCTL32.DLL", "COMDLG32.DLL", "GDI32.DLL",
                                               "KERNEL32.DLL", "MSVCRT.DLL",   "OLE32.DLL",    "SHELL32.DLL",
                                               "USER32.DLL"};
    const struct {
        fs::path folder;
        std::string format;
    } builds[] = {{ZANDOR_WINDOWS_PACKAGE_DIR, "pei-x86-64"}, {ZANDOR_WINDOWS_X86_PACKAGE_DIR, "pei-i386"}};
    const struct {
        const char* file;
        const char* subsystem;
    } programs[] = {{"zandor.exe", "(Windows GUI)"},
                    {"zandor.com", "(Windows CUI)"},
                    {"stgpick.exe", "(Windows CUI)"},
                    {"infrax.exe", "(Windows CUI)"}};
    const CTempDir temp;
    for (const auto& build : builds) {
        for (const auto& program : programs) {
            const fs::path file = build.folder / program.file;
            SCOPED_TRACE(file.string());
            ASSERT_TRUE(fs::is_regular_file(file));
            CProcessOptions options;
            options.stdoutPath = temp.Path() / "headers.txt";
            const CProcessResult result = RunProcess(objdump, {"-p", file.string()}, options);
            ASSERT_EQ(result.end, CProcessResult::kExited) << result.strWhy;
            const std::string headers = ReadFile(options.stdoutPath);
            EXPECT_NE(headers.find("file format " + build.format + "\n"), std::string::npos);
            const size_t subsystem = headers.find("\nSubsystem\t");
            ASSERT_NE(subsystem, std::string::npos);
            EXPECT_NE(headers.substr(subsystem, headers.find('\n', subsystem + 1) - subsystem).find(program.subsystem),
                      std::string::npos);
            std::set<std::string> dlls;
            for (size_t at = headers.find("DLL Name: "); at != std::string::npos; at = headers.find("DLL Name: ", at + 1)) {
                std::string dll = headers.substr(at + 10, headers.find('\n', at) - at - 10);
                for (char& c : dll)
                    c = char(std::toupper(static_cast<unsigned char>(c)));
                dlls.insert(dll);
            }
            EXPECT_TRUE(dlls.count("KERNEL32.DLL"));
            for (const std::string& dll : dlls)
                EXPECT_TRUE(kSystemDlls.count(dll)) << dll;
        }
    }
}

TEST_F(ZandorExe, LogsASourceErrorUnderLocalAppData)
{
    const std::string module = std::string("Процедура А()\r\n\tЕсли 1 Тогда\r\nКонецПроцедуры\r\n"_w);
    WriteFile(m_work.Path() / "bad.1s", module);
    const std::string before = ReadFile(WineDebugLog());
    const CRun run = RunTool("zandor", {"bad.1s", "out.cpp"}, m_work.Path());
    EXPECT_EQ(run.nStatus, 1);
    const std::string log = ReadFile(WineDebugLog());
    ASSERT_GT(log.size(), before.size()) << WineDebugLog();
    const std::string added = log.substr(before.size());
    // A time stamp "YYYY-MM-DD HH:MM:SS ", then the message in UTF-8; text
    // mode gives its line ends as CR LF.
    const size_t nStamp = std::string("2026-01-01 00:00:00 ").size();
    ASSERT_GT(added.size(), nStamp);
    EXPECT_NE(run.err.find(added.substr(nStamp, added.find('\r') - nStamp)), std::string::npos) << run.err;
    EXPECT_NE(added.find("\r\n"), std::string::npos);
}

// A zandor.exe copied away from its tools says which one it could not start.
TEST_F(ZandorExe, ReportsAMissingTool)
{
    const fs::path alone = m_work.Path() / "Один";
    fs::create_directory(alone);
    fs::copy_file(BinDir() / "zandor.exe", alone / "zandor.exe");
    CTempDir logs;
    CProcessOptions options;
    options.workDir = m_work.Path();
    options.stderrPath = logs.Path() / "err";
    const CProcessResult result = RunProcess(ZANDOR_WINE,
        {Arg(alone / "zandor.exe"), Arg(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md"), "out.cpp"},
        options);
    EXPECT_EQ(result.nStatus, 1);
    const std::string told = "Не удалось запустить " + Arg(alone / "stgpick.exe") + ": ";
    const std::string err = ReadFile(logs.Path() / "err");
    EXPECT_EQ(err.substr(0, told.size()), told) << err;
    EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), "");
}

// RunProcess on Windows: arguments arrive as they were given, a child that
// hangs is stopped at the time limit, a missing program is told.
TEST(ProcessWin32, PassesArgumentsStopsAtTheLimitAndTellsAMissingProgram)
{
    CTempDir dir;
    const CRun run = RunTool("process_probe", {}, dir.Path());
    EXPECT_EQ(run.nStatus, 0) << run.err;
    EXPECT_EQ(run.out,
        "echo: end 0, status 7\n"
        "[a b]\n[q\"uote]\n[back\\]\n[back\\\" x]\n[]\n[tab\there]\n[Кириллица]\n"
        "hang: timed out 1, soon 1\n"
        "missing: not started 1, told 1\n");
}

} // namespace
