#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "Cp1251.h"
#include "SampleModule.h"
#include "SelfTest.h"
#include "TempDir.h"
#include "TranslatorTestUtil.h"
#include "Version.h"
#include "support/Files.h"
#include "support/SyntaxCheck.h"

namespace {

std::string S(std::string_view v)
{
    return std::string(v);
}

std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        text += std::string(line) + "\n";
    return text;
}

std::string Header()
{
    return std::string(80, '/') + "\n" + S("//Модуль сгенерирован программой Zandor.exe ("_w) + std::string(kWebAddress) +
           ")\n//\n\n";
}

// The module of the worked examples.
const std::string kShowModule = Lines({
    "//Sample",
    "VAR Total EXPORT;",
    "PROCEDURE Show(VAL Msg, Level=1) FORWARD",
    "FUNCTION Twice(X) RETURN X*2; ENDFUNCTION",
    "PROCEDURE Show(VAL Msg, Level=1)",
    "  VAR I;",
    "  FOR I=1 TO Level DO Count=Count+1; ENDDO",
    "ENDPROCEDURE",
    "Total=Twice(3);",
});

// Lines 10 to 31 of the self-test module's translation, with the prefix
// in front of the four function names. In a class the forward declaration
// is a comment and the default stays on the class's prototype.
std::string SelfTestModuleTail(const std::string& prefix)
{
    return (prefix.empty() ? "void Test1(CValue A,CValue B=1);\n" : "//void " + prefix + "Test1(CValue A,CValue B);\n") + "CValue " + prefix + "Test33()\n" +
           Lines({"{", "\tA1=22;", "\treturn DEFAULT;", "}"}) + "void " + prefix + "Test1(CRefValue A,CRefValue B)\n" +
           Lines({"{", "\tCValue S;", "\tfor(A=1;A<=11;A=A+1)", "\t{", "\t\tMessage(_S(\"Тест1 - \")+A);"_w, "\t};",
                  "\treturn F+123;", "}"}) +
           "void " + prefix + "OnOpen0(void)\n" +
           Lines({"{", "\tA1=1;", "\tA2=2; \t//Комментарий3"_w, "\t//Комментарий4"_w, "\t//Комментарий5"_w, "\tA3=A1+A2;",
                  "}"});
}

// Returns the translation, or "ERROR: " and the last line of the error.
std::string Module(const std::string& source)
{
    CModuleTranslator t;
    try {
        return t.TranslateModule(source, "");
    } catch (CTranslateError*) {
        const std::string message = CTranslateError::GetMessage();
        return "ERROR: " + message.substr(message.rfind('\n') + 1);
    }
}

} // namespace

TEST(Module, StandAloneWorkedExample)
{
    const std::string expected = Header() + Lines({
                                                "CValue Count_;",
                                                "//Sample",
                                                "CValue Total_;",
                                                "void Show(CValue Msg,CRefValue Level=1);",
                                                "CValue Twice(CRefValue X)",
                                                "{",
                                                "\treturn X*2;",
                                                "}",
                                                "void Show(CValue Msg,CRefValue Level)",
                                                "{",
                                                "\tCValue I;",
                                                "\tfor(I=1;I<=Level;I=I+1)",
                                                "\t{",
                                                "\t\tCount_=Count_+1;",
                                                "\t};",
                                                "}",
                                                "void OnOpen0(void)",
                                                "{",
                                                "\tTotal_=Twice(3);",
                                                "}",
                                            });
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateModule(kShowModule, ""), expected);
    EXPECT_EQ(t.m_strOut, "");
    EXPECT_EQ(t.m_prototypes, (std::vector<std::string>{"void Show(CValue Msg,CRefValue Level)", "CValue Twice(CRefValue X)"}));
}

TEST(Module, SelfTestModuleStandAloneAndInClassMode)
{
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateModule(std::string(kSelfTestModule), ""),
              Header() + Lines({"//Комментарий1"_w, "CValue A3;", "CValue A4;", "CValue A1;", "CValue A2; //Комментарий2"_w}) +
                  SelfTestModuleTail(""));

    CModuleTranslator c;
    EXPECT_EQ(c.TranslateClassModule(std::string(kSelfTestModule), "CDialogDlg::"),
              S("//Комментарий1 //Комментарий2\n"_w) + SelfTestModuleTail("CDialogDlg::"));
    EXPECT_EQ(c.m_strOut, "");
    EXPECT_EQ(c.m_moduleVarList, (std::vector<std::string>{"A3", "A4", "A1", "A2"}));
    EXPECT_EQ(c.m_prototypes, (std::vector<std::string>{"void Test1(CValue A,CValue B=1)", "CValue Test33()"}));
}

