// The start-up self-test: a fixed list of small translations run through
// one fresh translator; mismatches and errors are told through Notify.
#pragma once

#include <span>
#include <string_view>

#include "Cp1251.h"

// The whole module the last step assembles.
inline constexpr std::string_view kSelfTestModule =
    "//Комментарий1\nПерем А3,А4 Экспорт; Перем А1,А2; //Комментарий2\n Процедура Тест1(Знач А,Знач Б=1) Далее \n "
    "Функция Тест33() А1=22 КонецФункции Процедура Тест1(А,Б=1) Перем С; Для А=1 По 11 Цикл Сообщить(\"Тест1 - \"+А); "
    "КонецЦикла Возврат Ф+123; КонецПроцедуры А1=1;А2=2;//Комментарий3\n//Комментарий4\n//Комментарий5\nА3=А1+А2;"_w;

struct CSelfTestStep {
    enum EInput {
        kSource,   // text becomes the translator's source (SetSource)
        kContinue, // goes on with the source of the step before; text is the
                   // operation's argument (the character for kChar)
        kText,     // text is handed to the operation as it is
    };
    enum EOp {
        kStatementList,
        kPreprocess,
        kProcedure,
        kOperand,
        kString,
        kChar,
        kIf,
        kWord,
        kName,
        kConst,
        kLabel,
        kGoto,
        kAssemble,
    };
    EInput input;
    EOp op;
    std::string_view text;
    std::string_view expected = {}; // compared only when message is set
    std::string_view message = {};  // shown when the result differs
};

std::span<const CSelfTestStep> SelfTestSteps();

// Runs the steps in order; the first translation error is shown and ends
// the run.
void RunSelfTest(std::span<const CSelfTestStep> steps);
