// Dates: Julian day numbers, calendar fields, the text form dd.mm.yyyy, and
// the date built-ins.
#include "Builtins.h"

#include <cstdio>
#include <ctime>

namespace rt {

namespace {

// Days from 1 March of year 0 in the proleptic Gregorian calendar, and back.
long DaysFromMarch0(long y, int m, int d)
{
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe;
}

// Julian day number of 1 March of year 0.
constexpr long kMarch0 = 1721120;

int Digits(std::string_view text, std::size_t& i, int nMax)
{
    int n = 0, count = 0;
    while (i < text.size() && count < nMax && text[i] >= '0' && text[i] <= '9') {
        n = n * 10 + (text[i++] - '0');
        ++count;
    }
    return count ? n : -1;
}

// The calendar's years: beyond them no arithmetic may overflow, on Windows
// either, where long has 32 bits.
constexpr long long kFirstYear = 1;
constexpr long long kLastYear = 9999;

bool IsYear(long long y)
{
    return y >= kFirstYear && y <= kLastYear;
}

} // namespace

Day DayFromCivil(long y, int m, int d)
{
    return DaysFromMarch0(y, m, d) + kMarch0;
}

void CivilFromDay(Day day, long& y, int& m, int& d)
{
    const long z = day - kMarch0;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// "dd.mm.yy" or "dd.mm.yyyy" (any non-digit separates the fields). A
// two-digit year below 30 is in the 2000s, otherwise in the 1900s. A text
// that is no valid date, such as '00.00.00' or "  .  .  ", is the empty date.
Day ParseDate(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const int d = Digits(text, i, 2);
    if (d < 0 || i >= text.size())
        return 0;
    ++i;
    const int m = Digits(text, i, 2);
    if (m < 0 || i >= text.size())
        return 0;
    ++i;
    const std::size_t yearStart = i;
    long y = Digits(text, i, 4);
    if (y < 0)
        return 0;
    if (i - yearStart <= 2)
        y += y < 30 ? 2000 : 1900;
    if (m < 1 || m > 12 || d < 1)
        return 0;
    const Day day = DayFromCivil(y, m, d);
    long cy;
    int cm, cd;
    CivilFromDay(day, cy, cm, cd);
    return cm == m ? day : 0; // 31.02 is no date
}

Day AddDays(Day day, long long days)
{
    static const long long first = DayFromCivil(kFirstYear, 1, 1), last = DayFromCivil(kLastYear, 12, 31);
    if (days < first - last || days > last - first)
        return 0;
    const long long shifted = day + days;
    return shifted < first || shifted > last ? 0 : Day(shifted);
}

std::string FormatDate(Day day)
{
    if (day == 0)
        return "  .  .    ";
    long y;
    int m, d;
    CivilFromDay(day, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04ld", d, m, y);
    return text;
}

namespace {

struct CCivil {
    long y;
    int m, d;
};

CCivil Civil(Day day)
{
    CCivil c{};
    if (day != 0)
        CivilFromDay(day, c.y, c.m, c.d);
    return c;
}

int DaysInMonth(long y, int m)
{
    return int(DayFromCivil(m == 12 ? y + 1 : y, m == 12 ? 1 : m + 1, 1) - DayFromCivil(y, m, 1));
}

// The date argument; the empty date stays empty through every function.
Day DateArg(Args args, std::size_t i)
{
    return ToDate(Arg(args, i));
}

CValue Field(Args args, long (*get)(const CCivil&))
{
    const Day day = DateArg(args, 0);
    return CValue(day == 0 ? 0LL : (long long)get(Civil(day)));
}

CValue Shifted(Args args, Day (*shift)(Day))
{
    const Day day = DateArg(args, 0);
    return MakeDate(day == 0 ? 0 : shift(day));
}

} // namespace

namespace {

std::tm Now()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

} // namespace

CValue CurDate(Args)
{
    const std::tm now = Now();
    return MakeDate(DayFromCivil(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday));
}

// ТекущееВремя(Час, Минута, Секунда): the time of day as "чч:мм:сс"; the
// given variables receive its parts.
CValue CurrentTime(Args args)
{
    const std::tm now = Now();
    SetArg(args, 0, CValue(now.tm_hour));
    SetArg(args, 1, CValue(now.tm_min));
    SetArg(args, 2, CValue(now.tm_sec));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return MakeString(text);
}

// ДобавитьМесяц(Дата, Число): the same day so many months on, or the last
// day of that month when it is shorter (31.01 + 1 month is 29.02 in a leap year).
CValue AddMonth(Args args)
{
    const Day day = DateArg(args, 0);
    if (day == 0)
        return MakeDate(0);
    const CCivil c = Civil(day);
    const long long months = HasArg(args, 1) ? ToInteger(ToNumber(Arg(args, 1))) : 1;
    if (!IsYear(c.y) || months < -12 * kLastYear || months > 12 * kLastYear)
        return MakeDate(0);
    const long long index = c.y * 12LL + (c.m - 1) + months;
    const long y = long(index >= 0 ? index / 12 : (index - 11) / 12);
    const int m = int(index - y * 12LL) + 1;
    if (!IsYear(y))
        return MakeDate(0);
    return MakeDate(DayFromCivil(y, m, std::min(c.d, DaysInMonth(y, m))));
}

CValue BegOfMonth(Args args)
{
    return Shifted(args, [](Day day) { const CCivil c = Civil(day); return DayFromCivil(c.y, c.m, 1); });
}

CValue EndOfMonth(Args args)
{
    return Shifted(args, [](Day day) {
        const CCivil c = Civil(day);
        return DayFromCivil(c.y, c.m, DaysInMonth(c.y, c.m));
    });
}

CValue BegOfQuart(Args args)
{
    return Shifted(args, [](Day day) {
        const CCivil c = Civil(day);
        return DayFromCivil(c.y, (c.m - 1) / 3 * 3 + 1, 1);
    });
}

CValue EndOfQuart(Args args)
{
    return Shifted(args, [](Day day) {
        const CCivil c = Civil(day);
        const int m = (c.m - 1) / 3 * 3 + 3;
        return DayFromCivil(c.y, m, DaysInMonth(c.y, m));
    });
}

CValue BegOfYear(Args args)
{
    return Shifted(args, [](Day day) { return DayFromCivil(Civil(day).y, 1, 1); });
}

CValue EndOfYear(Args args)
{
    return Shifted(args, [](Day day) { return DayFromCivil(Civil(day).y, 12, 31); });
}

// Weeks start on Monday.
CValue BegOfWeek(Args args)
{
    return Shifted(args, [](Day day) { return day - day % 7; });
}

CValue EndOfWeek(Args args)
{
    return Shifted(args, [](Day day) { return day - day % 7 + 6; });
}

CValue GetYear(Args args)
{
    return Field(args, [](const CCivil& c) { return c.y; });
}

CValue GetMonth(Args args)
{
    return Field(args, [](const CCivil& c) { return long(c.m); });
}

CValue GetDay(Args args)
{
    return Field(args, [](const CCivil& c) { return long(c.d); });
}

// 1 for Monday to 7 for Sunday (a Julian day number modulo 7 is 0 on a Monday).
CValue GetDayOfWeek(Args args)
{
    const Day day = DateArg(args, 0);
    return CValue(day == 0 ? 0L : day % 7 + 1);
}

CValue GetDayOfYear(Args args)
{
    const Day day = DateArg(args, 0);
    return CValue(day == 0 ? 0L : day - DayFromCivil(Civil(day).y, 1, 1) + 1);
}

// Дата(Значение) converts a value (a text such as "31.01.2024", a date);
// Дата(Год, Месяц, День) builds one, the empty date if there is no such day
// or the year is beyond the calendar's.
CValue MakeDateOf(Args args)
{
    if (!HasArg(args, 1))
        return MakeDate(ToDate(Arg(args, 0)));
    const long long y = ToInteger(ToNumber(Arg(args, 0)));
    const long long m = ToInteger(ToNumber(Arg(args, 1)));
    const long long d = ToInteger(ToNumber(Arg(args, 2)));
    if (!IsYear(y) || m < 1 || m > 12 || d < 1 || d > DaysInMonth(long(y), int(m)))
        return MakeDate(0);
    return MakeDate(DayFromCivil(long(y), int(m), int(d)));
}

} // namespace rt
