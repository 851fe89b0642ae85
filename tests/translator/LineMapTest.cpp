// The way back from the C++ to the 1C text: the 1C line the translator
// records for each C++ line, the 1C place of a C++ place, and the "#line"
// directives made of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251.h"
#include "LineMap.h"
#include "ModuleTranslator.h"

namespace {

std::string W(std::string_view utf8)
{
    return FromUtf8(utf8);
}

// Each C++ line behind the 1C line recorded for it: "5|\tif(A)"; the
// header block's lines are left out. The text must come out as it does
// without the marks.
std::string MappedLines(const std::string& source, const std::string& prefix = "")
{
    CModuleTranslator plain;
    const std::string expected =
        prefix.empty() ? plain.TranslateModule(source, "") : plain.TranslateClassModule(source, prefix);
    CModuleTranslator t;
    t.m_bMarkLines = true;
    const std::string cpp = prefix.empty() ? t.TranslateModule(source, "") : t.TranslateClassModule(source, prefix);
    EXPECT_EQ(cpp, expected);
    std::string mapped;
    size_t start = 0;
    for (size_t i = 0; start < cpp.size(); ++i) {
        const size_t end = cpp.find('\n', start);
        if (i >= t.m_lineMap.lines.size())
            return mapped + "NO LINE " + std::to_string(i + 1);
        if (t.m_lineMap.lines[i] != 0)
            mapped += std::to_string(t.m_lineMap.lines[i]) + "|" + cpp.substr(start, end - start) + "\n";
        start = end + 1;
    }
    EXPECT_EQ(t.m_lineMap.lines.size(), size_t(std::count(cpp.begin(), cpp.end(), '\n')));
    return ToUtf8(mapped);
}

struct SMapCase {
    const char* name;
    std::string source; // UTF-8, one line a string
    std::string mapped;
};

std::string Lines(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines)
        text += std::string(line) + "\n";
    return text;
}

} // namespace