TEST(Module, Layout)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", Header() + "void OnOpen0(void)\n{\n}\n"},
        {"VAR V; PROCEDURE P() FORWARD", Header() + "CValue V;\nvoid P();\nvoid OnOpen0(void)\n{\n}\n"},
        // One line for the implicit variables, in order of first use.
        {"A=1; B=2; A=3;", Header() + "CValue A,B;\nvoid OnOpen0(void)\n{\n\tA=1;\n\tB=2;\n\tA=3;\n}\n"},
        {S("А=1; А=2;"_w), Header() + "CValue A;\nvoid OnOpen0(void)\n{\n\tA=1;\n\tA=2;\n}\n"},
        {"PROCEDURE P() X=1; ENDPROCEDURE PROCEDURE Q() X=2; ENDPROCEDURE",
         Header() + "CValue X;\nvoid P()\n{\n\tX=1;\n}\nvoid Q()\n{\n\tX=2;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        // A procedure's parameters and locals are not the body's variables.
        {"PROCEDURE P(X) VAR Y; ENDPROCEDURE X=1; Y=2;",
         Header() + "CValue X,Y;\nvoid P(CRefValue X)\n{\n\tCValue Y;\n}\nvoid OnOpen0(void)\n{\n\tX=1;\n\tY=2;\n}\n"},
        {"PROCEDURE P() ENDPROCEDURE\nVAR X;", Header() + "void P()\n{\n}\nCValue X;\nvoid OnOpen0(void)\n{\n}\n"},
        {";;VAR A;;", Header() + "CValue A;\nvoid OnOpen0(void)\n{\n}\n"},
        {"//cpp:#include <windows.h>\nPROCEDURE P()\n\tA=1; //cpp:int n;\nENDPROCEDURE",
         Header() + "#include <windows.h>\nvoid P()\n{\n\tint n;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"//cppdef: int N\n//cppdef: CString M[3]\nVAR N, M[3];\nFUNCTION N() ENDFUNCTION",
         Header() + "//cppdef: int N\n//cppdef: CString M[3]\nint\tN_;\nCString\tM[3];\nint N()\n{\n\treturn {};\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"// trailing\n\n  ", Header() + "// trailing\nvoid OnOpen0(void)\n{\n}\n"},
        {"A=1; // last", Header() + "CValue A;\nvoid OnOpen0(void)\n{\n\tA=1; \t// last\n}\n"},
        // A comment after code that wrote nothing has no line of its own to join.
        {";// first\nA=1;", Header() + "CValue A;\n// first\nvoid OnOpen0(void)\n{\n\tA=1;\n}\n"},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Module(source), expected) << source;
}

TEST(Module, ClassModeKeepsModuleVariablesForTheClass)
{
    CModuleTranslator t;
    t.m_moduleVarTree.FindOrAdd("Button1");
    EXPECT_EQ(t.TranslateClassModule("VAR V; Button1=1; W=2;", "CDialogDlg::"),
              "void CDialogDlg::OnOpen0(void)\n{\n\tButton1=1;\n\tW=2;\n}\n");
    EXPECT_EQ(t.m_moduleVarList, (std::vector<std::string>{"V", "W"}));
}

