// A generated module of a given size, made of procedures and functions in
// the styles real modules use; shared by the benchmarks.
#pragma once

#include <string>
#include <string_view>

#include "Cp1251.h"

namespace large_module {

// Copies a string view into a std::string so the literals can be joined with + to the numbered
// pieces.
inline std::string W(std::string_view v)
{
    return std::string(v);
}

// One procedure and one function in the styles real modules use.
inline std::string Routines(int n)
{
    // The number is appended to both routine names, so each call gives a procedure and a function
    // whose names no other pair shares.
    const std::string k = std::to_string(n);
    std::string text;
    text += W("//Обработка документа номер "_w) + k + "\n";
    text += W("Процедура Обработать"_w) + k + W("(Знач Док, Сумма = 0, Режим = \"Полный\")\n"_w);
    text += W("\tПерем Итог, Сч, Мас[10];\n"_w);
    text += W("\tИтог = 0; // накопитель\n"_w);
    text += W("\tДля Сч = 1 По Док.Товары.КоличествоСтрок() Цикл\n"_w);
    text += W("\t\tЕсли Док.Товары.Получить(Сч).Цена > 100 Тогда\n"_w);
    text += W("\t\t\tИтог = Итог + Док.Товары.Получить(Сч).Цена * 2;\n"_w);
    text += W("\t\tИначеЕсли (Сч % 3 = 0) И НЕ Режим = \"Краткий\" Тогда\n"_w);
    text += W("\t\t\tПродолжить;\n"_w);
    text += W("\t\tИначе\n"_w);
    text += W("\t\t\tМас[Сч] = ?(Сч > 5, Сч, -Сч);\n"_w);
    text += W("\t\tКонецЕсли;\n"_w);
    text += W("\tКонецЦикла;\n"_w);
    text += W("\tПока Итог > 1000 Цикл\n"_w);
    text += W("\t\tИтог = Итог / 2;\n"_w);
    text += W("\tКонецЦикла;\n"_w);
    text += W("\tПопытка\n"_w);
    text += W("\t\tДок.Записать();\n"_w);
    text += W("\tИсключение\n"_w);
    text += W("\t\tСообщить(\"Не записан: \" + Док.НомерДок + ОписаниеОшибки());\n"_w);
    text += W("\tКонецПопытки;\n"_w);
    text += W("\tВсегоОбработано = ВсегоОбработано + 1;\n"_w);
    text += W("КонецПроцедуры\n\n"_w);
    text += W("Функция Вычислить"_w) + k + W("(А, Б)\n"_w);
    // The function calls itself, so every module holds recursive calls.
    text += W("\tВозврат Окр(А * Б / 100, 2) + Вычислить"_w) + k + W("(А - 1, Б);\n"_w);
    text += W("КонецФункции\n\n"_w);
    return text;
}

// Routine pairs are appended while the text is shorter than size, so the result passes size by at
// most one pair. A size no larger than the opening declaration line gives no routines at all. The
// main program and, with bLateMarkers, the two marker lines always come after every routine.
inline std::string Module(size_t size, bool bLateMarkers)
{
    std::string text = W("Перем ВсегоОбработано Экспорт;\n"_w);
    for (int n = 1; text.size() < size; ++n)
        text += Routines(n);
    // The main program calls the first procedure, which exists whenever at least one pair was
    // appended.
    text += W("ВсегоОбработано = 0;\nОбработать1(СоздатьОбъект(\"Документ\"));\n"_w);
    if (bLateMarkers)
        text += W("//cppdef: int ПоследнийИтог\n//cpp:int nLate = 0;\n"_w);
    return text;
}

} // namespace large_module