TEST(LineMap, EachCppLineGoesByTheOneCLineItCameFrom)
{
    const SMapCase cases[] = {
        {"procedure; the implicit-variable line goes by the first assignment of its first name",
         Lines({"Процедура П(А)", "\tБ = А;", "КонецПроцедуры"}),
         Lines({"2|CValue B;", "1|void P(CRefValue A)", "1|{", "2|\tB=A;", "3|}", "3|void OnOpen0(void)", "3|{",
                "3|}"})},
        {"function with RETURN, and one that gets the default result at its end",
         Lines({"Функция Ф(А)", "\tЕсли А > 0 Тогда", "\t\tВозврат А;", "\tКонецЕсли;", "\tВозврат А * 2;",
                "КонецФункции", "", "Функция Г()", "\tА = 1;", "КонецФункции"}),
         Lines({"9|CValue A;", "1|CValue F(CRefValue A)", "1|{", "2|\tif(A>0)", "2|\t{", "3|\t\treturn A;", "4|\t};",
                "5|\treturn A*2;", "6|}", "8|CValue G()", "8|{", "9|\tA=1;", "10|\treturn DEFAULT;", "10|}",
                "10|void OnOpen0(void)", "10|{", "10|}"})},
        {"nested IF, WHILE and TRY: each closing brace goes by the keyword that ends its block",
         Lines({"Пока Н < 10 Цикл", "\tПопытка", "\t\tЕсли Н = 1 Тогда", "\t\t\tН = 2;", "\t\tИначеЕсли Н = 2 Тогда",
                "\t\t\tН = 3;", "\t\tИначе", "\t\t\tН = 4;", "\t\tКонецЕсли;", "\tИсключение", "\t\tВызватьИсключение;",
                "\tКонецПопытки;", "КонецЦикла;"}),
         Lines({"4|CValue N;", "1|void OnOpen0(void)", "1|{", "1|\twhile(N<10)", "1|\t{", "2|\t\ttry", "2|{",
                "3|\t\tif(N==1)", "3|\t\t{", "4|\t\t\tN=2;", "5|\t\t}", "5|\t\telse if(N==2)", "5|\t\t{",
                "6|\t\t\tN=3;", "7|\t\t}", "7|\t\telse", "7|\t\t{", "8|\t\t\tN=4;", "9|\t\t};", "10|}",
                "10|catch(CValueError* pError)", "10|{", "11|\t\tthrow;", "12|};", "13|\t};", "13|}"})},
        {"FOR; a statement over several lines is one C++ line, of its first line",
         Lines({"Для Сч = 1 По", "\t\t5 Цикл", "\tСообщить(Сч,", "\t\t\"Итог\");", "КонецЦикла;"}),
         Lines({"1|CValue Sch;", "1|void OnOpen0(void)", "1|{", "1|\tfor(Sch=1;Sch<=5;Sch=Sch+1)", "2|\t{",
                "3|\t\tMessage(Sch,_S(\"Итог\"));", "5|\t};", "5|}"})},
        {"a string constant over lines, and a comment inside an expression that breaks its line",
         Lines({"С = \"раз", "|два\";", "Д = 1 + // один", "\t2;", "// сам по себе", "Е = 3; // после"}),
         Lines({"1|CValue S,D,E;", "1|void OnOpen0(void)", "1|{", "1|\tS=_S(\"раз\\n|два\");", "3|\tD=CValue(1)+\t// один",
                "4|2;", "5|\t// сам по себе", "6|\tE=3; \t// после", "6|}"})},
        {"//cpp: lines at module level and in a routine, each of its own line",
         Lines({"//cpp:#include <cmath>", "//cpp:int n = 0;", "Процедура П()", "\t//cpp:n++;", "",
                "\t//cpp:n--;", "КонецПроцедуры"}),
         Lines({"1|#include <cmath>", "2|int n = 0;", "3|void P()", "3|{", "4|\tn++;", "6|\tn--;", "7|}",
                "7|void OnOpen0(void)", "7|{", "7|}"})},
        {"a module read twice, as a name took \"_\" after a use without it: the second reading's lines",
         Lines({"Процедура Ф()", "\tЕсли Ф = 1 Тогда", "\t\tСообщить(Статус);", "\tКонецЕсли;", "\tФ = 0;",
                "\tСтатус = 2;", "КонецПроцедуры"}),
         Lines({"5|CValue F_,Status_;", "1|void F()", "1|{", "2|\tif(F_==1)", "2|\t{", "3|\t\tMessage(Status_);",
                "4|\t};", "5|\tF_=0;", "6|\tStatus_=2;", "7|}", "7|void OnOpen0(void)", "7|{", "7|}"})},
        {"module variables over lines, a forward declaration, the module body after the routines",
         Lines({"Перем А,", "\tБ Экспорт;", "Процедура П() Далее", "// тело", "А = 1;", "П();"}),
         Lines({"1|CValue A;", "2|CValue B;", "3|void P();", "4|// тело", "5|void OnOpen0(void)", "5|{",
                "5|\tA=1;", "6|\tP();", "6|}"})},
    };
    for (const SMapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MappedLines(W(c.source)), c.mapped);
    }
}

TEST(LineMap, ClassModeMapsTheModuleAlone)
{
    EXPECT_EQ(MappedLines(W(Lines({"Перем В;", "Процедура П() Далее", "Процедура П()", "\tВ = 1;", "КонецПроцедуры"})),
                          "CDialogDlg::"),
              Lines({"2|//void CDialogDlg::P();", "3|void CDialogDlg::P()", "3|{", "4|\tV=1;", "5|}",
                     "5|void CDialogDlg::OnOpen0(void)", "5|{", "5|}"}));
}

// A C++ place goes back to the 1C place of the piece it is in: names to
// where they are written, the text of a "//cpp:" line to its column in the
// line as written, and an implicit variable to its first assignment.
TEST(LineMap, PlacesGoBackToTheirColumns)
{
    CModuleTranslator t;
    t.m_bMarkLines = true;
    const std::string cpp = t.TranslateModule(W(Lines({"Процедура П()", "\tА = Ф(1,", "\t\tБ);", "  Х = 1; //cpp:  int q;",
                                                        "КонецПроцедуры"})),
                                              "");
    const std::string text = ToUtf8(cpp);
    ASSERT_NE(text.find("\tA=F(1,B);\n"), std::string::npos) << text;
    ASSERT_NE(text.find("\t  int q;\n"), std::string::npos) << text;
    // header (4 lines), "CValue A;", "void P()", "{", "\tA=F(1,B);", "\t  int q;"
    struct SPlace {
        int nCppLine, nCppColumn, nLine, nColumn;
    };
    const SPlace places[] = {
        {5, 8, 2, 2},  // A of the implicit-variable line: its assignment
        {8, 2, 2, 2},  // A
        {8, 4, 2, 6},  // F
        {8, 6, 2, 8},  // 1
        {8, 8, 3, 3},  // B, on the next line
        {8, 9, 3, 3},  // the closing parenthesis is still B's
        {9, 2, 4, 16}, // the blanks after "//cpp:"
        {9, 4, 4, 18}, // int
        {6, 1, 1, 1},  // the routine's head
        {1, 1, 0, 0},  // the header block came from no 1C place
    };
    for (const SPlace& p : places) {
        SCOPED_TRACE(std::to_string(p.nCppLine) + ":" + std::to_string(p.nCppColumn));
        const SLineMark place = t.m_lineMap.PlaceOf(p.nCppLine, p.nCppColumn);
        EXPECT_EQ(place.nLine, p.nLine);
        EXPECT_EQ(place.nColumn, p.nColumn);
    }
}

