// The runtime library on its own: values, conversions and comparisons,
// numbers as text, dates and string built-ins at their edges, called as
// translated modules call them. Each result is shown as its kind and text
// ("N 1.5", "S abc", "D 31.01.2024", "E" for the empty value), so that a
// right text of the wrong kind fails too.
// Value.h comes first: <cstdio> makes EOF, a built-in name, a macro.
#include "Value.h"

#include <gtest/gtest.h>

#include <functional>

#include "Cp1251.h"

using namespace zandor;

namespace {

// Shows a value as its kind's letter and its text: CValue(1.5) gives "N 1.5". An empty text adds
// nothing, so the empty value is "E" and an empty string "S", with no space after it.
std::string Shown(const CValue& value)
{
    // Indexed by what rt::KindOf returns, so the letters follow the order of its kinds.
    static const char* const kKinds[] = {"E", "N", "S", "D", "O"};
    // Turned back to UTF-8 so that the expectations here are written in UTF-8.
    const std::string text = ToUtf8(rt::ToString(value));
    return std::string(kKinds[rt::KindOf(value)]) + (text.empty() ? "" : " " + text);
}

// A string constant of a module, written here in UTF-8.
CValue S(const char* utf8)
{
    // Turned into the runtime's code page first, then made a string value by _S.
    return _S(FromUtf8(utf8).c_str());
}

struct SCase {
    const char* what;
    // A function rather than a value, so the work and any run-time error happen inside ExpectAll's
    // try.
    std::function<CValue()> result;
    std::string expected;
};

// A run-time error fails only its own case, naming it and the error's text, and the cases after it
// still run.
void ExpectAll(const std::vector<SCase>& cases)
{
    for (const SCase& c : cases) {
        try {
            EXPECT_EQ(Shown(c.result()), c.expected) << c.what;
        } catch (CValueError*) {
            ADD_FAILURE() << c.what << ": run-time error " << ToUtf8(rt::LastErrorDescription());
        }
    }
}

// What a run-time error says, or "no error".
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (CValueError*) {
        return ToUtf8(rt::LastErrorDescription());
    }
    // Reached only when the action ran without a run-time error.
    return "no error";
}

// The left operand decides the operation: "1" + 1 joins texts to "11", 1 + "1" adds numbers to 2.
// A string read as a number takes its leading number, "2.5руб" as 2.5 and "abc" as 0; empty +
// empty is the number 0.
TEST(RuntimeValues, ArithmeticTakesTheKindOfTheLeftOperand)
{
    // Decimal sums come out decimal, 0.1 + 0.2 as 0.3 and 1/3*3 as 1. A remainder keeps the left
    // operand's sign, -7 % 3 is -1, and keeps fractions, 7.5 % 2 is 1.5. Integers past a double's
    // exact range keep every digit, 99999999999999999 + 1 showing 100000000000000000.
    ExpectAll({
        {"\"1\" + 1", [] { return S("1") + 1; }, "S 11"},
        {"1 + \"1\"", [] { return 1 + S("1"); }, "N 2"},
        {"1 + \"2.5руб\"", [] { return 1 + S("2.5руб"); }, "N 3.5"},
        {"1 + \"abc\"", [] { return 1 + S("abc"); }, "N 1"},
        {"\"a\" + '05.03.2024'", [] { return S("a") + _D("05.03.2024"); }, "S a05.03.2024"},
        {"empty + 1", [] { return DEFAULT + 1; }, "N 1"},
        {"empty + \"a\"", [] { return DEFAULT + S("a"); }, "S a"},
        {"empty + empty", [] { return DEFAULT + DEFAULT; }, "N 0"},
        {"-\"5\"", [] { return -S("5"); }, "N -5"},
        {"\"abc\" * 2", [] { return S("abc") * 2; }, "N 0"},
        {"0.1 + 0.2", [] { return CValue(0.1) + CValue(0.2); }, "N 0.3"},
        {"1/3*3", [] { return CValue(1) / 3 * 3; }, "N 1"},
        {"2/3*3", [] { return CValue(2) / 3 * 3; }, "N 2"},
        {"1 - 0.9", [] { return 1 - CValue(0.9); }, "N 0.1"},
        {"0.5 - 0.5", [] { return CValue(0.5) - CValue(0.5); }, "N 0"},
        {"1/8", [] { return CValue(1) / 8; }, "N 0.125"},
        {"7 % 3", [] { return CValue(7) % 3; }, "N 1"},
        {"-7 % 3", [] { return CValue(-7) % 3; }, "N -1"},
        {"7.5 % 2", [] { return CValue(7.5) % 2; }, "N 1.5"},
        {"99999999999999999 + 1", [] { return CValue(99999999999999999LL) + 1; }, "N 100000000000000000"},
        {"123456789012345678 * 10", [] { return CValue(123456789012345678LL) * 10; }, "N 1234567890123456780"},
        {"0.000001 * 0.000001", [] { return CValue(0.000001) * CValue(0.000001); }, "N 0.000000000001"},
    });
}

