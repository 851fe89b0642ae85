// Numbers as text and rounding; the built-ins Окр, Цел, Мин, Макс, Число,
// Строка and Формат.
#include "Builtins.h"

#include "Cp1251.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

const Number& Ten()
{
    static const Number ten(10);
    return ten;
}

} // namespace

// Plain decimal notation with the digits a number shows (30 significant),
// no exponent and no trailing zeros: 1.5, -0.25, 1000000.
std::string FormatNumber(const Number& n)
{
    if (n.is_zero())
        return "0";
    if (n.backend().isint() && abs(n) < Number(1e17))
        return std::to_string(n.convert_to<long long>());
    // d.ddd...e±x from the library, rearranged into plain notation
    const std::string sci = n.str(29, std::ios_base::scientific);
    const bool bNegative = sci[0] == '-';
    const std::size_t e = sci.find('e');
    std::string digits;
    for (std::size_t i = bNegative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            digits += sci[i];
    const long exponent = std::strtol(sci.c_str() + e + 1, nullptr, 10);
    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    } else if (std::size_t(exponent) + 1 >= digits.size()) {
        text = digits + std::string(std::size_t(exponent) + 1 - digits.size(), '0');
    } else {
        text = digits.substr(0, std::size_t(exponent) + 1) + "." + digits.substr(std::size_t(exponent) + 1);
    }
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return bNegative ? "-" + text : text;
}

// The number at the start of a text: blanks, a sign, digits with at most
// one decimal point; whatever follows is ignored, and a text without digits
// is 0 ("12abc" is 12, "abc" is 0).
Number ParseNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string literal;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        literal += text[i++];
    bool bDigits = false, bPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            bDigits = true;
            literal += c;
        } else if (c == '.' && !bPoint) {
            bPoint = true;
            literal += c;
        } else {
            break;
        }
    }
    if (!bDigits)
        return Number(0);
    if (literal.back() == '.')
        literal.pop_back();
    return Number(literal);
}

// Rounds to nDigits places after the point (before it when negative): a
// half goes away from zero, or towards it when bHalfUp is false.
Number RoundDigits(const Number& n, int nDigits, bool bHalfUp)
{
    const Number scale = pow(Ten(), nDigits);
    const Number scaled = n * scale;
    Number whole = trunc(scaled);
    const Number fraction = abs(scaled - whole);
    const Number half(0.5);
    if (fraction > half || (bHalfUp && fraction == half))
        whole += scaled.sign() < 0 ? -1 : 1;
    return whole / scale;
}

// The whole part, towards zero; beyond the range of long long it is clamped.
long long ToInteger(const Number& n)
{
    static const Number limit(9.0e18);
    if (n > limit)
        return 9000000000000000000LL;
    if (n < -limit)
        return -9000000000000000000LL;
    return trunc(n).convert_to<long long>();
}

// Окр(Число, Разрядность, Метод): Метод 1 (the default) rounds a half away
// from zero, 0 towards it.
CValue Round(Args args)
{
    const int nDigits = int(ToInteger(ToNumber(Arg(args, 1))));
    const bool bHalfUp = !HasArg(args, 2) || !ToNumber(Arg(args, 2)).is_zero();
    return MakeNumber(RoundDigits(ToNumber(Arg(args, 0)), nDigits, bHalfUp));
}

// Цел drops the fraction: Цел(-1.5) is -1.
CValue Int(Args args)
{
    return MakeNumber(trunc(ToNumber(Arg(args, 0))));
}

CValue Min(Args args)
{
    const CValue* best = &Arg(args, 0);
    for (const CValue* value : args)
        if (Compare(*value, *best) < 0)
            best = value;
    return *best;
}

CValue Max(Args args)
{
    const CValue* best = &Arg(args, 0);
    for (const CValue* value : args)
        if (Compare(*value, *best) > 0)
            best = value;
    return *best;
}

CValue ToNumberOf(Args args)
{
    return MakeNumber(ToNumber(Arg(args, 0)));
}

CValue ToStringOf(Args args)
{
    return MakeString(ToString(Arg(args, 0)));
}

