// "zandor run": the program itself translates a module, builds it with the
// runtime library and runs it; the module's exit status comes back. The
// Wine tests run these with zandor.exe, whose compiler is Debian's mingw-w64
// g++ reached through cxx_bridge.exe.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>

#include "tooltest/ToolRun.h"
#include "Cp1251.h"
#include "ModuleTranslator.h"
#ifndef ZANDOR_WINE
#include "support/SyntaxCheck.h"
#endif

namespace {

using namespace tooltest;

const fs::path kPrograms = fs::path(ZANDOR_TESTS_DIR) / "run" / "programs";

// An environment variable of the programs a test starts, for one scope;
// nullopt unsets it.
class CEnvironmentVariable {
public:
    CEnvironmentVariable(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        Set(value);
    }
    ~CEnvironmentVariable() { Set(m_old); }
    CEnvironmentVariable(const CEnvironmentVariable&) = delete;
    CEnvironmentVariable& operator=(const CEnvironmentVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(m_name, value->c_str(), 1);
        else
            unsetenv(m_name);
    }

    const char* m_name;
    std::optional<std::string> m_old;
};

// The compiler zandor is told to use: on Linux the one the project was
// built with, found on PATH by its bare name; under Wine the bridge, found
// beside zandor.exe.
std::string TestCompiler()
{
#ifdef ZANDOR_WINE
    return "cxx_bridge";
#else
    return fs::path(ZANDOR_CXX).filename().string();
#endif
}

class ZandorRun : public ::testing::Test {
protected:
    // The module file as 1C keeps it: Windows-1251.
    fs::path Module(const std::string& name, const std::string& utf8Text)
    {
        const fs::path path = m_work.Path() / name;
        std::ofstream(path, std::ios::binary) << FromUtf8(utf8Text);
        return path;
    }
    CRun Run(const fs::path& module) { return RunTool("zandor", {"run", Arg(module)}, m_work.Path()); }

    CTempDir m_work;
    CEnvironmentVariable m_compiler{"ZANDOR_CXX", TestCompiler()};
    // what cxx_bridge.exe runs (unused on Linux)
    CEnvironmentVariable m_script{"ZANDOR_CXX_SCRIPT", ZANDOR_TESTS_DIR "/wine/mingw-cxx.sh"};
};

TEST_F(ZandorRun, PrintsWhatTheProgramPrints)
{
    const CRun run = Run(Module("byref.1s", ReadFile(kPrograms / "byref.1s")));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ReadFile(kPrograms / "byref.out"));
    EXPECT_EQ(run.nStatus, 0);
}

TEST_F(ZandorRun, PassesAnUncaughtErrorAndItsStatusThrough)
{
    const CRun run = Run(Module("uncaught.1s", ReadFile(kPrograms / "uncaught.1s")));
    EXPECT_EQ(run.out, ReadFile(kPrograms / "uncaught.out"));
    EXPECT_EQ(run.err, ReadFile(kPrograms / "uncaught.err"));
    EXPECT_EQ(run.nStatus, 1);
}

// As the option modes tell it: place, reason, the line and a caret.
TEST_F(ZandorRun, ReportsASourceErrorAtItsPlaceAndRunsNothing)
{
    const fs::path module = Module("broken.1s", "Сообщить(1);\n\tА = (1 + ;\n");
    const CRun run = Run(module);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, Arg(module) + ":2:11: ошибка: Ожидается символ ')'\n\tА = (1 + ;\n\t         ^\n");
    EXPECT_EQ(run.nStatus, 1);
}

