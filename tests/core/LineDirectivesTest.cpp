// --line-directives of the option modes: the C++ names the 1C text by
// "#line" directives, a module taken out of a container is written beside
// its C++ for them to name, and a compiler's message names the 1C line.
#include <gtest/gtest.h>

#include "tooltest/ToolRun.h"
#include "ZandorRun.h"
#include "CompilerMessages.h"
#include "Configuration.h"
#include "Cp1251.h"
#include "ModuleTranslator.h"
#include "support/Files.h"
#include "support/Text.h"
#include "support/SyntaxCheck.h"

namespace {

using namespace tooltest;

const fs::path kConfig = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "config" / "config.md";
const fs::path kErt = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert" / "form.ert";
const fs::path kTemplates = fs::path(ZANDOR_SOURCE_DIR) / "examples" / "templates";

std::string U(std::string_view cp1251)
{
    return ToUtf8(cp1251);
}

// The text without its "#line" lines.
std::string WithoutDirectives(const std::string& text)
{
    std::string kept;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1) + 1;
        if (text.compare(start, 6, "#line ") != 0)
            kept.append(text, start, end - start);
        start = end;
    }
    return kept;
}

std::vector<std::string> DirectiveLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = text.find("#line "); at != std::string::npos; at = text.find("#line ", at + 1))
        if (at == 0 || text[at - 1] == '\n')
            lines.push_back(text.substr(at, text.find('\n', at) - at));
    return lines;
}

class LineDirectives : public CZandorRunTest {
protected:
    fs::path Out() const { return m_work.Path() / "out"; }
};

} // namespace

// A name the runtime lacks, on line 7 of a module: g++ names the module's line.
TEST_F(LineDirectives, CompilerNamesTheLineOfTheModule)
{
    const std::string module("// Проверка\r\nПроцедура ВывестиСтроку(Текст)\r\n\tСообщить(Текст);\r\nКонецПроцедуры\r\n\r\n"
                             "ВывестиСтроку(\"раз\");\r\nИтог = НетТакойФункции(2);\r\nВывестиСтроку(Итог);\r\n"_w);
    WriteFile(m_work.Path() / "module.1s", module);
    const CRun run = Zand({"--line-directives", "-o", "out", "module.1s"});
    EXPECT_EQ(run.nStatus, 0) << run.err;
    const std::string cpp = ReadFile(Out() / "module.cpp");
    // Nothing but the directives is added, and the module text is not copied.
    CModuleTranslator translator;
    EXPECT_EQ(WithoutDirectives(cpp), translator.TranslateModule(module, ""));
    EXPECT_FALSE(fs::exists(Out() / "module.1s"));
    const std::string said = SyntaxErrors(Out() / "module.cpp", Out(), fs::path(ZANDOR_SOURCE_DIR) / "runtime" / "zandor_runtime.h");
    std::set<std::string> undeclared;
    std::string others;
    SortErrors(said, undeclared, others);
    EXPECT_EQ(undeclared, std::set<std::string>{"NetTakojFunkcii"}) << said;
    EXPECT_EQ(others, "") << said;
    EXPECT_NE(said.find("module.1s:7:8: error: "), std::string::npos) << said;
    EXPECT_EQ(said.find("module.cpp:"), std::string::npos) << said;
}

// Each module of a configuration gets its text beside its C++, as
// extracted, and the directives name that file by the path of the output
// directory as given; a module that does not translate gets neither.
TEST_F(LineDirectives, ConfigurationModulesLieBesideTheirCpp)
{
    const CRun run = Zand({"--line-directives", "-o", "out", kConfig.string()});
    EXPECT_EQ(run.nStatus, 1); // the fixture's one module with an error
    std::vector<CConfigModule> modules;
    std::string why;
    ASSERT_TRUE(ReadConfiguration(kConfig.string(), modules, why)) << why;
    for (const CConfigModule& m : modules) {
        const std::string name = U(m.strName);
        SCOPED_TRACE(name);
        const fs::path copy = Out() / (name + ".1s");
        if (m.strName == "Отчет.Остатки"_w) {
            EXPECT_FALSE(fs::exists(copy));
            EXPECT_FALSE(fs::exists(Out() / (name + ".cpp")));
            continue;
        }
        EXPECT_EQ(ReadFile(copy), m.strText);
        const std::string cpp = ReadFile(Out() / (name + ".cpp"));
        CModuleTranslator translator;
        EXPECT_EQ(WithoutDirectives(cpp), translator.TranslateModule(m.strText, ""));
        const std::vector<std::string> directives = DirectiveLines(cpp);
        ASSERT_FALSE(directives.empty());
        EXPECT_TRUE(directives[0].ends_with(" \"" + Escaped("out/" + name + ".1s") + "\"")) << directives[0];
    }
}

// The text of an extracted module never takes the place of an input.
TEST_F(LineDirectives, ExtractedTextKeepsOffTheInputs)
{
    const fs::path in = m_work.Path() / "in";
    const std::string own("Сообщить(1);\r\n"_w);
    WriteFile(in / "form.1s", own);
    fs::copy_file(kErt, in / "form.ert");
    const CRun run = Zand({"--line-directives", "-o", "in", "in/form.ert", "in/form.1s"});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(ReadFile(in / "form.1s"), own);
    EXPECT_NE(run.err.find(U("текст модуля не записан поверх входа "_w) + "in/form.1s"), std::string::npos) << run.err;
}

