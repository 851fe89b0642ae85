// The option modes of zandor, run as the program: help and version, many
// inputs (a configuration written by fixtures/config/make_fixtures.js, a
// directory, UTF-8 texts), the headless ert compile against the desktop
// road, and every configuration of the corpus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "tooltest/ToolRun.h"
#include "ZandorRun.h"
#include "Configuration.h"
#include "Cp1251.h"
#include "ErtCompile.h"
#include "ModuleTranslator.h"
#include "Version.h"
#include "support/Files.h"
#include "support/NotifyRecorder.h"

namespace {

using namespace tooltest;

// The fixture configuration, whose module Отчет.Остатки holds a syntax error; the tests below
// count on that single error giving exit status 1 while the other eight modules are written.
const fs::path kConfig = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "config" / "config.md";
const fs::path kTemplates = fs::path(ZANDOR_SOURCE_DIR) / "examples" / "templates";

// Converts Windows-1251 bytes, such as the _w literals here, to UTF-8, the form in which the
// program's messages and file names are compared.
std::string U(std::string_view cp1251) { return ToUtf8(cp1251); }

// Translates module text in this process with an empty second argument; every .cpp the program
// writes must equal this result byte for byte.
std::string TranslateText(const std::string& text)
{
    CModuleTranslator translator;
    return translator.TranslateModule(text, "");
}

// Every file below root with its path relative to it, sorted.
std::vector<std::string> Tree(const fs::path& root)
{
    std::vector<std::string> names;
    // Only regular files are listed, so the directories the program makes never add to the counts
    // the tests check.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            names.push_back(entry.path().lexically_relative(root).string());
    // Sorting makes the list independent of the order in which the file system returns entries.
    std::sort(names.begin(), names.end());
    return names;
}

// Relative arguments such as "out" and "m.1s" resolve inside m_work, which is why Out() is built
// from m_work.
class CommandLine : public CZandorRunTest {
protected:
    fs::path Out() const { return m_work.Path() / "out"; }
};

TEST_F(CommandLine, HelpVersionAndWrongCommandLines)
{
    // Captured once, so later cases can compare whole outputs against it.
    const std::string help = Zand({"--help"}).out;
    // rfind with position 0 only matches at the very start, so this checks that the help opens
    // with its title line.
    EXPECT_EQ(help.rfind(U("Zandor переводит модули 1С:Предприятия 7.7 на C++.\n"_w), 0), 0u) << help;
    // Every mode with an example; run with the variables that choose its compiler.
    for (const char* line : {"  zandor -o out 1Cv7.MD\n", "  zandor run ИСХОДНЫЙ\n", "  zandor run Модуль.1s\n",
                             "      $ZANDOR_CXX, иначе $CXX, иначе тот, которым собран Zandor\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << help;
    // Every usage error ends with this pointer to the help, after its own message.
    const std::string hint = U("Справка: zandor --help\n"_w);
    // Status 2 marks a rejected command line and 0 a help or version run. Status 1 marks a run
    // that got past parsing and failed on its input.
    const struct {
        std::vector<std::string> args;
        int nStatus;
        std::string out, err;
    } cases[] = {
        {{"--help"}, 0, help, ""},
        {{"-h"}, 0, help, ""},
        {{"-o", "out", "--help"}, 0, help, ""},
        {{"--version"}, 0, "Zandor " + std::string(kVersion) + "\n" + std::string(kWebAddress) + "\n", ""},
        {{"-x"}, 2, "", "zandor: " + U("неизвестный параметр "_w) + "-x\n" + hint},
        {{"-o"}, 2, "", "zandor: " + U("параметру "_w) + "-o" + U(" не хватает значения"_w) + "\n" + hint},
        {{"-o", "out"}, 2, "", "zandor: " + U("не указаны входы"_w) + "\n" + hint},
        {{"-j", "0", "-o", "out", "a.1s"}, 2, "", "zandor: " + U("-j ждет число от 1, а не "_w) + "0\n" + hint},
        {{"--output-encoding", "koi8-r", "-o", "out", "a.1s"}, 2, "",
         "zandor: " + U("неизвестная кодировка "_w) + "koi8-r" + U(" (utf-8 или windows-1251)"_w) + "\n" + hint},
        {{"--ert", "a.ert", "-o", "out"}, 2, "", "zandor: --ert " + U("требует"_w) + " --templates\n" + hint},
        {{"--ert", "a.ert", "--templates", "t", "--output-encoding", "utf-8", "-o", "out"}, 2, "",
         "zandor: " + U("-j и --output-encoding не действуют с --ert"_w) + "\n" + hint},
        {{"--ert", "a.ert", "--templates", "t", "-o", "out", "b.1s"}, 2, "",
         "zandor: " + U("с --ert лишний вход "_w) + "b.1s\n" + hint},
        {{"--project", "-o", "out", "a.md", "b.md"}, 2, "",
         "zandor: --project " + U("ждет ровно один вход: конфигурацию .md"_w) + "\n" + hint},
        {{"--project", "--ert", "a.ert", "--templates", "t", "-o", "out"}, 2, "",
         "zandor: --project " + U("и"_w) + " --ert " + U("исключают друг друга"_w) + "\n" + hint},
        {{"a.1s", "-o"}, 1, "", ""}, // not an option run: the two-argument form, a missing file
        // neither an option run nor two arguments: the usage box and the way to the help
        {{"run"}, 2, "", kUsage},
        {{"help"}, 2, "", kUsage},
        {{"run", "a.1s", "b"}, 2, "", kUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CRun run = Zand(c.args);
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.out, c.out);
        // Stderr is only pinned for statuses other than 1; the one status-1 case fails on a
        // missing a.1s, whose message is left unchecked.
        if (c.nStatus != 1) {
            EXPECT_EQ(run.err, c.err);
        }
    }
    // No case may create the output directory, not even "-o out --help", so help, version and
    // rejected command lines leave the disk untouched.
    EXPECT_FALSE(fs::exists(Out()));
}

TEST_F(CommandLine, ConfigurationWithAnErrorWritesAllOthers)
{
    const CRun run = Zand({"-o", "out", kConfig.string()});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.out, "");
    // The caret line keeps the source's two tabs and then 9 spaces, putting the caret at column
    // 12. Counting А=3, space=4, '='=5, space=6, '('=7, '1'=8, space=9, '+'=10, space=11 lands on
    // the ';' at 12. The summary then counts 9 modules: 8 translated and 1 with errors.
    EXPECT_EQ(run.err, kConfig.string() + U("/Отчет.Остатки:3:12: ошибка: Ожидается символ ')'\n"_w) +
                           U("\t\tА = (1 + ;\n"_w) + "\t\t         ^\n" +
                           U("9 модулей: 8 переведено, 1 с ошибками\n"_w));
    // Only the eight good modules get files, each named after its module plus .cpp; the broken
    // module gets none.
    EXPECT_EQ(Tree(Out()), (std::vector<std::string>{
                               "AccountChartList.AccountChartList_Number8.cpp",
                               "Subconto.Subconto_Number99.cpp",
                               U("ГлобальныйМодуль.cpp"_w),
                               U("Документ.Накладная.МодульПроведения.cpp"_w),
                               U("Документ.Накладная.Форма.cpp"_w),
                               U("Обработка.Перепроведение.cpp"_w),
                               U("Справочник.Товары.ФормаСписка.cpp"_w),
                               U("Справочник.Товары.ФормаЭлемента.cpp"_w),
                           }));
    // Each file holds the translation of its own module.
    std::vector<CConfigModule> modules;
    std::string why;
    // Reads the same configuration directly to get each module's name and text for comparison.
    ASSERT_TRUE(ReadConfiguration(kConfig.string(), modules, why));
    for (const CConfigModule& m : modules)
        if (m.strName != "Отчет.Остатки"_w) {
            // File names on disk are the UTF-8 form of the module name.
            EXPECT_EQ(ReadFile(Out() / (U(m.strName) + ".cpp")), TranslateText(m.strText)) << U(m.strName);
        }
}

TEST_F(CommandLine, DirectoryInputMirrorsItsTree)
{
    const fs::path in = m_work.Path() / "in";
    // Kept in Windows-1251 so that a.cpp can be compared with its in-process translation.
    const std::string a("Процедура А()\r\n\tСообщить(1);\r\nКонецПроцедуры\r\n"_w);
    fs::create_directories(in / "sub");
    WriteFile(in / "a.1s", a);
    // The upper-case .TXT extension is still taken as a module, which comes out as sub/b.cpp.
    WriteFile(in / "sub" / "b.TXT", "Перем Б;\r\n"_w);
    // README.md is not a compound file, and neither it nor defcls.prm yields any output; the count
    // of 10 files below depends on that.
    WriteFile(in / "README.md", "# not a configuration\n"); // .md, but no compound file
    WriteFile(in / "defcls.prm", "{}");
    fs::copy_file(kConfig, in / "sub" / "1Cv7.md");
    const CRun run = Zand({"-j", "2", "-o", "out", "in"});
    EXPECT_EQ(run.nStatus, 1); // the configuration's one error
    // There are 11 modules: a.1s, b.TXT and the configuration's 9. Of these, 10 are translated and
    // the configuration's broken module is not.
    EXPECT_NE(run.err.find(U("11 модулей: 10 переведено, 1 с ошибками\n"_w)), std::string::npos) << run.err;
    const std::vector<std::string> tree = Tree(Out());
    // The 10 files are a.cpp, sub/b.cpp and the 8 good modules under sub/1Cv7/, a directory named
    // after the configuration file without its extension. "sub/1Cv7/..." sorts before "sub/b.cpp"
    // because '1' precedes 'b'.
    ASSERT_EQ(tree.size(), 10u) << testing::PrintToString(tree);
    EXPECT_EQ(tree[0], "a.cpp");
    EXPECT_EQ(tree[1], "sub/1Cv7/AccountChartList.AccountChartList_Number8.cpp");
    EXPECT_EQ(tree[9], "sub/b.cpp");
    EXPECT_EQ(ReadFile(Out() / "a.cpp"), TranslateText(a));

    // Beside other inputs a configuration gets a directory of its own.
    fs::remove_all(Out());
    // Status 1 comes from the configuration's broken module; a.1s is still written.
    EXPECT_EQ(Zand({"-o", "out", kConfig.string(), "in/a.1s"}).nStatus, 1);
    EXPECT_TRUE(fs::exists(Out() / "a.cpp"));
    // Here the configuration's directory is "config", taken from config.md.
    EXPECT_TRUE(fs::exists(Out() / "config" / U("ГлобальныйМодуль.cpp"_w)));
}

TEST_F(CommandLine, Utf8InputAndOutput)
{
    // Every character here, Ё and the dash included, exists in Windows-1251, so its UTF-8 form
    // must convert back to the same bytes and give the same C++.
    const std::string cp("Процедура Ежик()\r\n\tСообщить(\"Ёлка — 100%\");\r\nКонецПроцедуры\r\n"_w);
    const std::string utf8 = ToUtf8(cp);
    const std::string cpp = TranslateText(cp);
    // The arrow has no Windows-1251 form, so this input must fail.
    const std::string bad = "Процедура Ежик()\n\tСообщить(\"→\");\nКонецПроцедуры\n"; // UTF-8 source
    const struct {
        const char* name;
        std::string input;
        std::vector<std::string> options;
        int nStatus;
        std::string output; // the C++ written, when nStatus is 0
        std::string err;    // the diagnostic, when nStatus is 1
    } cases[] = {
        {"Windows-1251 stays", cp, {}, 0, cpp, ""},
        {"UTF-8", utf8, {}, 0, cpp, ""},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8, {}, 0, cpp, ""},
        {"UTF-8 out", cp, {"--output-encoding", "utf-8"}, 0, ToUtf8(cpp), ""},
        {"UTF-8 both ways", utf8, {"--output-encoding", "utf-8"}, 0, ToUtf8(cpp), ""},
        {"no Windows-1251 letter", bad, {}, 1, "",
         U("m.1s:2:12: ошибка: символ U+2192 не представим в Windows-1251\n\tСообщить(\"?\");\n"_w) + "\t          ^\n"},
        {"broken after BOM", "\xEF\xBB\xBFok\n\xD0", {}, 1, "",
         U("m.1s:2:1: ошибка: неверная последовательность UTF-8\n?\n"_w) + "^\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_work.Path() / "m.1s", c.input);
        // Cleared each round, so the exists check at the end reflects only this run.
        fs::remove_all(Out());
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"-o", "out", "m.1s"});
        const CRun run = Zand(args);
        EXPECT_EQ(run.nStatus, c.nStatus);
        if (c.nStatus == 0) {
            EXPECT_EQ(ReadFile(Out() / "m.cpp"), c.output);
        } else {
            // A failing single-file run always ends with the summary for one module.
            EXPECT_EQ(run.err, c.err + U("1 модуль: 0 переведено, 1 с ошибками\n"_w));
        }
        // A failed module leaves no m.cpp behind.
        EXPECT_EQ(fs::exists(Out() / "m.cpp"), c.nStatus == 0);
    }
}