// Directives stand only where the numbering jumps, name the file in ASCII,
// go back to the C++ file's own numbering when its lines follow, and keep
// out of whatever a directive would break.
TEST(LineMap, DirectivesWhereTheNumberingJumps)
{
    struct SCase {
        const char* name;
        std::string cpp;
        std::vector<int> lineOf;
        std::string expected;
    };
    const SCase cases[] = {
        {"own lines first, then a jump, a run, a repeat",
         "// head\n\nA;\nB;\n{\nC;\n", {0, 0, 5, 6, 6, 7},
         "// head\n\n#line 5 \"m.1s\"\nA;\nB;\n#line 6 \"m.1s\"\n{\nC;\n"},
        {"back to the C++ file's own lines, counted with the directives",
         "A;\nB;\nx;\ny;\n", {3, 4, 0, 0}, "#line 3 \"m.1s\"\nA;\nB;\n#line 5 \"own.cpp\"\nx;\ny;\n"},
        {"no directive inside a block comment, the first line after it catches up",
         "A;\n/* one\ntwo */\nB;\n", {1, 2, 5, 9},
         "#line 1 \"m.1s\"\nA;\n/* one\ntwo */\n#line 9 \"m.1s\"\nB;\n"},
        {"no directive after a backslash at a line end, a comment's included",
         "#define M(x) \\\n  (x)\nA; // c \\\nB;\nC;\n", {1, 3, 4, 6, 7},
         "#line 1 \"m.1s\"\n#define M(x) \\\n  (x)\n#line 4 \"m.1s\"\nA; // c \\\nB;\n#line 7 \"m.1s\"\nC;\n"},
        {"a backslash before CR LF continues the line too",
         "A \\\r\nB;\nC;\n", {1, 5, 9}, "#line 1 \"m.1s\"\nA \\\r\nB;\n#line 9 \"m.1s\"\nC;\n"},
        {"no directive inside a raw string, whose backslashes join nothing",
         "s = R\"x(a \\\n)\" )x\";\nB;\n", {1, 5, 9}, "#line 1 \"m.1s\"\ns = R\"x(a \\\n)\" )x\";\n#line 9 \"m.1s\"\nB;\n"},
        {"quotes and comment openers inside literals open nothing",
         "a = \"/*\\\"R\\\"(\"; c = '\"'; n = 0xFF'FF; m = u8R\"(x)\";\nB;\n", {1, 7},
         "#line 1 \"m.1s\"\na = \"/*\\\"R\\\"(\"; c = '\"'; n = 0xFF'FF; m = u8R\"(x)\";\n#line 7 \"m.1s\"\nB;\n"},
        {"a line comment holds no block comment", "// /* not one\nB;\n", {1, 7},
         "#line 1 \"m.1s\"\n// /* not one\n#line 7 \"m.1s\"\nB;\n"},
        {"a last line without a line break", "A;\nB;", {2, 8}, "#line 2 \"m.1s\"\nA;\n#line 8 \"m.1s\"\nB;"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithLineDirectives(c.cpp, c.lineOf, "m.1s", "own.cpp"), c.expected);
    }
    // Backslashes, quotes and bytes beyond ASCII of the names are escaped.
    EXPECT_EQ(WithLineDirectives("A;\n", {1}, "C:\\out\\\"q\".1s", "x"), "#line 1 \"C:\\\\out\\\\\\\"q\\\".1s\"\nA;\n");
    EXPECT_EQ(WithLineDirectives("A;\n", {1}, "Модуль.1s", "x"),
              "#line 1 \"\\320\\234\\320\\276\\320\\264\\321\\203\\320\\273\\321\\214.1s\"\nA;\n");
}