// Only a keyword in code heads a routine: a variable named like a word in a
// string, a date or a comment keeps its name, one named like a real routine
// takes "_".
TEST(Module, RoutineHeadsAreReadInCodeOnly)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Т = \"Функция Кол\";", "\tT=_S(\"Функция Кол\");\n\tKol=1;\n"},
        {"Т = \"а\"\"Функция Кол\";", "\tT=_S(\"а\\\"Функция Кол\");\n\tKol=1;\n"},
        {"Т = \"а\r\n\t|Функция Кол\";", "\tT=_S(\"а\\r\\n\t|Функция Кол\");\n\tKol=1;\n"},
        {"Т = \"а\r\n\r\n// б\r\n|Функция Кол\";", "\tT=_S(\"а\\r\\n\\r\\n// б\\r\\n|Функция Кол\");\n\tKol=1;\n"},
        {"Т = 'Функция Кол';", "\tT=_D(\"Функция Кол\");\n\tKol=1;\n"},
        {"// Функция Кол", "\tKol=1;\n"},
        {"Т = 1; // Function Kol", "\tT=1; \t// Function Kol\n\tKol=1;\n"},
        // Heads after a closed string, a "//" in a string, a date holding a
        // quote, and on the line after a string that ran over lines.
        {"Функция Ф() Возврат \"а\"; КонецФункции Функция Кол() КонецФункции",
         "\tKol_=1;\n"},
        {"Функция Ф() Возврат \"//\"; КонецФункции Функция Кол() КонецФункции", "\tKol_=1;\n"},
        {"Функция Ф() Возврат '\"'; КонецФункции Функция Кол() КонецФункции", "\tKol_=1;\n"},
        {"Функция Ф() Возврат \"а\r\n|б\"; КонецФункции Функция Кол() КонецФункции", "\tKol_=1;\n"},
    };
    for (const auto& [module, body] : cases) {
        const std::string text = ToUtf8(Module(FromUtf8(std::string(module) + "\nКол = 1;")));
        const size_t from = text.find("void OnOpen0(void)\n{\n");
        ASSERT_NE(from, std::string::npos) << text;
        EXPECT_EQ(text.substr(from + 21, text.size() - from - 21 - 2), body) << module;
    }
}

// A name that becomes a module variable written with "_" after it was used
// has the module read again: every use takes the "_", locals and calls keep
// the name, and the second reading declares, lists and defaults each thing
// once, as the first.
TEST(Module, AVariableHasOneNameFromItsFirstUse)
{
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Процедура П(А = 1) Сообщить(Ф); Ф.Б = 1; КонецПроцедуры Процедура Ф() КонецПроцедуры Ф = 2; Ф();",
         "CValue F_;\nvoid P(CRefValue A=1)\n{\n\tMessage(F_);\n\tF_.Attribute(\"Б\")=1;\n}\nvoid F()\n{\n}\n"
         "void OnOpen0(void)\n{\n\tF_=2;\n\tF();\n}\n"},
        {"Процедура П(Ф) Сообщить(Ф); КонецПроцедуры Функция Ф() КонецФункции Сообщить(Ф); Ф = 1;",
         "CValue F_;\nvoid P(CRefValue F)\n{\n\tMessage(F);\n}\nCValue F()\n{\n\treturn DEFAULT;\n}\n"
         "void OnOpen0(void)\n{\n\tMessage(F_);\n\tF_=1;\n}\n"},
        {"Процедура П() Сообщить(Статус); КонецПроцедуры Для Статус = 1 По 2 Цикл КонецЦикла",
         "CValue Status_;\nvoid P()\n{\n\tMessage(Status_);\n}\nvoid OnOpen0(void)\n{\n"
         "\tfor(Status_=1;Status_<=2;Status_=Status_+1)\n\t{\n\t};\n}\n"},
        // A name assigned before any use needs no second reading.
        {"Функция Ф() КонецФункции Ф = 1; Сообщить(Ф);",
         "CValue F_;\nCValue F()\n{\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n\tF_=1;\n\tMessage(F_);\n}\n"},
    };
    for (const auto& [module, expected] : cases)
        EXPECT_EQ(ToUtf8(Module(FromUtf8(module))), ToUtf8(Header()) + std::string(expected)) << module;

    // In a class the second reading starts from the class's names too.
    CModuleTranslator t;
    t.m_moduleVarTree.FindOrAdd("Button1");
    EXPECT_EQ(t.TranslateClassModule("VAR V; PROCEDURE P(A=1) Message(F); W=1; Button1=2; ENDPROCEDURE "
                                     "FUNCTION F() ENDFUNCTION F=2;",
                                     "CDialogDlg::"),
              "void CDialogDlg::P(CRefValue A)\n{\n\tMessage(F_);\n\tW=1;\n\tButton1=2;\n}\n"
              "CValue CDialogDlg::F()\n{\n\treturn DEFAULT;\n}\nvoid CDialogDlg::OnOpen0(void)\n{\n\tF_=2;\n}\n");
    EXPECT_EQ(t.m_moduleVarList, (std::vector<std::string>{"V", "W", "F"}));
    EXPECT_EQ(t.m_prototypes, (std::vector<std::string>{"void P(CRefValue A=1)", "CValue F()"}));
}

TEST(Module, Fragments)
{
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateStatements("A=1;B=2"), "\tA=1;\n\tB=2;\n");
    EXPECT_EQ(t.TranslateExprText("A+1"), "A+1");
    EXPECT_EQ(t.m_strOut, "");

    // Fragments use the //cppdef: types of the module translated before them.
    t.TranslateModule("//cppdef: int N\n", "");
    EXPECT_EQ(t.TranslateStatements("VAR N;"), "\tint\tN;\n");
}