namespace {

// "Ч[(fill)][width][.precision]": the number rounded to precision places,
// right-aligned in width with the fill character (blank by default); a
// text wider than width is kept whole.
std::string FormatAsNumber(const Number& n, std::string_view pattern)
{
    std::size_t i = 0;
    char fill = ' ';
    if (i + 2 < pattern.size() && pattern[i] == '(' && pattern[i + 2] == ')') {
        fill = pattern[i + 1];
        i += 3;
    }
    int width = 0, precision = 0;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
        width = width * 10 + (pattern[i++] - '0');
    if (i < pattern.size() && pattern[i] == '.')
        for (++i; i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9'; ++i)
            precision = precision * 10 + (pattern[i] - '0');
    const Number rounded = RoundDigits(n, precision);
    std::string text = FormatNumber(abs(rounded));
    if (precision > 0) {
        std::size_t point = text.find('.');
        if (point == std::string::npos) {
            point = text.size();
            text += '.';
        }
        text.append(std::size_t(precision) - (text.size() - point - 1), '0');
    }
    const std::string sign = rounded.sign() < 0 ? "-" : "";
    const std::size_t length = sign.size() + text.size();
    const std::string pad(length < std::size_t(width) ? std::size_t(width) - length : 0, fill);
    // zeros go between the sign and the digits, blanks before the sign
    return fill == '0' ? sign + pad + text : pad + sign + text;
}

// "Д" and a pattern of ДД, ММ, ГГ and ГГГГ: the fields of the date put into
// the pattern, any other character kept ("ДГГГГММДД" gives 20240131).
std::string FormatAsDate(Day day, std::string_view pattern)
{
    long y = 0;
    int m = 0, d = 0;
    if (day != 0)
        CivilFromDay(day, y, m, d);
    const std::string dd = "ДД"_w.data(), mm = "ММ"_w.data(), yy = "ГГ"_w.data(), yyyy = "ГГГГ"_w.data();
    std::string out;
    char field[16];
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with(yyyy)) {
            std::snprintf(field, sizeof field, "%04ld", y);
            i += yyyy.size();
        } else if (rest.starts_with(yy)) {
            std::snprintf(field, sizeof field, "%02ld", y % 100);
            i += yy.size();
        } else if (rest.starts_with(mm)) {
            std::snprintf(field, sizeof field, "%02d", m);
            i += mm.size();
        } else if (rest.starts_with(dd)) {
            std::snprintf(field, sizeof field, "%02d", d);
            i += dd.size();
        } else {
            field[0] = pattern[i++];
            field[1] = 0;
        }
        out += day == 0 && field[1] ? std::string(std::strlen(field), ' ') : std::string(field);
    }
    return out;
}

// "С[width]": the text cut or filled with blanks on the right to width.
std::string FormatAsString(std::string s, std::string_view pattern)
{
    std::size_t width = 0;
    for (char c : pattern) {
        if (c < '0' || c > '9')
            break;
        width = width * 10 + std::size_t(c - '0');
    }
    if (pattern.empty() || !(pattern[0] >= '0' && pattern[0] <= '9'))
        return s;
    s.resize(width, ' ');
    return s;
}

} // namespace

// Формат(Значение, Строка): the first letter of the format names the kind
// the value is shown as: Ч number, Д date, С string.
CValue Format(Args args)
{
    const std::string pattern = ToString(Arg(args, 1));
    const std::string_view rest = pattern.empty() ? std::string_view() : std::string_view(pattern).substr(1);
    const unsigned char kind = pattern.empty() ? 0 : cp1251::ToUpper((unsigned char)pattern[0]);
    if (kind == (unsigned char)"Ч"_w[0])
        return MakeString(FormatAsNumber(ToNumber(Arg(args, 0)), rest));
    if (kind == (unsigned char)"Д"_w[0])
        return MakeString(FormatAsDate(ToDate(Arg(args, 0)), rest));
    if (kind == (unsigned char)"С"_w[0])
        return MakeString(FormatAsString(ToString(Arg(args, 0)), rest));
    Fail("Неверный формат: "_w.data() + pattern);
}

} // namespace rt
