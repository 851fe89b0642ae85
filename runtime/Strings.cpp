// String built-ins: positions count bytes of Windows-1251 text from 1.
#include "Builtins.h"

#include "Cp1251.h"

namespace rt {

namespace {

std::string Text(Args args, std::size_t i)
{
    return ToString(Arg(args, i));
}

long long Count(Args args, std::size_t i)
{
    return ToInteger(ToNumber(Arg(args, i)));
}

CValue Integer(long long n)
{
    return CValue(n);
}

// Blanks that the trimming functions remove: space, tab and line breaks.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string TrimLeft(std::string s)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.erase(0, i);
}

std::string TrimRight(std::string s)
{
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    s.resize(n);
    return s;
}

// The lines of a text: line feeds separate them, a carriage return before
// one belongs to the break.
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find('\n', start);
        std::string line = s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

} // namespace

CValue StrLen(Args args)
{
    return Integer((long long)Text(args, 0).size());
}

CValue Left(Args args)
{
    const std::string s = Text(args, 0);
    const long long n = Count(args, 1);
    return MakeString(n <= 0 ? std::string() : s.substr(0, std::size_t(n)));
}

CValue Right(Args args)
{
    const std::string s = Text(args, 0);
    const long long n = Count(args, 1);
    if (n <= 0)
        return MakeString("");
    return MakeString(std::size_t(n) >= s.size() ? s : s.substr(s.size() - std::size_t(n)));
}

// Сред(Строка, Начало, Количество): without Количество, up to the end; a
// start before the first character counts from the first.
CValue Mid(Args args)
{
    const std::string s = Text(args, 0);
    const long long start = std::max(1LL, Count(args, 1));
    if (std::size_t(start) > s.size())
        return MakeString("");
    if (!HasArg(args, 2))
        return MakeString(s.substr(std::size_t(start - 1)));
    const long long n = Count(args, 2);
    return MakeString(n <= 0 ? std::string() : s.substr(std::size_t(start - 1), std::size_t(n)));
}

CValue TrimL(Args args)
{
    return MakeString(TrimLeft(Text(args, 0)));
}

CValue TrimR(Args args)
{
    return MakeString(TrimRight(Text(args, 0)));
}

CValue TrimAll(Args args)
{
    return MakeString(TrimLeft(TrimRight(Text(args, 0))));
}

// Найти(Строка, Подстрока): the position of the first occurrence, 0 if none.
CValue Find(Args args)
{
    const std::size_t pos = Text(args, 0).find(Text(args, 1));
    return Integer(pos == std::string::npos ? 0 : (long long)pos + 1);
}

CValue StrReplace(Args args)
{
    std::string s = Text(args, 0);
    const std::string what = Text(args, 1), with = Text(args, 2);
    if (what.empty())
        return MakeString(s);
    std::string out;
    std::size_t start = 0;
    for (std::size_t pos; (pos = s.find(what, start)) != std::string::npos; start = pos + what.size())
        out.append(s, start, pos - start).append(with);
    out.append(s, start);
    return MakeString(out);
}

CValue Upper(Args args)
{
    return MakeString(cp1251::ToUpper(Text(args, 0)));
}

CValue Lower(Args args)
{
    std::string s = Text(args, 0);
    for (char& c : s)
        c = char(cp1251::ToLower((unsigned char)c));
    return MakeString(s);
}

// Occurrences that do not overlap: "aaaa" holds "aa" twice.
CValue StrCountOccur(Args args)
{
    const std::string s = Text(args, 0), what = Text(args, 1);
    long long n = 0;
    if (!what.empty())
        for (std::size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + what.size()))
            ++n;
    return Integer(n);
}

// A text without line breaks is one line; the empty text too.
CValue StrLineCount(Args args)
{
    return Integer((long long)Lines(Text(args, 0)).size());
}

CValue StrGetLine(Args args)
{
    const std::vector<std::string> lines = Lines(Text(args, 0));
    const long long n = Count(args, 1);
    return MakeString(n >= 1 && std::size_t(n) <= lines.size() ? lines[std::size_t(n - 1)] : std::string());
}

CValue Chr(Args args)
{
    return MakeString(std::string(1, char(Count(args, 0) & 0xFF)));
}

CValue Asc(Args args)
{
    const std::string s = Text(args, 0);
    return Integer(s.empty() ? 0 : (unsigned char)s[0]);
}

CValue IsBlankString(Args args)
{
    const std::string s = Text(args, 0);
    return Integer(std::all_of(s.begin(), s.end(), IsBlank) ? 1 : 0);
}

} // namespace rt
