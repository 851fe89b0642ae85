// A program built by zandor run's compile step from C++ with line
// directives is debugged at the lines of its 1C text: gdb stops at a
// breakpoint set on a 1C line and lists that line of the module.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "LineMap.h"
#include "ModuleRun.h"
#include "ModuleTranslator.h"
#include "Paths.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// English keywords and names, so that gdb's listing is the same bytes in
// any code page.
const std::string kModule = "// debugged\r\n"
                            "Procedure ShowTwice(Value)\r\n"
                            "\tTwice = Value * 2;\r\n"
                            "\tMessage(Twice);\r\n"
                            "EndProcedure\r\n"
                            "\r\n"
                            "ShowTwice(21);\r\n";

} // namespace

TEST(Debugger, StopsAtABreakpointOnAOneCLineAndListsIt)
{
    const fs::path gdb = FindProgram("gdb");
    if (gdb.empty())
        GTEST_SKIP() << "gdb is not installed (Debian package gdb; scripts/deps.sh installs it)";
    const CTempDir temp;
    ASSERT_TRUE(temp.Ok()) << temp.Why();
    const fs::path module = temp.Path() / "module.1s";
    std::ofstream(module, std::ios::binary) << kModule;

    CModuleTranslator translator;
    translator.m_bMarkLines = true;
    const std::string cpp = translator.TranslateModule(kModule, "");
    const fs::path cppPath = temp.Path() / "module.cpp";
    std::ofstream(cppPath, std::ios::binary)
        << WithLineDirectives(cpp, translator.m_lineMap.lines, module.string(), cppPath.string());
    const fs::path exe = temp.Path() / "module";
    const fs::path log = temp.Path() / "compile.log";
    const CProcessResult compiled =
        CompileModule(cppPath, exe, log, RuntimeBuild(ZANDOR_BIN_DIR), translator.RoutinesNamedLikeBuiltins());
    ASSERT_EQ(compiled.end, CProcessResult::kExited) << compiled.strWhy;
    ASSERT_EQ(compiled.nStatus, 0) << ReadText(log);

    CProcessOptions options;
    options.stdoutPath = temp.Path() / "gdb.txt";
    options.stderrPath = temp.Path() / "gdb.err";
    options.timeLimit = std::chrono::minutes(2);
    const CProcessResult debugged =
        // A sanitized runtime's leak check cannot work under the debugger.
        RunProcess(gdb, {"-nx", "-batch", "-ex", "set environment ASAN_OPTIONS=detect_leaks=0", "-ex",
                         "break module.1s:4", "-ex", "run", "-ex", "info line", "-ex", "list 4,4", "-ex", "continue",
                         exe.string()},
                   options);
    ASSERT_EQ(debugged.end, CProcessResult::kExited) << debugged.strWhy;
    const std::string session = ReadText(options.stdoutPath);
    const size_t stop = session.find("Breakpoint 1, ShowTwice (Value=...) at " + module.string() + ":4\n");
    EXPECT_NE(stop, std::string::npos) << session;
    EXPECT_NE(session.find("Line 4 of \"" + module.string() + "\""), std::string::npos) << session;
    // Where it stopped, and what "list" shows: line 4 of the module.
    EXPECT_NE(session.find("\n4\t\tMessage(Twice);\n", stop), std::string::npos) << session;
    EXPECT_NE(session.find("\n4\t\tMessage(Twice);\n", session.find("Line 4 of")), std::string::npos) << session;
    // Going on, the program prints what the lines compute and ends.
    EXPECT_NE(session.find("\n42\n", stop), std::string::npos) << session;
    EXPECT_NE(session.find("exited normally"), std::string::npos) << session;
}
