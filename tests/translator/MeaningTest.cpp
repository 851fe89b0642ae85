// Generated C++ that compiles and means what the 1C text means: the exact
// texts of names that C++ would take otherwise, returns, constants, copied
// comments and operators.
#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"
#include "TranslatorTestUtil.h"

namespace {

// Picks which translator entry point a row goes through: a lone expression, a run of statements,
// or a whole module.
enum class Entry { Expression, Statements, Module };

// One table row: the source text, the output expected from the translator, and a reason that is
// printed when the row fails.
struct MeaningCase {
    // Streamed after a failed EXPECT_EQ, so the test report names the rule that broke rather than
    // only showing two long strings.
    std::string_view why;
    // Chooses the branch in Translate, and through it how much output the row has to match: a bare
    // expression, tab-indented statements, or module text.
    Entry entry;
    // Turned into the translator's input by FromUtf8 before translation, and the output is turned
    // back by ToUtf8, so both literals in the row can stay UTF-8.
    std::string_view source;   // UTF-8
    // For a Module row, Translate drops everything up to the first "//\n\n", so this starts at the
    // first declaration or routine and still ends with the OnOpen0 body.
    std::string_view expected; // UTF-8; a module without its header block
};

// Runs one row's source through a fresh translator and returns its text, or "ERROR: " and the last
// line of the error, so a row that throws fails by comparison instead of aborting the whole test.
std::string Translate(Entry entry, const std::string& source)
{
    // A new translator per call, so //cppdef: types and module variables from one row cannot reach
    // the next; the translator does keep such state between calls otherwise.
    CModuleTranslator t;
    try {
        // Every enumerator returns from inside the switch, so the try block always ends in a
        // return or a throw.
        switch (entry) {
        case Entry::Expression:
            return t.TranslateExprText(source);
        case Entry::Statements:
            return t.TranslateStatements(source);
        case Entry::Module: {
            // The empty second argument is the same one the module tests pass for a stand-alone
            // module, not a class.
            const std::string text = t.TranslateModule(source, "");
            // The first "//\n\n" is where the header block ends, and +4 skips those four
            // characters. The row's own code cannot produce it earlier, because the header is
            // written first.
            return text.substr(text.find("//\n\n") + 4);
        }
        }
    } catch (CTranslateError*) {
        // The text is read through the static GetMessage, not from the caught pointer. It has
        // several lines: the source with a <?> mark, "...", then what was expected.
        const std::string message = CTranslateError::GetMessage();
        // rfind('\n') + 1 keeps only the last line, for example "Ожидается конец текста". A
        // message with no line break gives npos + 1, which wraps to 0, so the whole message is
        // kept.
        return "ERROR: " + message.substr(message.rfind('\n') + 1);
    }
    // Reached only if entry holds a value outside the three enumerators.
    return "";
}

// Each row pins one rule of naming, returns, constants, copied comments or operator precedence to
// an exact output text, so any change in spacing or wrapping also fails.
TEST(Meaning, ExactTexts)
{
    // Worked example of the CValue rows: 1/3 between two C++ ints is 0, so the translator wraps
    // the left numeral, giving CValue(1)/3. A name such as A/3 already stands for a value and is
    // not wrapped. "-Б" becomes DEFAULT-B, and "А - -Б" keeps a space so that -- does not form.
    const MeaningCase cases[] = {
        {"a built-in name is assigned, not declared", Entry::Module,
         "Процедура П() Состояние = 1; Состояние(\"Готово\"); ДатаДок = ТекущаяДата(); КонецПроцедуры",
         "void P()\n{\n\tStatus=1;\n\tStatus(_S(\"Готово\"));\n\tDocDate=CurDate();\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a module variable named like a built-in takes _, a local keeps its name", Entry::Module,
         "Перем Результат; Процедура П(Код) Перем Количество; Количество = Код + Результат; КонецПроцедуры",
         "CValue Result_;\nvoid P(CRefValue Code)\n{\n\tCValue Count;\n\tCount=Code+Result_;\n}\n"
         "void OnOpen0(void)\n{\n}\n"},
        {"a parameter keeps its name", Entry::Module,
         "Перем Результат; Процедура П(Результат) Результат = 1; КонецПроцедуры Результат = 2;",
         "CValue Result_;\nvoid P(CRefValue Result)\n{\n\tResult=1;\n}\nvoid OnOpen0(void)\n{\n\tResult_=2;\n}\n"},
        {"an implicit module variable named like a built-in takes _", Entry::Module,
         "Процедура П() Count = 1; Сообщить(Count); КонецПроцедуры",
         "CValue Count_;\nvoid P()\n{\n\tCount_=1;\n\tMessage(Count_);\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a variable named like a function takes _, the call keeps the name", Entry::Module,
         "Функция Сам() Возврат 1; КонецФункции Процедура П() Сам = Сам(); Сообщить(Сам); КонецПроцедуры",
         "CValue Sam_;\nCValue Sam()\n{\n\treturn 1;\n}\nvoid P()\n{\n\tSam_=Sam();\n\tMessage(Sam_);\n}\n"
         "void OnOpen0(void)\n{\n}\n"},
        {"also when the function is defined later", Entry::Module,
         "Процедура П() Сам = Сам(); Сообщить(Сам); КонецПроцедуры Функция Сам() Возврат 1; КонецФункции",
         "CValue Sam_;\nvoid P()\n{\n\tSam_=Sam();\n\tMessage(Sam_);\n}\nCValue Sam()\n{\n\treturn 1;\n}\n"
         "void OnOpen0(void)\n{\n}\n"},
        {"a built-in name the module defines as a routine is a variable when assigned", Entry::Module,
         "Функция Объект() Возврат 1; КонецФункции Объект = Объект();",
         "CValue Object_;\nCValue Object()\n{\n\treturn 1;\n}\nvoid OnOpen0(void)\n{\n\tObject_=Object();\n}\n"},
        {"a module VAR named like a procedure defined later", Entry::Module,
         "Перем Итог; Процедура П() Итог = 1; КонецПроцедуры Процедура Расчет() КонецПроцедуры Перем Расчет;",
         "CValue Total_;\nvoid P()\n{\n\tTotal_=1;\n}\nvoid Raschet()\n{\n}\nCValue Raschet_;\n"
         "void OnOpen0(void)\n{\n}\n"},
        {"no identifier is a C++ keyword", Entry::Module, "иф = \"\"; Сообщить(иф);",
         "CValue if_;\nvoid OnOpen0(void)\n{\n\tif_=_S(\"\");\n\tMessage(if_);\n}\n"},
        {"keywords and alternative tokens", Entry::Statements, "инт = ор + нот; ~иф: Перейти ~иф;",
         "\tint_=or_+not_;\n\tif_:\tgoto if_;\n"},
        {"a bare RETURN in a procedure", Entry::Module,
         "Процедура П(Н) Если Н = 0 Тогда Возврат КонецЕсли; КонецПроцедуры",
         "void P(CRefValue N)\n{\n\tif(N==0)\n\t{\n\t\treturn;\n\t};\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a bare RETURN in the module body", Entry::Module, "Возврат;", "void OnOpen0(void)\n{\n\treturn;\n}\n"},
        {"a bare RETURN in a function", Entry::Module, "Функция Ф() Возврат; КонецФункции",
         "CValue F()\n{\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a function never falls off its end", Entry::Module, "Функция Ф() Сообщить(\"х\"); КонецФункции",
         "CValue F()\n{\n\tMessage(_S(\"х\"));\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a return inside a block is not the last statement", Entry::Module,
         "Функция Ф(А) Если А Тогда Возврат 1; КонецЕсли; КонецФункции",
         "CValue F(CRefValue A)\n{\n\tif(A)\n\t{\n\t\treturn 1;\n\t};\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a function of another type returns its value-initialised result", Entry::Module,
         "//cppdef: int Ф\nФункция Ф() КонецФункции",
         "//cppdef: int Ф\nint F()\n{\n\treturn {};\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a date constant is a valid literal", Entry::Statements, "Сообщить('Ошибка \"' + 1 + '\"');",
         "\tMessage(_D(\"Ошибка \\\"\")+CValue(1)+_D(\"\\\"\"));\n"},
        {"a date keeps its backslash", Entry::Expression, "'C:\\'", "_D(\"C:\\\\\")"},
        {"a date default value is a date", Entry::Module, "Функция Ф(Д = '01.01.2000') КонецФункции",
         "CValue F(CRefValue D=_D(\"01.01.2000\"))\n{\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a copied comment never ends in a backslash", Entry::Statements, "А = 1; // в C:\\\nБ = 2;",
         "\tA=1; \t// в C:\\.\n\tB=2;\n"},
        {"blanks after the backslash join the line too", Entry::Statements, "// C:\\ \t\r\nБ = 2;",
         "\t// C:\\. \t\n\tB=2;\n"},
        {"NOT covers a comparison", Entry::Statements, "В = НЕ А = Б", "\tV=!(A==B);\n"},
        {"NOT covers arithmetic and comparison, not OR", Entry::Expression, "НЕ А + 1 > Б ИЛИ Г", "!(A+CValue(1)>B)||G"},
        {"NOT of a name", Entry::Expression, "НЕ А", "!A"},
        {"NOT stops at AND", Entry::Expression, "НЕ А И Б", "!A&&B"},
        {"NOT after a comparison", Entry::Expression, "А = НЕ Б = В", "A==!(B==V)"},
        {"unary minus after an operator", Entry::Expression, "А * -Б", "A*-B"},
        {"unary minus after a minus", Entry::Expression, "А - -Б", "A- -B"},
        {"a leading minus stays a subtraction from DEFAULT", Entry::Expression, "-Б", "DEFAULT-B"},
        {"a number before / divides as a value", Entry::Expression, "1/3", "CValue(1)/3"},
        {"each number before an operator", Entry::Expression, "2*3/4", "CValue(2)*CValue(3)/4"},
        {"a number before %", Entry::Expression, "7%2", "CValue(7)%2"},
        {"a name before /", Entry::Expression, "А/3", "A/3"},
        {"a parenthesised sum before / divides as a value", Entry::Expression, "(1+2)/4", "CValue(CValue(1)+2)/4"},
        {"a parenthesised expression before %", Entry::Expression, "(А)%2", "CValue(A)%2"},
        {"a ternary before /", Entry::Expression, "?(А, 1, 2)/4", "CValue(A?1:2)/4"},
        {"parentheses after / stay as they are", Entry::Expression, "4/(1+2)", "CValue(4)/(CValue(1)+2)"},
        {"unary plus after an operator", Entry::Expression, "2 * +3", "CValue(2)*+3"},
        {"unary plus after a plus", Entry::Expression, "А + +Б", "A+ +B"},
        {"signs in a row", Entry::Expression, "А - +-Б", "A-+-B"},
        {"leading zeros are dropped", Entry::Expression, "010", "10"},
        {"leading zeros before a point", Entry::Expression, "007.50", "7.50"},
        {"zero stays", Entry::Expression, "00", "0"},
        {"ё is a letter", Entry::Statements, "ёлка = 1", "\tyolka=1;\n"},
        {"Ё is a letter in any case", Entry::Statements, "ЁЛКА = 1; Ёлка = 2", "\tYoLKA=1;\n\tYoLKA=2;\n"},
        {"adjacent string constants are one constant", Entry::Statements, "Сообщить(\"а\" \"б\");",
         "\tMessage(_S(\"а\" \"б\"));\n"},
        {"an array parameter", Entry::Module, "Функция Ф(М[]) КонецФункции",
         "CValue F(CRefValue M)\n{\n\treturn DEFAULT;\n}\nvoid OnOpen0(void)\n{\n}\n"},
    };
    // EXPECT_EQ rather than ASSERT_EQ, so every row runs and reports even after an earlier row
    // fails. The output is converted back with ToUtf8 before it is compared with the UTF-8
    // expectation.
    for (const MeaningCase& c : cases)
        EXPECT_EQ(ToUtf8(Translate(c.entry, FromUtf8(c.source))), c.expected) << c.why;
}

// Each row a text that C++ read otherwise than 7.7 reads the 1C text: a
// routine head inside a string or comment, a variable used before it is
// assigned, arithmetic on two native numbers, a string left open.
TEST(Meaning, AsSevenSevenReadsIt)
{
    // Rows where a close C++ reading would differ from 7.7. For example, 100000 * 100000 as two
    // C++ ints overflows, so the left factor becomes CValue(100000). A string left open ends at
    // its line break instead of swallowing the rest of the text.
    const MeaningCase cases[] = {
        {"routine words in a string and a comment head no routine", Entry::Module,
         "Процедура Б()\n\tТ = \"Функция КОЛ\";\n\t// Процедура СУММА2\nКонецПроцедуры\nПроцедура А()\n\tКол = 1;\n"
         "\tСумма2 = 2;\nКонецПроцедуры",
         "CValue T,Kol,Summa2;\nvoid B()\n{\n\tT=_S(\"Функция КОЛ\");\n\t// Процедура СУММА2\n}\nvoid A()\n{\n\tKol=1;\n"
         "\tSumma2=2;\n}\nvoid OnOpen0(void)\n{\n}\n"},
        {"a variable named like a routine or a built-in has _ also where it is read first", Entry::Module,
         "Процедура Ф()\n\tЕсли Ф = 1 Тогда\n\t\tСообщить(Статус);\n\tКонецЕсли;\n\tФ = 0;\n\tСтатус = 2;\nКонецПроцедуры\nФ();",
         "CValue F_,Status_;\nvoid F()\n{\n\tif(F_==1)\n\t{\n\t\tMessage(Status_);\n\t};\n\tF_=0;\n\tStatus_=2;\n}\n"
         "void OnOpen0(void)\n{\n\tF();\n}\n"},
        {"decimals are compared as values", Entry::Expression, "0.1 + 0.2 = 0.3", "CValue(0.1)+CValue(0.2)==0.3"},
        {"a product of two numbers is a value", Entry::Expression, "100000 * 100000", "CValue(100000)*100000"},
        {"a group before an operator is a value", Entry::Expression, "(1 + 2) * 3", "CValue(CValue(1)+2)*3"},
        {"every number before an operator", Entry::Expression, "2 * 3 / 4", "CValue(2)*CValue(3)/4"},
        {"a ternary before an operator is a value", Entry::Expression, "?(А, 1, 2) + 1", "CValue(A?1:2)+1"},
        {"a name before an operator stays", Entry::Expression, "А + 1", "A+1"},
        {"a number before AND stays", Entry::Expression, "1 И А", "1&&A"},
        {"a signed number before an operator", Entry::Expression, "А * -1 + 2", "A*-CValue(1)+2"},
        {"a string left open ends at its line break", Entry::Statements, "Сообщить(\"а\" + \"\n);",
         "\tMessage(_S(\"а\")+_S(\"\"));\n"},
        {"a line starting with | continues the string", Entry::Statements, "С = \"а\n\t|б\";",
         "\tS=_S(\"а\\n\t|б\");\n"},
    };
    // Same loop as in ExactTexts: each row is checked on its own and reported with its reason.
    for (const MeaningCase& c : cases)
        EXPECT_EQ(ToUtf8(Translate(c.entry, FromUtf8(c.source))), c.expected) << c.why;
}

} // namespace