// A number added to a date counts whole days, so + 1.9 moves one day and + "2" two, and a date
// minus a date is a count of days: 31.01.2024 to 01.03.2024 is 30, as February 2024 has 29 days.
TEST(RuntimeValues, DateArithmeticCountsDays)
{
    // 2024 is a leap year and 2023 is not, so the day before 1 March differs between them; the
    // empty date shows as blanks with its dots, "  .  .    ".
    ExpectAll({
        {"'31.01.2024' + 1", [] { return _D("31.01.2024") + 1; }, "D 01.02.2024"},
        {"'01.03.2024' - 1", [] { return _D("01.03.2024") - 1; }, "D 29.02.2024"},
        {"'01.03.2023' - 1", [] { return _D("01.03.2023") - 1; }, "D 28.02.2023"},
        {"'31.12.2023' + 1", [] { return _D("31.12.2023") + 1; }, "D 01.01.2024"},
        {"'01.03.2024' - '31.01.2024'", [] { return _D("01.03.2024") - _D("31.01.2024"); }, "N 30"},
        {"'31.01.2024' - '01.03.2024'", [] { return _D("31.01.2024") - _D("01.03.2024"); }, "N -30"},
        {"'01.01.2024' + 365 + 1", [] { return _D("01.01.2024") + 365 + 1; }, "D 01.01.2025"},
        {"'01.01.2024' + 1.9 (whole days)", [] { return _D("01.01.2024") + CValue(1.9); }, "D 02.01.2024"},
        {"'01.01.2024' + \"2\"", [] { return _D("01.01.2024") + S("2"); }, "D 03.01.2024"},
        // Past the calendar's years 1 to 9999 a date is empty, however far.
        {"'31.12.9999' + 1", [] { return _D("31.12.9999") + 1; }, "D   .  .    "},
        {"'01.01.0001' - 1", [] { return _D("01.01.0001") - 1; }, "D   .  .    "},
        {"'01.01.2024' + 1e30", [] { return _D("01.01.2024") + CValue(1e30); }, "D   .  .    "},
        {"'01.01.2024' - 1e30", [] { return _D("01.01.2024") - CValue(1e30); }, "D   .  .    "},
    });
}

// Every divisor that counts as zero gives one message: the number 0, the string "0" and the empty
// value.
TEST(RuntimeValues, ErrorsNameTheirCause)
{
    EXPECT_EQ(ErrorOf([] { CValue(1) / 0; }), "Деление на 0");
    EXPECT_EQ(ErrorOf([] { CValue(1) / S("0"); }), "Деление на 0");
    EXPECT_EQ(ErrorOf([] { CValue(5) % 0; }), "Деление на 0");
    EXPECT_EQ(ErrorOf([] { CValue(1) / DEFAULT; }), "Деление на 0");
    // An object type that is not supported and a format that cannot be read are each named at the
    // end of the message.
    EXPECT_EQ(ErrorOf([] { CreateObject(S("Таблица")); }), "Тип объекта не поддерживается: Таблица");
    EXPECT_EQ(ErrorOf([] { Format(1, S("X5")); }), "Неверный формат: X5");
    // A built-in without an implementation is named as the module text names
    // it; an English name that two 1C names share gives both.
    EXPECT_EQ(ErrorOf([] { OpenForm(S("Отчет")); }), "Функция не реализована в этой библиотеке: ОткрытьФорму");
    EXPECT_EQ(ErrorOf([] { Save(); }), "Функция не реализована в этой библиотеке: Записать или Сохранить");
    EXPECT_EQ(ErrorOf([] { CommitTransa\u0441tion(); }), "Функция не реализована в этой библиотеке: ЗафиксироватьТранзакцию");
    // A method called on a number gives the aggregate-object message, with the method's name in
    // brackets.
    EXPECT_EQ(ErrorOf([] { CValue(1).Method(FromUtf8("Добавить").c_str()); }), "Метод агрегатного объекта не обнаружен (Добавить)");
}