// The compiler's message at the module's line and column, with that line and
// a caret, also inside the C++ of a "//cpp:" line.
TEST_F(ZandorRun, ReportsACompileErrorAtTheModulesPlace)
{
    const fs::path module = Module("names.1s", "Процедура Показ()\n"
                                               "\tСообщить(1);\n"
                                               "КонецПроцедуры\n"
                                               "\n"
                                               "// далее ошибки\n"
                                               "Сообщить(2); //cpp:int q = nosuch;\n"
                                               "\tИтог = 1 + НетТакойФункции(2);\n");
    const CRun run = Run(module);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("\n" + Arg(module) + ":6:28: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" was not declared in this scope\nСообщить(2); //cpp:int q = nosuch;\n" +
                           std::string(27, ' ') + "^\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\n" + Arg(module) + ":7:13: error: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" was not declared in this scope\n\tИтог = 1 + НетТакойФункции(2);\n\t           ^\n"),
              std::string::npos)
        << run.err;
    // No place of the C++ text is told.
    EXPECT_EQ(run.err.find("module.cpp"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("plain.cpp"), std::string::npos) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

// A program written in a modern editor: UTF-8, with or without a byte order
// mark, runs as its Windows-1251 twin; a character Windows-1251 lacks is a
// source error at its place.
TEST_F(ZandorRun, TakesAModuleTextInUtf8)
{
    const std::string program = "Сообщить(\"Привет, \" + СтрДлина(\"ёж\"));\n";
    for (const std::string& text : {program, "\xEF\xBB\xBF" + program}) {
        const fs::path module = m_work.Path() / "utf8.1s";
        std::ofstream(module, std::ios::binary) << text;
        const CRun run = Run(module);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "Привет, 2\n");
        EXPECT_EQ(run.nStatus, 0);
    }
    const fs::path module = m_work.Path() / "euro.1s";
    std::ofstream(module, std::ios::binary) << "Сообщить(1);\nА = \"€\u4E2D\";\n";
    const CRun run = Run(module);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(Arg(module) + ":2:", 0), 0u) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

// The bundled example defines Сумма and Показать, names of built-ins too.
TEST_F(ZandorRun, RunsTheBundledExample)
{
    const CRun run = Run(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Итог: 55\n");
    EXPECT_EQ(run.nStatus, 0);
}

// A module's own routines named like built-ins are called by their bare
// names, beside built-ins it calls, declared ahead or not; a name that
// nothing declares is told by that name, not as an ambiguity.
TEST_F(ZandorRun, CallsTheModulesOwnRoutinesNamedLikeBuiltins)
{
    const std::string routines = "Функция Сумма(А, Б) Далее\n"
                                 "Процедура Показать()\n\tСообщить(Сумма(1, 1));\nКонецПроцедуры\n"
                                 "Функция Сумма(А, Б)\n\tВозврат А + Б;\nКонецФункции\n"
                                 "Процедура Состояние(Т)\n\tСообщить(\"> \" + Т);\nКонецПроцедуры\n";
    const struct {
        const char* what;
        std::string body;
        int nStatus;
        std::string out;
        std::string told; // in the compiler's messages
    } cases[] = {
        {"own routines and built-ins", "Показать();\nСостояние(Строка(Сумма(2, 3)));\n", 0, "2\n> 5\n", ""},
        {"a name nothing declares", "Сообщить(Сумма(1, ДругойМодуль));\n", 1, "", "DrugojModul"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun run = Run(Module("own.1s", routines + c.body));
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.nStatus, c.nStatus);
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_EQ(run.err.rfind(ToUtf8(std::string("Ошибка компиляции "_w)), 0), 0u) << run.err;
            EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find("ambiguous"), std::string::npos) << run.err;
        }
    }
}