// The dialog project's source: the module's code goes by the module text
// written beside it, the rest by the file's own lines; both bare names.
TEST_F(LineDirectives, DialogProjectNamesItsModuleText)
{
    const CRun plain = Zand({"--ert", kErt.string(), "--templates", kTemplates.string(), "-o", "plain"});
    ASSERT_EQ(plain.nStatus, 0) << plain.err;
    const CRun run =
        Zand({"--ert", kErt.string(), "--templates", kTemplates.string(), "--line-directives", "-o", "out"});
    ASSERT_EQ(run.nStatus, 0) << run.err;
    std::string module, why;
    ASSERT_TRUE(ReadProcessingModule(kErt.string(), module, why)) << why;
    EXPECT_EQ(ReadFile(Out() / "DialogDlg.1s"), module);
    for (const char* name : {"Dialog.rc", "Resource.h", "DialogDlg.h"})
        EXPECT_EQ(ReadFile(Out() / name), ReadFile(m_work.Path() / "plain" / name)) << name;
    const std::string cpp = ReadFile(Out() / "DialogDlg.cpp");
    EXPECT_EQ(WithoutDirectives(cpp), ReadFile(m_work.Path() / "plain" / "DialogDlg.cpp"));
    const std::vector<std::string> directives = DirectiveLines(cpp);
    ASSERT_GE(directives.size(), 2u);
    EXPECT_TRUE(directives.front().ends_with(" \"DialogDlg.1s\"")) << directives.front();
    // The way back names the line that follows it.
    const size_t last = cpp.rfind("\n#line ") + 1;
    const int lineAfter = int(std::count(cpp.begin(), cpp.begin() + long(last), '\n')) + 2;
    EXPECT_EQ(directives.back(), "#line " + std::to_string(lineAfter) + " \"DialogDlg.cpp\"");
}

// Without the option no directive is written, and the option makes a
// command line an option run, which needs its -o.
TEST_F(LineDirectives, OnlyAnOptionRunTakesThem)
{
    WriteFile(m_work.Path() / "m.1s", "А = 1;\r\n"_w);
    EXPECT_EQ(Zand({"-o", "out", "m.1s"}).nStatus, 0);
    EXPECT_EQ(ReadFile(Out() / "m.cpp").find("#line"), std::string::npos);
    const CRun twoArguments = Zand({"--line-directives", "m.1s", "m.cpp"});
    EXPECT_EQ(twoArguments.nStatus, 2);
    EXPECT_EQ(twoArguments.err, U("zandor: не указан выходной каталог -o\nСправка: zandor --help\n"_w));
    EXPECT_FALSE(fs::exists(m_work.Path() / "m.cpp"));
}

// A compiler's lines about the C++ file are told at the 1C places, with the
// 1C line and a caret; the others stay as they are.
TEST(CompilerMessages, PlacesOfTheCppFileGoBackToTheModule)
{
    const std::string text("А = 1;\nБ = Ф(А);\n"_w);
    CModuleTranslator translator;
    translator.m_bMarkLines = true;
    // header block (4 lines), "CValue A,B;", "void OnOpen0(void)", "{", "\tA=1;", "\tB=F(A);", "}"
    const std::string cpp = translator.TranslateModule(text, "");
    ASSERT_TRUE(cpp.ends_with("\n\nCValue A,B;\nvoid OnOpen0(void)\n{\n\tA=1;\n\tB=F(A);\n}\n")) << cpp;
    const std::pair<std::string, std::string> cases[] = {
        {"P.cpp:9:4: error: ‘F’ was not declared in this scope",
         "m.1s:2:5: error: ‘F’ was not declared in this scope\nБ = Ф(А);\n    ^\n"},
        {"P.cpp: In function ‘void OnOpen0()’:", "m.1s: In function ‘void OnOpen0()’:\n"},
        {"P.cpp:5:8: error: an implicit variable", "m.1s:1:1: error: an implicit variable\nА = 1;\n^\n"},
        {"P.cpp:8: error: no column", "m.1s:1:1: error: no column\nА = 1;\n^\n"},
        {"/tmp/x/P.cpp:9:4: error: by its path", "m.1s:2:5: error: by its path\nБ = Ф(А);\n    ^\n"},
        {"C:\\x\\P.cpp:9:4: error: by a Windows path", "m.1s:2:5: error: by a Windows path\nБ = Ф(А);\n    ^\n"},
        {"P.cpp:2:1: note: the header block came from no line", "P.cpp:2:1: note: the header block came from no line\n"},
        {"/usr/include/zandor/zandor_runtime.h:3:1: note: elsewhere", "/usr/include/zandor/zandor_runtime.h:3:1: note: elsewhere\n"},
        {"P.cppx:9:4: error: another file", "P.cppx:9:4: error: another file\n"},
        {"/tmp/XP.cpp:9:4: error: another name", "/tmp/XP.cpp:9:4: error: another name\n"},
        {"x.h:1:1: note: in a message P.cpp:9:4", "x.h:1:1: note: in a message P.cpp:9:4\n"},
        {"In file included from <command-line>:", "In file included from <command-line>:\n"},
    };
    for (const auto& [said, told] : cases)
        EXPECT_EQ(MessagesAtSource(said + "\n", "P.cpp", translator.m_lineMap, "m.1s", text), told) << said;
    EXPECT_TRUE(MessagesName("x\nP.cpp:9:4: error: e\n", "P.cpp"));
    EXPECT_TRUE(MessagesName("/tmp/P.cpp: In function ‘void OnOpen0()’:\n", "P.cpp"));
    EXPECT_FALSE(MessagesName("x P.cpp:9:4\nP.cppx:1:1: e\n", "P.cpp"));
}