// The headless compile and the compile dialog's road give the same project.
TEST_F(CommandLine, HeadlessErtCompileIsTheDesktopRoad)
{
    const fs::path ert = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert" / "form.ert";
    const CRun run = Zand({"--ert", ert.string(), "--templates", kTemplates.string(), "-o", "out"});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    // Even on success the headless ert run reports on stderr, not stdout.
    EXPECT_EQ(run.err, U("Компиляция выполнена успешно!\n"_w));

    const fs::path desktop = m_work.Path() / "desktop";
    // The same template names and template directory the dialog passes, writing into a directory
    // of its own.
    SErtCompileInput input{ert.string(), kResourceTemplate, kResourceHeaderTemplate, kDialogSourceTemplate,
                           kDialogHeaderTemplate, desktop.string(), kTemplates.string()};
    // CompileErt runs in this process, so the current directory is put back afterwards. The later
    // run and the tests that follow depend on it.
    const fs::path cwd = fs::current_path();
    {
        CNotifyRecorder recorder;
        EXPECT_TRUE(CompileErt(input, ZANDOR_BIN_DIR));
    }
    fs::current_path(cwd);
    // The same file list, and below the same bytes with no "%s" left unfilled in any of the four
    // filled templates.
    EXPECT_EQ(Tree(Out()), Tree(desktop));
    for (const char* name : {"Dialog.rc", "Resource.h", "DialogDlg.h", "DialogDlg.cpp"}) {
        const std::string text = ReadFile(Out() / name);
        EXPECT_EQ(text, ReadFile(desktop / name)) << name;
        EXPECT_EQ(text.find("%s"), std::string::npos) << name;
    }

    const CRun missing = Zand({"--ert", "none.ert", "--templates", kTemplates.string(), "-o", "out2"});
    EXPECT_EQ(missing.nStatus, 1);
    // The missing file is reported by its absolute path, resolved against the working directory of
    // the run.
    EXPECT_EQ(missing.err, U("Файл не найден: "_w) + (m_work.Path() / "none.ert").string() + "\n");
}

