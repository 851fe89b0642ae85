// A whole configuration as one C++ project: the configuration written by
// fixtures/project/make_fixtures.js translated with --project, what each name
// of interest became, the project built with CMake against the runtime, its
// report module run as 7.7 opens it, and every configuration of the corpus
// built the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "Cp1251.h"
#include "Paths.h"
#include "Process.h"
#include "ZandorRun.h"
#include "support/Files.h"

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
        {"Справочник.Товары.ФормаСписка.cpp", "\tMessage(Cena*Kurs);\n", true},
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