// The right operand is read as the left one's kind. 1 = "1.0" reads 1.0 as a number and holds;
// "1.0" = 1 compares the text "1.0" with "1" and fails. "2" < "10" is false as text. Trailing
// blanks do not count in string equality, leading ones do; the empty value equals both 0 and "".
TEST(RuntimeValues, ComparesAsTheLeftOperandsKind)
{
    // Unlike SCase, result is computed as the array is built, outside any try, so a run-time error
    // here stops the whole test.
    struct SComparison {
        const char* what;
        bool result;
        bool expected;
    };
    const SComparison cases[] = {
        {"1 = \"1\"", CValue(1) == S("1"), true},
        {"\"1\" = 1", S("1") == CValue(1), true},
        {"1 = \"1.0\"", CValue(1) == S("1.0"), true},
        {"\"1.0\" = 1", S("1.0") == CValue(1), false},
        {"2 < 10", CValue(2) < CValue(10), true},
        {"\"2\" < \"10\"", S("2") < S("10"), false},
        {"\"А \" = \"А\"", S("А ") == S("А"), true},
        {"\"А\" = \" А\"", S("А") == S(" А"), false},
        {"\"Б\" > \"А\"", S("Б") > S("А"), true},
        {"\"Я\" > \"Ё\"", S("Я") > S("Ё"), true},
        {"'01.01.2024' > '31.12.2023'", _D("01.01.2024") > _D("31.12.2023"), true},
        {"'01.01.2024' = \"01.01.24\"", _D("01.01.2024") == S("01.01.24"), true},
        {"empty = 0", DEFAULT == CValue(0), true},
        {"empty = \"\"", DEFAULT == S(""), true},
        {"empty date = empty", _D("  .  .    ") == DEFAULT, true},
        {"0.1 + 0.2 = 0.3", CValue(0.1) + CValue(0.2) == CValue(0.3), true},
        {"-0.5 < 0", CValue(-0.5) < CValue(0), true},
    };
    for (const SComparison& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

// As a condition a number is true unless it is 0, so 0.0001 is true; a string is true only when
// its number is not 0, so "abc" and "0" are false; the empty value and the empty date are false, a
// date and an object true.
TEST(RuntimeValues, ConditionsAndIndexes)
{
    struct SCondition {
        const char* what;
        CValue value;
        bool expected;
    };
    const SCondition conditions[] = {
        {"0", CValue(0), false},
        {"0.0001", CValue(0.0001), true},
        {"-1", CValue(-1), true},
        {"\"0\"", S("0"), false},
        {"\"abc\"", S("abc"), false},
        {"\"1\"", S("1"), true},
        {"empty", DEFAULT, false},
        {"empty date", _D("00.00.00"), false},
        {"a date", _D("01.01.2000"), true},
        {"a value list", CreateObject(S("СписокЗначений")), true},
    };
    for (const SCondition& c : conditions)
        EXPECT_EQ(bool(c.value), c.expected) << c.what;
    // int() drops the fraction toward zero, 2.9 to 2 and -2.9 to -2, reads a string as a number,
    // and gives 0 for the empty value.
    EXPECT_EQ(int(CValue(2.9)), 2);
    EXPECT_EQ(int(CValue(-2.9)), -2);
    EXPECT_EQ(int(S("3")), 3);
    EXPECT_EQ(int(DEFAULT), 0);
}

// A by-reference parameter writes through to the caller's value, of any
// kind.
TEST(RuntimeValues, ReferencesWriteTheCallersValue)
{
    CValue a = 1;
    CRefValue ref(a);
    ref = S("текст");
    EXPECT_EQ(Shown(a), "S текст");
    // A copy of a CRefValue reaches the same caller's value, and reads through it as well.
    CRefValue again(ref);
    again = _D("02.01.2024");
    EXPECT_EQ(Shown(a), "D 02.01.2024");
    a = 5;
    EXPECT_EQ(Shown(again), "N 5");
    // ref + 1 reads a's 5, and the assignment writes 6 back into a.
    ref = ref + 1;
    EXPECT_EQ(Shown(a), "N 6");
    // a left-out argument: the parameter's own value, the missing one stays empty
    CRefValue missing(DEFAULT);
    missing = 3;
    EXPECT_EQ(Shown(missing), "N 3");
    EXPECT_EQ(Shown(DEFAULT), "E");
}

// 1e20 shows all its digits, not an exponent. Число skips leading blanks and reads as far as a
// number goes: " 12.5xyz" gives 12.5, "1.2.3" gives 1.2, and text with no digits gives 0.
TEST(RuntimeNumbers, ConstantsConversionsAndRounding)
{
    // Окр rounds halves away from zero, 2.5 to 3 and -2.5 to -3, and toward zero with a third
    // argument of 0, while 2.51 still goes to 3. 2.675 gives 2.68, though as a double it lies just
    // under 2.675. Negative places round to hundreds: 1250 to 1300, 1249.99 to 1200. Цел drops the
    // fraction, -1.5 to -1.
    ExpectAll({
        {"12.34", [] { return CValue(12.34); }, "N 12.34"},
        {"0.1", [] { return CValue(0.1); }, "N 0.1"},
        {"1e20 as a double constant", [] { return CValue(1e20); }, "N 100000000000000000000"},
        {"-0.5", [] { return CValue(-0.5); }, "N -0.5"},
        {"Строка(1.50)", [] { return String(CValue(1.50)); }, "S 1.5"},
        {"Строка(1000000)", [] { return String(1000000); }, "S 1000000"},
        {"Строка('05.03.2024')", [] { return String(_D("05.03.2024")); }, "S 05.03.2024"},
        {"Строка(empty date)", [] { return String(_D("")); }, "S   .  .    "},
        {"Строка(empty)", [] { return String(DEFAULT); }, "S"},
        {"Число(\" 12.5xyz\")", [] { return Number(S(" 12.5xyz")); }, "N 12.5"},
        {"Число(\"-.5\")", [] { return Number(S("-.5")); }, "N -0.5"},
        {"Число(\"+3\")", [] { return Number(S("+3")); }, "N 3"},
        {"Число(\"1.\")", [] { return Number(S("1.")); }, "N 1"},
        {"Число(\"1.2.3\")", [] { return Number(S("1.2.3")); }, "N 1.2"},
        {"Число(\"abc\")", [] { return Number(S("abc")); }, "N 0"},
        {"Число(\"-\")", [] { return Number(S("-")); }, "N 0"},
        {"Число(\"\")", [] { return Number(S("")); }, "N 0"},
        {"Окр(2.675, 2)", [] { return Round(CValue(2.675), 2); }, "N 2.68"},
        {"Окр(2.5)", [] { return Round(CValue(2.5)); }, "N 3"},
        {"Окр(-2.5)", [] { return Round(CValue(-2.5)); }, "N -3"},
        {"Окр(2.5, 0, 0)", [] { return Round(CValue(2.5), 0, 0); }, "N 2"},
        {"Окр(-2.5, 0, 0)", [] { return Round(CValue(-2.5), 0, 0); }, "N -2"},
        {"Окр(2.51, 0, 0)", [] { return Round(CValue(2.51), 0, 0); }, "N 3"},
        {"Окр(1250, -2)", [] { return Round(1250, -2); }, "N 1300"},
        {"Окр(1249.99, -2)", [] { return Round(CValue(1249.99), -2); }, "N 1200"},
        {"Окр(1/3, 5)", [] { return Round(CValue(1) / 3, 5); }, "N 0.33333"},
        {"Цел(-1.5)", [] { return Int(CValue(-1.5)); }, "N -1"},
        {"Цел(\"7.9\")", [] { return Int(S("7.9")); }, "N 7"},
        {"Мин(3, 1, 2)", [] { return Min(3, 1, 2); }, "N 1"},
        {"Макс(\"б\", \"а\")", [] { return Max(S("б"), S("а")); }, "S б"},
        {"Макс('01.01.2024', '31.12.2023')", [] { return Max(_D("01.01.2024"), _D("31.12.2023")); },
            "D 01.01.2024"},
    });
}

// The format's first letter picks the kind: Ч number, С string, Д date. "Ч10.2" rounds to two
// places and pads on the left to ten characters, "   1234.57"; "(0)" pads with zeros after the
// minus, "(*)" with stars. A width too small cuts nothing, and -0.001 at two places loses its
// minus.
TEST(RuntimeNumbers, Format)
{
    // "С" pads on the right or cuts to its width, and with no width leaves the text as it is.
    // After Д the letters are a pattern, so "ДГГГГММДД" gives 20240305. The letter "ч" counts in
    // either case.
    ExpectAll({
        {"Формат(1234.567, \"Ч10.2\")", [] { return Format(CValue(1234.567), S("Ч10.2")); }, "S    1234.57"},
        {"Формат(-1.5, \"Ч(0)8.2\")", [] { return Format(CValue(-1.5), S("Ч(0)8.2")); }, "S -0001.50"},
        {"Формат(-1.5, \"Ч8.2\")", [] { return Format(CValue(-1.5), S("Ч8.2")); }, "S    -1.50"},
        {"Формат(2.5, \"Ч0\")", [] { return Format(CValue(2.5), S("Ч0")); }, "S 3"},
        {"Формат(0.005, \"Ч.2\")", [] { return Format(CValue(0.005), S("Ч.2")); }, "S 0.01"},
        {"Формат(-0.001, \"Ч.2\")", [] { return Format(CValue(-0.001), S("Ч.2")); }, "S 0.00"},
        {"Формат(-0.001, \"Ч(0)6.2\")", [] { return Format(CValue(-0.001), S("Ч(0)6.2")); }, "S 000.00"},
        {"Формат(123456, \"Ч3\")", [] { return Format(123456, S("Ч3")); }, "S 123456"},
        {"Формат(5, \"Ч(*)4\")", [] { return Format(5, S("Ч(*)4")); }, "S ***5"},
        {"Формат(\"12\", \"ч5.1\")", [] { return Format(S("12"), S("ч5.1")); }, "S  12.0"},
        {"Формат(1/3, \"Ч.3\")", [] { return Format(CValue(1) / 3, S("Ч.3")); }, "S 0.333"},
        {"Формат('31.01.2024', \"ДДД.ММ.ГГГГ\")", [] { return Format(_D("31.01.2024"), S("ДДД.ММ.ГГГГ")); },
            "S 31.01.2024"},
        {"Формат('31.01.2024', \"ДДД.ММ.ГГ\")", [] { return Format(_D("31.01.2024"), S("ДДД.ММ.ГГ")); },
            "S 31.01.24"},
        {"Формат('05.03.2024', \"ДГГГГММДД\")", [] { return Format(_D("05.03.2024"), S("ДГГГГММДД")); },
            "S 20240305"},
        {"Формат(empty date, \"ДДД.ММ.ГГГГ\")", [] { return Format(_D(""), S("ДДД.ММ.ГГГГ")); }, "S   .  .    "},
        {"Формат(\"abc\", \"С5\")", [] { return Format(S("abc"), S("С5")); }, "S abc  "},
        {"Формат(\"abcdef\", \"С2\")", [] { return Format(S("abcdef"), S("С2")); }, "S ab"},
        {"Формат(12, \"С\")", [] { return Format(12, S("С")); }, "S 12"},
    });
}

// A two-digit year of 24 is 2024 and one of 99 is 1999. A day that its month lacks, as 29.02.2023,
// gives the empty date rather than an error, as does text that is no date; one-digit days and
// months are read.
TEST(RuntimeDates, LiteralsAndConstruction)
{
    // 4294967297 is 4294967296 + 1: cut to 32 bits it would be month 1 and a real date, so the
    // empty date shows the whole number was checked.
    ExpectAll({
        {"'31.01.24'", [] { return _D("31.01.24"); }, "D 31.01.2024"},
        {"'31.01.99'", [] { return _D("31.01.99"); }, "D 31.01.1999"},
        {"'29.02.2024'", [] { return _D("29.02.2024"); }, "D 29.02.2024"},
        {"'29.02.2023'", [] { return _D("29.02.2023"); }, "D   .  .    "},
        {"'31.04.2024'", [] { return _D("31.04.2024"); }, "D   .  .    "},
        {"'00.00.00'", [] { return _D("00.00.00"); }, "D   .  .    "},
        {"'1.2.2024'", [] { return _D("1.2.2024"); }, "D 01.02.2024"},
        {"Дата(\"31/01/2024\")", [] { return Date(S("31/01/2024")); }, "D 31.01.2024"},
        {"Дата(2024, 2, 29)", [] { return Date(2024, 2, 29); }, "D 29.02.2024"},
        {"Дата(2024, 2, 30)", [] { return Date(2024, 2, 30); }, "D   .  .    "},
        {"Дата(2024, 13, 1)", [] { return Date(2024, 13, 1); }, "D   .  .    "},
        {"Дата(9999, 12, 31)", [] { return Date(9999, 12, 31); }, "D 31.12.9999"},
        {"Дата(10000, 1, 1)", [] { return Date(10000, 1, 1); }, "D   .  .    "},
        {"Дата(1e30, 1, 1)", [] { return Date(CValue(1e30), 1, 1); }, "D   .  .    "},
        {"Дата(2024, 4294967297, 1), no month wraps round", [] { return Date(2024, CValue(4294967297.0), 1); },
         "D   .  .    "},
        {"Дата(\"\")", [] { return Date(S("")); }, "D   .  .    "},
        {"Дата(\"abc\")", [] { return Date(S("abc")); }, "D   .  .    "},
    });
}

// ДобавитьМесяц keeps the day where the new month has it and else takes that month's last day:
// 31.01.2024 plus one month is 29.02.2024. Past 9999, by any count, it gives the empty date.
TEST(RuntimeDates, CalendarFunctions)
{
    // 1900 has no 29 February and 2000 has one. Weeks start on Monday: Wednesday 14.02.2024 and
    // Sunday 18.02.2024 both begin on 12.02.2024, and ДеньНедели counts Monday as 1 and Sunday as
    // 7. An empty date gives year 0.
    ExpectAll({
        {"ДобавитьМесяц('31.01.2024', 1)", [] { return AddMonth(_D("31.01.2024"), 1); }, "D 29.02.2024"},
        {"ДобавитьМесяц('31.01.2023', 1)", [] { return AddMonth(_D("31.01.2023"), 1); }, "D 28.02.2023"},
        {"ДобавитьМесяц('31.03.2024', -1)", [] { return AddMonth(_D("31.03.2024"), -1); }, "D 29.02.2024"},
        {"ДобавитьМесяц('15.01.2024', -13)", [] { return AddMonth(_D("15.01.2024"), -13); }, "D 15.12.2022"},
        {"ДобавитьМесяц('31.12.2024', 2)", [] { return AddMonth(_D("31.12.2024"), 2); }, "D 28.02.2025"},
        {"ДобавитьМесяц('29.02.2024', 12)", [] { return AddMonth(_D("29.02.2024"), 12); }, "D 28.02.2025"},
        {"ДобавитьМесяц(empty date, 1)", [] { return AddMonth(_D(""), 1); }, "D   .  .    "},
        {"ДобавитьМесяц('15.12.9999', 1)", [] { return AddMonth(_D("15.12.9999"), 1); }, "D   .  .    "},
        {"ДобавитьМесяц('15.01.2024', 1e30)", [] { return AddMonth(_D("15.01.2024"), CValue(1e30)); }, "D   .  .    "},
        {"ДобавитьМесяц('15.01.2024', -1e30)", [] { return AddMonth(_D("15.01.2024"), CValue(-1e30)); },
         "D   .  .    "},
        {"НачМесяца('15.02.2024')", [] { return BegOfMonth(_D("15.02.2024")); }, "D 01.02.2024"},
        {"КонМесяца('15.02.2024')", [] { return EndOfMonth(_D("15.02.2024")); }, "D 29.02.2024"},
        {"КонМесяца('15.02.1900')", [] { return EndOfMonth(_D("15.02.1900")); }, "D 28.02.1900"},
        {"КонМесяца('10.02.2000')", [] { return EndOfMonth(_D("10.02.2000")); }, "D 29.02.2000"},
        {"КонМесяца('01.12.2024')", [] { return EndOfMonth(_D("01.12.2024")); }, "D 31.12.2024"},
        {"НачКвартала('15.05.2024')", [] { return BegOfQuart(_D("15.05.2024")); }, "D 01.04.2024"},
        {"КонКвартала('15.05.2024')", [] { return EndOfQuart(_D("15.05.2024")); }, "D 30.06.2024"},
        {"НачГода('15.05.2024')", [] { return BegOfYear(_D("15.05.2024")); }, "D 01.01.2024"},
        {"КонГода('15.05.2024')", [] { return EndOfYear(_D("15.05.2024")); }, "D 31.12.2024"},
        {"НачНедели('14.02.2024'), a Wednesday", [] { return BegOfWeek(_D("14.02.2024")); }, "D 12.02.2024"},
        {"КонНедели('14.02.2024')", [] { return EndOfWeek(_D("14.02.2024")); }, "D 18.02.2024"},
        {"НачНедели('18.02.2024'), a Sunday", [] { return BegOfWeek(_D("18.02.2024")); }, "D 12.02.2024"},
        {"ДеньНедели('18.02.2024')", [] { return GetDayOfWeek(_D("18.02.2024")); }, "N 7"},
        {"ДеньНедели('12.02.2024')", [] { return GetDayOfWeek(_D("12.02.2024")); }, "N 1"},
        {"ДеньГода('31.12.2024')", [] { return GetDayOfYear(_D("31.12.2024")); }, "N 366"},
        {"ДатаГод('05.03.2024')", [] { return GetYear(_D("05.03.2024")); }, "N 2024"},
        {"ДатаМесяц('05.03.2024')", [] { return GetMonth(_D("05.03.2024")); }, "N 3"},
        {"ДатаЧисло('05.03.2024')", [] { return GetDay(_D("05.03.2024")); }, "N 5"},
        {"ДатаГод(empty date)", [] { return GetYear(_D("")); }, "N 0"},
        {"НачМесяца(empty date)", [] { return BegOfMonth(_D("")); }, "D   .  .    "},
        {"ДатаМесяц(\"05.03.2024\")", [] { return GetMonth(S("05.03.2024")); }, "N 3"},
    });
}

// "Привет" has 6 characters, and 12.50 as the text "12.5" has 4. Counts past the end give what
// there is, and a count under 1 or a start past the end gives "". Найти counts from 1 and gives 0
// when absent.
TEST(RuntimeStrings, AtTheirEdges)
{
    // Replacing "a" by "aa" goes over the string once, giving six letters; an empty search changes
    // nothing. Occurrences do not overlap, so "aa" is twice in "aaaa". Lines end at CR LF or LF
    // alone, and "" is one line. Символ and КодСимв use the runtime's code page, where Ё is 168.
    ExpectAll({
        {"СтрДлина(\"Привет\")", [] { return StrLen(S("Привет")); }, "N 6"},
        {"СтрДлина(12.50)", [] { return StrLen(CValue(12.50)); }, "N 4"},
        {"Лев(\"abc\", 5)", [] { return Left(S("abc"), 5); }, "S abc"},
        {"Лев(\"abc\", -1)", [] { return Left(S("abc"), -1); }, "S"},
        {"Прав(\"abc\", 2)", [] { return Right(S("abc"), 2); }, "S bc"},
        {"Прав(\"abc\", 9)", [] { return Right(S("abc"), 9); }, "S abc"},
        {"Сред(\"abcdef\", 2, 3)", [] { return Mid(S("abcdef"), 2, 3); }, "S bcd"},
        {"Сред(\"abcdef\", 5, 9)", [] { return Mid(S("abcdef"), 5, 9); }, "S ef"},
        {"Сред(\"abc\", 2)", [] { return Mid(S("abc"), 2); }, "S bc"},
        {"Сред(\"abc\", 4)", [] { return Mid(S("abc"), 4); }, "S"},
        {"Сред(\"abc\", 2, 0)", [] { return Mid(S("abc"), 2, 0); }, "S"},
        {"СокрЛП(\"\\t a b \\r\\n\")", [] { return TrimAll(S("\t a b \r\n")); }, "S a b"},
        {"СокрЛ(\"  a \")", [] { return TrimL(S("  a ")); }, "S a "},
        {"СокрП(\"  a \")", [] { return TrimR(S("  a ")); }, "S   a"},
        {"Найти(\"абвабв\", \"в\")", [] { return Find(S("абвабв"), S("в")); }, "N 3"},
        {"Найти(\"abc\", \"x\")", [] { return Find(S("abc"), S("x")); }, "N 0"},
        {"СтрЗаменить(\"aaa\", \"a\", \"aa\")", [] { return StrReplace(S("aaa"), S("a"), S("aa")); }, "S aaaaaa"},
        {"СтрЗаменить(\"abc\", \"\", \"x\")", [] { return StrReplace(S("abc"), S(""), S("x")); }, "S abc"},
        {"СтрЗаменить(\"a,b,\", \",\", \"\")", [] { return StrReplace(S("a,b,"), S(","), S("")); }, "S ab"},
        {"ВРег(\"абвёжя abc\")", [] { return Upper(S("абвёжя abc")); }, "S АБВЁЖЯ ABC"},
        {"НРег(\"ЁЛКА Ab\")", [] { return Lower(S("ЁЛКА Ab")); }, "S ёлка ab"},
        {"СтрЧислоВхождений(\"aaaa\", \"aa\")", [] { return StrCountOccur(S("aaaa"), S("aa")); }, "N 2"},
        {"СтрЧислоВхождений(\"abc\", \"\")", [] { return StrCountOccur(S("abc"), S("")); }, "N 0"},
        {"СтрКоличествоСтрок(\"a\\r\\nb\\nc\")", [] { return StrLineCount(S("a\r\nb\nc")); }, "N 3"},
        {"СтрКоличествоСтрок(\"\")", [] { return StrLineCount(S("")); }, "N 1"},
        {"СтрПолучитьСтроку(\"a\\r\\nb\\nc\", 2)", [] { return StrGetLine(S("a\r\nb\nc"), 2); }, "S b"},
        {"СтрПолучитьСтроку(\"a\\nb\", 3)", [] { return StrGetLine(S("a\nb"), 3); }, "S"},
        {"СтрПолучитьСтроку(\"a\\nb\", 0)", [] { return StrGetLine(S("a\nb"), 0); }, "S"},
        {"Символ(168)", [] { return Chr(168); }, "S Ё"},
        {"Символ(65) + Символ(1)", [] { return StrLen(Chr(65) + Chr(1)); }, "N 2"},
        {"КодСимв(\"Ё\")", [] { return Asc(S("Ё")); }, "N 168"},
        {"КодСимв(\"я\")", [] { return Asc(S("я")); }, "N 255"},
        {"КодСимв(\"\")", [] { return Asc(S("")); }, "N 0"},
        {"ПустаяСтрока(\" \\t\")", [] { return IsBlankString(S(" \t")); }, "N 1"},
        {"ПустаяСтрока(\"\")", [] { return IsBlankString(S("")); }, "N 1"},
        {"ПустаяСтрока(\" a\")", [] { return IsBlankString(S(" a")); }, "N 0"},
    });
}

// ТипЗначения gives 0 for empty, 1 for a number, 2 for a string, 3 for a date. ПустоеЗначение
// counts zero, blanks and the empty date as empty, but not "0" or 0.001. ПолучитьПустоеЗначение
// takes the type's name in any letter case.
TEST(RuntimeValues, TypesAndEmptyValues)
{
    ExpectAll({
        {"ТипЗначения(1)", [] { return ValueType(1); }, "N 1"},
        {"ТипЗначения(\"\")", [] { return ValueType(S("")); }, "N 2"},
        {"ТипЗначения('01.01.2024')", [] { return ValueType(_D("01.01.2024")); }, "N 3"},
        {"ТипЗначения(empty)", [] { return ValueType(DEFAULT); }, "N 0"},
        {"ТипЗначенияСтр(СписокЗначений)", [] { return ValueTypeStr(CreateObject(S("СписокЗначений"))); },
            "S СписокЗначений"},
        {"ТипЗначенияСтр(empty)", [] { return ValueTypeStr(DEFAULT); }, "S Неопределенный"},
        {"ПустоеЗначение(0)", [] { return EmptyValue(0); }, "N 1"},
        {"ПустоеЗначение(\"  \")", [] { return EmptyValue(S("  ")); }, "N 1"},
        {"ПустоеЗначение(\"0\")", [] { return EmptyValue(S("0")); }, "N 0"},
        {"ПустоеЗначение('00.00.00')", [] { return EmptyValue(_D("00.00.00")); }, "N 1"},
        {"ПустоеЗначение(0.001)", [] { return EmptyValue(CValue(0.001)); }, "N 0"},
        {"ПолучитьПустоеЗначение(\"Дата\")", [] { return GetEmptyValue(S("Дата")); }, "D   .  .    "},
        {"ПолучитьПустоеЗначение(\"число\")", [] { return GetEmptyValue(S("число")); }, "N 0"},
    });
}

} // namespace