// An output folder that is a file is told as such, and the file stays.
TEST_F(CommandLine, OutputFolderThatIsAFile)
{
    // Out() is made a regular file before either run, where a directory is expected.
    WriteFile(Out(), "a file");
    WriteFile(m_work.Path() / "m.1s", std::string("Перем А;"_w));
    const fs::path ert = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert" / "form.ert";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"-o", "out", "m.1s"}, "out: " + U("ошибка: это файл, а не каталог\n"_w)},
        {{"--ert", ert.string(), "--templates", kTemplates.string(), "-o", "out"},
         U("Не удалось создать выходной каталог "_w) + Out().string() + U(": это файл, а не каталог\n"_w)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CRun run = Zand(c.args);
        EXPECT_EQ(run.nStatus, 1);
        EXPECT_EQ(run.err, c.err);
        // Each failure leaves that file's content untouched.
        EXPECT_EQ(ReadFile(Out()), "a file");
    }
}

// Every configuration of the corpus, whole.
TEST_F(CommandLine, CorpusConfigurations)
{
    // The corpus is optional; without it the test is skipped.
    if (!fs::is_directory(Corpus() / "md"))
        GTEST_SKIP() << "no corpus at " << Corpus();
    for (const CCorpusFile& file : CorpusFiles({"md"})) {
        SCOPED_TRACE(file.key);
        std::vector<CConfigModule> modules;
        std::string why;
        ASSERT_TRUE(ReadConfiguration(file.path.string(), modules, why)) << why;
        fs::remove_all(Out());
        const CRun run = Zand({"-o", "out", file.path.string()});
        // The module count as read directly; the summary must report all of them translated.
        const std::string n = std::to_string(modules.size());
        std::cout << file.key << ": " << run.err;
        EXPECT_EQ(run.nStatus, 0);
        // The comparison starts at the first colon, skipping the leading "N модулей" count. The
        // rest must say that all n were translated and none failed.
        EXPECT_EQ(run.err.substr(run.err.find(':')), U(": "_w) + n + U(" переведено, 0 с ошибками\n"_w));
        // One file per module, so no two module names map to the same file name.
        EXPECT_EQ(Tree(Out()).size(), modules.size());

        // With line directives: the same C++ with the directives put in, each
        // naming a line of the module text written beside it.
        const fs::path lined = m_work.Path() / "lined";
        fs::remove_all(lined);
        // --line-directives also writes each module's text beside its .cpp as a .1s file, checked
        // just below.
        EXPECT_EQ(Zand({"--line-directives", "-o", "lined", file.path.string()}).nStatus, 0);
        for (const CConfigModule& m : modules) {
            const std::string name = U(SafeFileName(m.strName));
            SCOPED_TRACE(name);
            EXPECT_EQ(ReadFile(lined / (name + ".1s")), m.strText);
            const std::string cpp = ReadFile(lined / (name + ".cpp"));
            std::string plain;
            const int nLines = int(std::count(m.strText.begin(), m.strText.end(), '\n')) + 1;
            // Walks the C++ line by line with each newline included. "#line " lines are checked
            // and dropped, and the rest are rebuilt into plain.
            for (size_t start = 0; start < cpp.size();) {
                const size_t end = cpp.find('\n', start) + 1;
                if (cpp.compare(start, 6, "#line ") == 0) {
                    // atoi reads the number after "#line "; it must name an existing line of the
                    // module text.
                    const int line = std::atoi(cpp.c_str() + start + 6);
                    EXPECT_TRUE(line >= 1 && line <= nLines) << line;
                } else {
                    plain.append(cpp, start, end - start);
                }
                start = end;
            }
            // With the directives removed, the output must equal the plain run's file exactly.
            EXPECT_EQ(plain, ReadFile(Out() / (name + ".cpp")));
        }
    }
}

} // namespace
