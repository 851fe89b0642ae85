/*
 * Tests the translator at the level of expressions and operands, using two small harnesses over
 * RunOn. Expr runs TranslateExpr, then appends "|" and the source not yet read, so each expected
 * string shows both the C++ text produced and where parsing stopped. Operand runs TranslateOperand
 * and appends the kind number it returns. Each test walks a table of source and expected pairs.
 * The expectations show that a translation error comes back as "ERROR: " followed by its message.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"
#include "TranslatorTestUtil.h"

namespace {

struct TextCase {
    std::string_view source;
    std::string_view expected;
};

// The text TranslateExpr appends, "|", and the source left after it.
std::string Expr(std::string_view source)
{
    return RunOn(std::string(source), [](CModuleTranslator& t) {
        t.TranslateExpr();
        // The source from m_nPos on is what the expression left unread: "А, Б" gives "A|, Б",
        // because the comma ends the expression.
        t.m_strOut += "|" + t.SourceText().substr(t.m_nPos);
    });
}

// The text TranslateOperand appends, then " kind " and the kind.
std::string Operand(std::string_view source)
{
    return RunOn(std::string(source), [](CModuleTranslator& t) {
        // Going by the tables below, the kind is 1 for a plain call and 2 for a call at the end of
        // a dot chain. It is 3 for an indexed element or an attribute, and 4 for the bare name in
        // its case.
        const int nKind = t.TranslateOperand();
        t.m_strOut += " kind " + std::to_string(nKind);
    });
}

} // namespace

TEST(Expressions, Operators)
{
    // "А Или2" stops before "Или2", because that is a name and not the operator ИЛИ. A leading
    // minus, as in "-5", gets DEFAULT as its left operand. A keyword such as Тогда is left unread,
    // with DEFAULT put in its place.
    const TextCase cases[] = {
        {"А + Б * 2"_w, "A+B*2|\n"},
        {"А <> Б"_w, "A!=B|\n"},
        {"А < = Б"_w, "A<=B|\n"},
        {"А > = 1"_w, "A>=1|\n"},
        {"А>Б"_w, "A>B|\n"},
        {"А<Б"_w, "A<B|\n"},
        {"А%2/3-4"_w, "A%CValue(2)/CValue(3)-4|\n"},
        {"Код>1 И Товар=2"_w, "Code>1&&Tovar==2|\n"},
        {"Код>1 and Товар=2"_w, "Code>1&&Tovar==2|\n"},
        {"НЕ((А = 1) ИЛИ (Б = 2))"_w, "!((A==1)||(B==2))|\n"},
        {"НЕ А = Б"_w, "!(A==B)|\n"},
        {"not Не А"_w, "!!A|\n"},
        {"А ИЛИ Б"_w, "A||B|\n"},
        {"А Or Б"_w, "A||B|\n"},
        {"Индекс+1"_w, "Indeks+1|\n"},
        {"А Или2"_w, "A|Или2\n"_w},
        {"-5", "DEFAULT-5|\n"},
        {"А*-1"_w, "A*-1|\n"},
        {"А = Тогда"_w, "A==DEFAULT|Тогда\n"_w},
        {"А, Б"_w, "A|, Б\n"_w},
        {"", "DEFAULT|\n"},
        {"А + // c\n Б"_w, "A+// c\nB|\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(Expr(c.source)), ToUtf8(c.expected)) << ToUtf8(c.source);
}

TEST(Expressions, OperandsAndArguments)
{
    // The form ?(condition,a,b) becomes a C++ conditional. An argument left empty becomes DEFAULT,
    // while "( )" with only blanks is no argument at all.
    const TextCase cases[] = {
        {"?(1=1,2,3)", "(CValue(1)==1?2:3)|\n"},
        // The conditional form stays one operand among the operators.
        {"А=?(Б,1,2)+1"_w, "A==CValue(B?1:2)+1|\n"},
        {"?(?(А,Б,В),1,2)"_w, "((A?B:V)?1:2)|\n"},
        {"Тест(,1)"_w, "Test(DEFAULT,1)|\n"},
        {"Тест()"_w, "Test()|\n"},
        {"Тест( )"_w, "Test()|\n"},
        {"Тест(А,,Б)"_w, "Test(A,DEFAULT,B)|\n"},
        // A trailing empty argument is an argument too.
        {"Тест(А,)"_w, "Test(A,DEFAULT)|\n"},
        {"Тест(,)"_w, "Test(DEFAULT,DEFAULT)|\n"},
        {"Ф(А[Б[1]])"_w, "F(A[int(B[int(1)])])|\n"},
        {"'01.01.99'+\"x\"+2"_w, "_D(\"01.01.99\")+_S(\"x\")+2|\n"},
        {"Сообщить(\"Тест \"+А)"_w, "Message(_S(\"Тест \")+A)|\n"_w},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(Expr(c.source)), ToUtf8(c.expected)) << ToUtf8(c.source);
}

TEST(Expressions, DesignatorKinds)
{
    // After a dot, each name becomes .Method("name",...) when arguments follow it and
    // .Attribute("name") when they do not. The last link of the chain decides the kind.
    const TextCase cases[] = {
        {"Товар.Код(12,17 И \"\"\"12\"\"\")"_w, "Tovar.Method(\"Код\",12,17&&_S(\"\\\"12\\\"\")) kind 2"_w},
        {"Мас[1234]"_w, "Mas[int(1234)] kind 3"},
        {"ДобавитьЗначение(321)"_w, "AddValue(321) kind 1"},
        {"ВыбСписок.ДобавитьЗначение(12345)"_w, "VybSpisok.Method(\"ДобавитьЗначение\",12345) kind 2"_w},
        {"ВыбСписок.ААА.ДобавитьЗначение()"_w, "VybSpisok.Attribute(\"ААА\").Method(\"ДобавитьЗначение\") kind 2"_w},
        {"Операция.АА"_w, "Operation.Attribute(\"АА\") kind 3"_w},
        {"Итог"_w, "Total kind 4"},
        {"Мас[1].Код"_w, "Mas[int(1)].Attribute(\"Код\") kind 3"_w},
        // The chain goes on after a method call.
        {"А.Б().В"_w, "A.Method(\"Б\").Attribute(\"В\") kind 3"_w},
        {"А.Б().В()"_w, "A.Method(\"Б\").Method(\"В\") kind 2"_w},
        {"Таб.Область(1,1,1,1).Текст"_w, "Tab.Method(\"Область\",1,1,1,1).Attribute(\"Текст\") kind 3"_w},
        {"Метаданные.Документ(Н).Идентификатор"_w,
         "Metadannye.Method(\"Документ\",N).Attribute(\"Идентификатор\") kind 3"_w},
        {"Ф().А"_w, "F().Attribute(\"А\") kind 3"_w},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(Operand(c.source)), ToUtf8(c.expected)) << ToUtf8(c.source);
}

TEST(Expressions, Errors)
{
    // Each case stops where a token is required and a different one is found.
    const TextCase cases[] = {
        {"(А"_w, "ERROR: Ожидается символ ')'"_w},
        {"Ф(А;"_w, "ERROR: Ожидается символ ')'"_w},
        {"Ф(А Б)"_w, "ERROR: Ожидается символ ')'"_w},
        {"М[1"_w, "ERROR: Ожидается символ ']'"_w},
        {"?(А,Б)"_w, "ERROR: Ожидается символ ','"_w},
        {"?А"_w, "ERROR: Ожидается символ '('"_w},
        {"?(А,Б,В"_w, "ERROR: Ожидается символ ')'"_w},
        {"А.1Б"_w, "ERROR: Ожидается наименование"_w},
        {"А.(1)"_w, "ERROR: Ожидается слово"_w},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf8(Expr(c.source)), ToUtf8(c.expected)) << ToUtf8(c.source);

    // TranslateOperator fails on a source that holds a name where an operator must stand.
    EXPECT_EQ(ToUtf8(RunOn(std::string(" А"_w), [](CModuleTranslator& t) { t.TranslateOperator(); })),
              ToUtf8("ERROR: Ожидается оператор"_w));
    // The message comes from CTranslateError::GetMessage instead of RunOn's result. This is why
    // the call's own return is not checked.
    RunOn(std::string("Ф(А, Б;"_w), [](CModuleTranslator& t) { t.TranslateExpr(); });
    // The message repeats the source up to the failure, marks the spot with "<?>" and adds the
    // rest of that line. It then gives "..." and the reason on its own line.
    EXPECT_EQ(ToUtf8(CTranslateError::GetMessage()), ToUtf8("Ф(А, Б<?>;\n...\nОжидается символ ')'"_w));
}

// Nesting far beyond real code ends in our own error, not a stack overflow;
// real depths translate.
TEST(Expressions, NestingDepth)
{
    // Each opener is repeated 100000 times, so the depth check is reached whichever construct
    // nests.
    const std::string_view tooDeep[] = {"(", "Ф("_w, "?("_w, "А["_w, "НЕ("_w, "А.Б("_w};
    for (std::string_view open : tooDeep)
        EXPECT_EQ(ToUtf8(Expr(Repeat(open, 100000))), ToUtf8("ERROR: Слишком глубокая вложенность"_w)) << ToUtf8(open);

    // 150 nested parentheses and 100 nested calls must still translate unchanged, so the depth
    // limit lies above both.
    EXPECT_EQ(Expr(Repeat("(", 150) + "1" + Repeat(")", 150)), Repeat("(", 150) + "1" + Repeat(")", 150) + "|\n");
    EXPECT_EQ(Expr(Repeat("F(", 100) + Repeat(")", 100)), Repeat("F(", 100) + Repeat(")", 100) + "|\n");
}