// A module or fragment that the translation stops in the middle of is an
// error, not a silently shortened result.
TEST(Module, TextLeftOverIsAnError)
{
    const std::pair<std::string, std::string> modules[] = {
        {"A=1; ENDIF B=2;", "A=1; <?>ENDIF B=2;"},
        {"A=1;\nPROCEDURE P() ENDPROCEDURE", "A=1;\n<?>PROCEDURE P() ENDPROCEDURE"},
        {"PROCEDURE P() FORWARD EXPORT", "PROCEDURE P() FORWARD <?>EXPORT"},
        {"F()=1;", "F()<?>=1;"},
        {"A=1; // note\n)", "A=1; // note\n<?>)"},
    };
    for (const auto& [source, shown] : modules) {
        CModuleTranslator t;
        EXPECT_THROW(t.TranslateModule(source, ""), CTranslateError*) << source;
        EXPECT_EQ(CTranslateError::GetMessage(), shown + "\n...\n" + S("Ожидается конец модуля"_w)) << source;
        EXPECT_THROW(t.TranslateClassModule(source, "CDialogDlg::"), CTranslateError*) << source;
    }

    CModuleTranslator t;
    EXPECT_THROW(t.TranslateStatements("A=1; ENDDO"), CTranslateError*);
    EXPECT_EQ(CTranslateError::GetMessage(), "A=1; <?>ENDDO\n...\n" + S("Ожидается конец текста"_w));
    EXPECT_THROW(t.TranslateExprText("A+1 B"), CTranslateError*);
    EXPECT_EQ(CTranslateError::GetMessage(), "A+1 <?>B\n...\n" + S("Ожидается конец текста"_w));
}

TEST(Module, ErrorLeavesTheTranslatorUsable)
{
    CModuleTranslator t;
    EXPECT_THROW(t.TranslateModule("VAR A; PROCEDURE P( ENDPROCEDURE", ""), CTranslateError*);
    EXPECT_EQ(t.TranslateModule(kShowModule, ""), Module(kShowModule));
}

// A translated module's text is not kept until the next one; the text of a
// module with an error is, for the error's place.
TEST(Module, TheTextIsKeptOnlyForAnError)
{
    CModuleTranslator t;
    // Longer than a string holds in itself, so that a kept text shows.
    t.TranslateModule(Repeat("A=1;", 50), "");
    EXPECT_EQ(t.m_strSource.capacity(), std::string().capacity());
    EXPECT_THROW(t.TranslateModule("A=1; ENDIF", ""), CTranslateError*);
    EXPECT_EQ(t.SourceText(), "A=1; ENDIF\n");
    EXPECT_EQ(t.TranslateModule("B=2;", ""), Module("B=2;"));
}

TEST(Module, SampleModuleOfTheTranslatorWindow)
{
    const std::string expected = ReadFile(ZANDOR_TESTS_DIR "/translator/data/sample_module.cpp.expected");
    ASSERT_FALSE(expected.empty());
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateModule(std::string(kSampleModule), ""), expected);
}

namespace {

// The text compiled against the runtime interface; "" when it compiles.
std::string CompileErrors(const std::string& text, const std::string& name)
{
    const CTempDir dir;
    const std::filesystem::path path = dir.Path() / (name + ".cpp");
    std::ofstream(path, std::ios::binary) << text;
    return SyntaxErrors(path, dir.Path(), ZANDOR_SOURCE_DIR "/runtime/zandor_runtime.h");
}

} // namespace

TEST(Module, GeneratedCodeCompilesAgainstTheRuntimeInterface)
{
    CModuleTranslator t;
    const std::string example = t.TranslateModule(kShowModule, "");
    EXPECT_EQ(CompileErrors(example, "worked_example"), "");
    EXPECT_EQ(CompileErrors(t.TranslateModule(std::string(kSampleModule), ""), "sample_module"), "");

    // The check notices a lost brace or a lost semicolon.
    std::string noBrace = example;
    noBrace.erase(noBrace.rfind('}'), 1);
    EXPECT_NE(CompileErrors(noBrace, "no_brace"), "");
    std::string noSemicolon = example;
    noSemicolon.erase(noSemicolon.find("X*2;") + 3, 1);
    EXPECT_NE(CompileErrors(noSemicolon, "no_semicolon"), "");
}
