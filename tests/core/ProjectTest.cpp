// A whole configuration as one C++ project: the configuration written by
// fixtures/project/make_fixtures.js translated with --project, what each name
// of interest became, the project built with CMake against the runtime, its
// report module run as 7.7 opens it, and every configuration of the corpus
// built the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "Configuration.h"
#include "Cp1251.h"
#include "Paths.h"
#include "Process.h"
#include "ZandorRun.h"
#include "support/Files.h"
#include "support/Text.h"

namespace {

using namespace tooltest;

const fs::path kProject = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "project" / "project.md";

std::string W(std::string_view utf8)
{
    return FromUtf8(utf8);
}

// Configures and builds the project in dir with CMake and Ninja, in its
// folder build; "" when both succeed, else what they said.
std::string BuildWithCMake(const fs::path& dir)
{
    const fs::path cmake = FindProgram("cmake");
    if (cmake.empty())
        return "cmake not found";
    CProcessOptions options;
    options.stdoutPath = dir / "cmake.log";
    options.stderrPath = options.stdoutPath;
    options.timeLimit = std::chrono::minutes(10);
    const std::vector<std::vector<std::string>> steps = {
        {"-S", dir.string(), "-B", (dir / "build").string(), "-G", "Ninja", "-DCMAKE_CXX_COMPILER=" ZANDOR_CXX},
        {"--build", (dir / "build").string(), "-j", "2"},
    };
    for (const std::vector<std::string>& args : steps) {
        const CProcessResult result = RunProcess(cmake, args, options);
        if (result.end != CProcessResult::kExited || result.nStatus != 0)
            return "cmake " + args.front() + " failed: " + result.strWhy + "\n" + ReadFile(options.stdoutPath);
    }
    return "";
}

class Project : public CZandorRunTest {
protected:
    fs::path Out() const { return m_work.Path() / "out"; }
};

TEST_F(Project, NamesMeanWhatTheyMeanInSevenSeven)
{
    const CRun run = Zand({"--project", "-o", Out().string(), kProject.string()});
    ASSERT_EQ(run.nStatus, 0) << run.err;
    // Counted by hand from the fixture's modules.
    EXPECT_EQ(run.err, "6 модулей: 6 переведено, 0 с ошибками\n"
                       "Имена модулей по видам: экспорт глобального модуля 7, реквизит объекта 7, элемент формы 5, "
                       "встроенное имя 10\n"
                       "Оставлены контексту: 5\n"
                       "  ЗагрузитьВнешнююКомпоненту 1\n  Константа 1\n  Контекст 1\n  Метаданные 1\n  Регистр 1\n");
    // Each row: a generated file, a text of it, and whether the file holds it.
    const struct {
        const char* file;
        const char* text;
        bool bHeld;
    } cases[] = {
        // The global module as -o writes it, its exports in a header.
        {"GlobalModule.h", "extern CValue\tGM;\n", true},
        {"GlobalModule.h", "extern CValue\tKurs;\n", true},
        {"GlobalModule.h", "CValue glUdvoit(CValue Ch,CRefValue Mnojitel=2);\n", true},
        {"GlobalModule.h", "Vnutr", false},
        {"ГлобальныйМодуль.cpp", "CValue glUdvoit(CValue Ch,CRefValue Mnojitel=2)\n{\n", true},
        {"ГлобальныйМодуль.cpp", "\tMethod(\"ЗагрузитьВнешнююКомпоненту\",_S(\"1cpp.dll\"));\n", true},
        // The document's attributes: header, table and shared fields; a
        // field named like a built-in keeps the built-in's C++ name.
        {"CDocument_Nakladnaya.h", "class CDocument_Nakladnaya : public CDocumentContext {\n", true},
        {"CDocument_Nakladnaya.h", "\t\tBind(\"Статус\", Status);\n", true},
        {"CDocument_Nakladnaya.h", "\tCValue\tStatus;\n", true},
        {"CDocument_Nakladnaya.h", "\tCValue\tCount;\n", true},
        {"CDocument_Nakladnaya.h", "\tCValue\tFirma;\n", true},
        // The form: a control that is none of the attributes is a member, the
        // control of the attribute Склад is the attribute.
        {"CDocument_Nakladnaya_Form.h", "class CDocument_Nakladnaya_Form : public CDocument_Nakladnaya {\n", true},
        {"CDocument_Nakladnaya_Form.h", "\tCValue\tTotal;\n", true},
        {"CDocument_Nakladnaya_Form.h", "\tCValue\tSklad;\n", false},
        {"CDocument_Nakladnaya_Form.h", "Status", false},
        {"CDocument_Nakladnaya_Form.h", "\tCValue\tSchetchik;\n", true},
        {"CDocument_Nakladnaya_Form.h", "\tvoid OnChangeknPereschitat();\n", true},
        {"Документ.Накладная.Форма.cpp", "\tStatus=_S(\"Пересчитан \")+GM;\n", true},
        {"Документ.Накладная.Форма.cpp", "\tTotal=glUdvoit(Kurs);\n", true},
        {"Документ.Накладная.Форма.cpp",
         "\tMessage(Attribute(\"Метаданные\").Method(\"Документ\",Kind()).Method(\"Представление\"));\n", true},
        {"Документ.Накладная.Форма.cpp", "\t\tSklad=_S(\"Основной\");\n", true},
        {"Документ.Накладная.Форма.cpp", "\tCONTROL2=Status;\n", true},
        // The transaction module sees the same attributes.
        {"Документ.Накладная.МодульПроведения.cpp", "\tif(Status==_S(\"\"))\n", true},
        {"Документ.Накладная.МодульПроведения.cpp", "\t\tMessage(Tovar+_S(\": \")+Count);\n", true},
        {"Документ.Накладная.МодульПроведения.cpp",
         "\tAttribute(\"Регистр\").Attribute(\"Остатки\").Method(\"Движение\");\n", true},
        // A built-in and an attribute reached past the members that hide them.
        {"Справочник.Товары.ФормаСписка.cpp", "\tDate=::Date(2000,1,1);\n", true},
        {"Справочник.Товары.ФормаСписка.cpp", "\tMessage(CCatalog_Tovary::Cena*Kurs);\n", true},
        // The report: a button named like the procedure it calls takes "_".
        {"CReport_Rests_Form.h", "\tCValue\tSformirovat_;\n", true},
        {"CReport_Rests_Form.h", "\t\tBind(\"Итого\", Itogo);\n", true},
        {"Отчет.Остатки.cpp", "\tItogo=glUdvoit(Period)+Kurs;\n", true},
        {"Отчет.Остатки.cpp", "Attribute(\"Контекст\").Attribute(\"Итого\")", true},
        {"Обработка.Пересчет.cpp", "\tMessage(Attribute(\"Константа\").Attribute(\"ОсновнаяВалюта\"));\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        const std::string text = ReadFile(Out() / c.file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find(W(c.text)) != std::string::npos, c.bHeld);
    }
    EXPECT_EQ(BuildWithCMake(Out()), "");
}

// A module opened as 7.7 opens it: the global module's body, the module's
// body, its ПриОткрытии; its controls and the global module's variables in
// memory. A name only the database knows fails, naming itself.
TEST_F(Project, AModuleRunsAsSevenSevenOpensIt)
{
    const struct {
        const char* module;
        int nStatus;
        const char* out;
        const char* err;
    } cases[] = {
        {"Отчет.Остатки", 0,
         "Отчет открыт, глобальный модуль: глобальный\nОтчет: глобальный, итого 45\nЧерез контекст: 45, строк 1\n", ""},
        {"Обработка.Пересчет", 1, "Флаг: 1\n", "Имя контекста не реализовано в этой библиотеке: Константа\n"},
        {"ГлобальныйМодуль", 0, "", ""},
        {"Отчет.Нет", 1, "", "В конфигурации PATH нет модуля Отчет.Нет\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        const CRun run = Zand({"run", kProject.string() + "/" + c.module});
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.out, c.out);
        std::string err = c.err;
        if (const size_t at = err.find("PATH"); at != std::string::npos)
            err.replace(at, 4, kProject.string());
        EXPECT_EQ(run.err, err);
    }
}

// With line directives each module's text lies beside its C++ as extracted,
// and each line of a module's code is found at its line of that text; the
// rest of the file goes by its own lines. The project builds as without.
TEST_F(Project, LineDirectivesLeadToTheModulesLines)
{
    const CRun run = Zand({"--project", "--line-directives", "-o", Out().string(), kProject.string()});
    ASSERT_EQ(run.nStatus, 0) << run.err;
    std::vector<CConfigModule> modules;
    std::string why;
    ASSERT_TRUE(ReadConfiguration(kProject.string(), modules, why)) << why;
    for (const CConfigModule& m : modules) {
        SCOPED_TRACE(ToUtf8(m.strName));
        EXPECT_EQ(ReadFile(Out() / (ToUtf8(m.strName) + ".1s")), m.strText);
    }
    // A C++ line of a module, and the file and line the directives before it lead to.
    const struct {
        const char* module;
        const char* line;
        const char* file;
        int nLine;
    } cases[] = {
        {"Отчет.Остатки", "\tPeriod=21;", "Отчет.Остатки.1s", 10},
        {"Отчет.Остатки", "\tStrok=0;", "Отчет.Остатки.1s", 15},
        // A button's handler is the C++ file's own line.
        {"Отчет.Остатки", "void CReport_Rests_Form::OnChangeSformirovat_()", "Отчет.Остатки.cpp", 0},
        {"Документ.Накладная.МодульПроведения", "\tif(Status==_S(\"\"))", "Документ.Накладная.МодульПроведения.1s", 2},
        {"Документ.Накладная.МодульПроведения", "\t\tMessage(Tovar+_S(\": \")+Count);", "Документ.Накладная.МодульПроведения.1s", 7},
        {"ГлобальныйМодуль", "CValue glUdvoit(CValue Ch,CRefValue Mnojitel=2)", "ГлобальныйМодуль.1s", 5},
        {"ГлобальныйМодуль", "\tMethod(\"ЗагрузитьВнешнююКомпоненту\",_S(\"1cpp.dll\"));", "ГлобальныйМодуль.1s", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + ": " + c.line);
        const std::string cpp = ReadFile(Out() / (std::string(c.module) + ".cpp"));
        std::string file = "?";
        int nLine = 0;
        int nCppLine = 0;
        bool bFound = false;
        for (size_t start = 0; start < cpp.size() && !bFound;) {
            const size_t end = std::min(cpp.find('\n', start), cpp.size());
            const std::string line = cpp.substr(start, end - start);
            start = end + 1;
            ++nCppLine;
            if (line.starts_with("#line ")) {
                nLine = std::stoi(line.substr(6)) - 1;
                file = line.substr(line.find('"'));
                continue;
            }
            ++nLine;
            bFound = line == W(c.line);
        }
        ASSERT_TRUE(bFound);
        EXPECT_EQ(file, "\"" + Escaped((Out() / c.file).string()) + "\"");
        EXPECT_EQ(nLine, c.nLine != 0 ? c.nLine : nCppLine);
    }
    EXPECT_EQ(BuildWithCMake(Out()), "");
}

// A module that does not translate is told and left out of the project, the
// run fails; the rest is written and builds. In UTF-8 it builds too.
TEST_F(Project, AFailedModuleIsLeftOutAndToldAndUtf8Builds)
{
    const fs::path config = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "config" / "config.md";
    const CRun run = Zand({"--project", "--output-encoding", "utf-8", "-o", Out().string(), config.string()});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err.find(config.string() + "/Отчет.Остатки:3:12: ошибка: Ожидается символ ')'\n"), 0u) << run.err;
    EXPECT_NE(run.err.find("9 модулей: 8 переведено, 1 с ошибками\n"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(Out() / "Отчет.Остатки.cpp"));
    EXPECT_FALSE(fs::exists(Out() / "CReport_Rests_Form.h"));
    const std::string lists = ReadFile(Out() / "CMakeLists.txt");
    EXPECT_EQ(lists.find("Отчет.Остатки"), std::string::npos);
    EXPECT_NE(lists.find("-finput-charset=UTF-8 -fexec-charset=cp1251"), std::string::npos);
    EXPECT_NE(ReadFile(Out() / "Документ.Накладная.Форма.cpp").find("Message(_S(\"Накладная\"));"), std::string::npos);
    EXPECT_EQ(BuildWithCMake(Out()), "");
}

// The corpus configuration the names were measured on: the document's
// header field Статус is its attribute, ГМ the global module's variable, a
// control's identifier the form's control.
TEST_F(Project, VetrfNamesMeanWhatTheyMeanInSevenSeven)
{
    const fs::path vetrf = Corpus() / "md" / "vetrf" / "1Cv7.MD";
    if (!fs::exists(vetrf))
        GTEST_SKIP() << "no corpus at " << vetrf;
    const CRun run = Zand({"--project", "-o", Out().string(), vetrf.string()});
    ASSERT_EQ(run.nStatus, 0) << run.err;
    const struct {
        const char* file;
        const char* text;
    } cases[] = {
        {"GlobalModule.h", "extern CValue\tGM;\n"},
        {"CDocument_VSD2_vhodyaschij.h", "\t\tBind(\"Статус\", Status);\n"},
        {"CDocument_VSD2_vhodyaschij_Form.h", "class CDocument_VSD2_vhodyaschij_Form : public CDocument_VSD2_vhodyaschij {"},
        {"CDocument_VSD2_vhodyaschij_Form.h", "\tCValue\tSpisokFirm;\n"},
        {"Документ.ВСД2_входящий.Форма.cpp", "\tStatus=_S(\"\");\n"},
        {"Документ.ВСД2_входящий.Форма.cpp", "\tGM.Method(\"Инициализация\",Attribute(\"Контекст\"));\n"},
        {"Документ.ВСД2_входящий.Форма.cpp", "\tif(SpisokFirm.Method(\"ТекущаяСтрока\")!=0)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        EXPECT_NE(ReadFile(Out() / c.file).find(W(c.text)), std::string::npos);
    }
}

// Every configuration of the corpus, translated with --project, builds with
// CMake against the runtime; the run's report is printed with the time the
// build took.
TEST_F(Project, CorpusConfigurationsBuild)
{
    const fs::path corpus = Corpus() / "md";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".MD")
            continue;
        SCOPED_TRACE(entry.path().string());
        const fs::path out = m_work.Path() / std::to_string(++n);
        const CRun run = Zand({"--project", "-o", out.string(), entry.path().string()});
        EXPECT_EQ(run.nStatus, 0) << run.err;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(BuildWithCMake(out), "");
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "[ project ] " << entry.path().lexically_relative(corpus).string() << ", built in " << seconds
                  << " s:\n" << run.err;
    }
    EXPECT_GT(n, 0);
}

} // namespace