#ifndef ZANDOR_WINE
// Every module text of the corpus that compiles against the runtime
// interface with no name missing (the corpus compile check) gets past the
// C++ compiler in zandor run too; what it does then is its own business.
TEST_F(ZandorRun, BuildsEveryCorpusModuleThatCompilesCleanly)
{
    const std::vector<fs::path> modules = CorpusModuleTexts();
    if (modules.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    size_t nClean = 0;
    for (const fs::path& module : modules) {
        CModuleTranslator translator;
        std::string cpp;
        try {
            cpp = translator.TranslateModule(ReadFile(module), "");
        } catch (CTranslateError*) {
            continue;
        }
        std::set<std::string> undeclared;
        std::string others;
        CheckModule(cpp, translator.RoutinesNamedLikeBuiltins(), undeclared, others);
        if (!undeclared.empty() || !others.empty())
            continue;
        ++nClean;
        SCOPED_TRACE(module.filename().string());
        const CRun run = Run(module);
        EXPECT_NE(run.err.rfind(ToUtf8(std::string("Ошибка компиляции "_w)), 0), 0u) << run.err;
    }
    std::cout << "[ corpus  ] " << nClean << " of " << modules.size()
              << " module texts compile with no name missing, and build in zandor run\n";
    EXPECT_GT(nClean, 0u);
}
#endif

TEST_F(ZandorRun, ReportsWhatTheCompilerSaid)
{
    const CRun run = Run(Module("cpp.1s", "//cpp: this is no C++\nСообщить(1);\n"));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(ToUtf8(std::string("Ошибка компиляции "_w)), 0), 0u) << run.err;
    EXPECT_NE(run.err.find("error:"), std::string::npos) << run.err;
    // the CR LF of a Windows compiler's lines is not doubled on the way
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

// A link that fails is told as the build told it, at the module's line (the
// linker writes the module's path its own way).
TEST_F(ZandorRun, ReportsAFailedLinkAsTheBuildToldIt)
{
    const fs::path module = Module("link.1s", "//cpp:void Nowhere();\nСообщить(1);\n//cpp:Nowhere();\n");
    const CRun run = Run(module);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("link.1s:3: undefined reference to `Nowhere()'"), std::string::npos) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

// ZANDOR_CXX before CXX; each a path or a name looked for on PATH; without
// either, the compiler of the build (on Windows g++ on PATH).
TEST_F(ZandorRun, TellsACompilerThatCannotStart)
{
    const fs::path module = Module("one.1s", "Сообщить(1);\n");
    const std::string missing = Arg(m_work.Path() / "no-such-cxx");
    struct SCase {
        std::optional<std::string> zandorCxx, cxx;
        std::string told;
    };
    std::vector<SCase> cases = {
        {"no-such-cxx", TestCompiler(), "no-such-cxx"},
        {missing, std::nullopt, missing},
        {std::nullopt, "no-such-cxx", "no-such-cxx"},
        {"", "no-such-cxx", "no-such-cxx"},
    };
    if (kWindows)
        cases.push_back({std::nullopt, std::nullopt, "g++"});
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.told);
        const CEnvironmentVariable zandorCxx("ZANDOR_CXX", c.zandorCxx), cxx("CXX", c.cxx);
        const CRun run = Run(module);
        const std::string told = ToUtf8(std::string("Не удалось запустить компилятор C++ "_w)) + c.told + ": ";
        const std::string hint =
            ToUtf8(std::string("\nДля zandor run нужен компилятор C++20: укажите его в переменной ZANDOR_CXX или CXX\n"_w));
        EXPECT_EQ(run.err.substr(0, told.size()), told) << run.err;
        EXPECT_TRUE(run.err.ends_with(hint)) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.nStatus, 1);
    }
}

TEST_F(ZandorRun, TakesZandorCxxBeforeCxx)
{
    const CEnvironmentVariable cxx("CXX", "no-such-cxx");
    const CRun run = Run(Module("one.1s", "Сообщить(1);\n"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(run.nStatus, 0);
}

#ifdef ZANDOR_WINE
// The whole run suite through zandor.exe: the Windows runtime (its dates
// from the Windows clock functions, its decimals, its errors) prints what
// the Linux one prints; the run suite builds them directly on Linux.
TEST_F(ZandorRun, RunsTheProgramsOfTheRunSuiteAsOnLinux)
{
    for (const auto& entry : fs::directory_iterator(kPrograms)) {
        if (entry.path().extension() != ".1s")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        fs::path expected = entry.path();
        const CRun run = Run(Module(entry.path().filename().string(), ReadFile(entry.path())));
        EXPECT_EQ(run.out, ReadFile(expected.replace_extension(".out")));
        const bool bUncaught = fs::exists(expected.replace_extension(".err"));
        EXPECT_EQ(run.err, bUncaught ? ReadFile(expected) : "");
        EXPECT_EQ(run.nStatus, bUncaught ? 1 : 0);
    }
}

// The folder of the Windows .zip holds what run needs beside zandor.exe,
// wherever it is unpacked (here under a Cyrillic name).
TEST_F(ZandorRun, RunsFromTheWindowsFolderWhereverItLies)
{
    const fs::path folder = m_work.Path() / "Зандор";
    fs::copy(ZANDOR_WINDOWS_PACKAGE_DIR, folder, fs::copy_options::recursive);
    const CEnvironmentVariable compiler("ZANDOR_CXX", Arg(BinDir() / "cxx_bridge.exe"));
    const fs::path module = Module("valuelist.1s", ReadFile(kPrograms / "valuelist.1s"));
    CProcessOptions options;
    options.workDir = m_work.Path();
    options.stdoutPath = m_work.Path() / "out";
    options.stderrPath = m_work.Path() / "err";
    const CProcessResult result = RunProcess(ZANDOR_WINE, {Arg(folder / "zandor.exe"), "run", Arg(module)}, options);
    EXPECT_EQ(ReadFile(options.stderrPath), "");
    EXPECT_EQ(UnixLines(ReadFile(options.stdoutPath)), ReadFile(kPrograms / "valuelist.out"));
    EXPECT_EQ(result.nStatus, 0);
}
#endif

} // namespace
