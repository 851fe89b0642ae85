#include "SyntaxColours.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <unordered_set>

#include "Cp1251.h"
#include "Keywords.h"
#include "UnicodeText.h"

namespace {

// A line that ends inside a 1C string leaves how many lines before it in a
// row began inside one: kInString + n.
enum EState { kInBlockComment = 2, kInString = 16 };

// A quote typed into a large module turns every later string inside out, so
// that each line would begin inside a string and the whole rest would be
// coloured anew in one keystroke. A run of lines that begin inside a string
// is cut after this many, far more than real modules' texts span.
constexpr int kMaxStringLines = 1000;

constexpr SSyntaxLook kLooks[] = {
    {ESyntax::kKeyword, 0x0000A0, true, false},
    {ESyntax::kBuiltin, 0x800080, false, false},
    {ESyntax::kString, 0xA03000, false, false},
    {ESyntax::kDate, 0x0060C0, false, false},
    {ESyntax::kNumber, 0x007070, false, false},
    {ESyntax::kComment, 0x008000, false, true},
    {ESyntax::kCppLine, 0x604000, false, false},
    {ESyntax::kRuntimeName, 0x800080, true, false},
};

const char* const kCppKeywords[] = {
    "auto", "bool", "break", "case", "catch", "char", "class", "const", "continue", "default", "delete",
    "do", "double", "else", "enum", "extern", "false", "float", "for", "goto", "if", "int", "long",
    "namespace", "new", "nullptr", "private", "protected", "public", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "this", "throw", "true", "try", "typedef", "unsigned",
    "using", "virtual", "void", "while",
};

const char* const kRuntimeNames[] = {"_S", "_D", "DEFAULT", "Method", "Attribute"};

using CWords = std::unordered_set<std::string>;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v' || c == 0xA0;
}

int NameEnd(std::u16string_view text, int from)
{
    while (from < int(text.size()) && IsOneCNameChar(text[std::size_t(from)]))
        ++from;
    return from;
}

// A name right after "." is a member of an object, not a global name.
bool AfterDot(std::u16string_view text, int at)
{
    while (at > 0 && IsSpace(text[std::size_t(at - 1)]))
        --at;
    return at > 0 && text[std::size_t(at - 1)] == u'.';
}

// A name as Windows-1251 bytes, upper-cased when bUpper; "" when it has a
// character beyond the code page (then it is no name of the tables).
std::string Word(std::u16string_view name, bool bUpper)
{
    std::string word;
    if (!Cp1251Of(name, word))
        return {};
    return bUpper ? cp1251::ToUpper(word) : word;
}

template <std::size_t N>
CWords UpperCaseWords(const NamePair (&table)[N])
{
    CWords words;
    for (const NamePair& pair : table) {
        words.insert(cp1251::ToUpper(std::string(pair.russian)));
        words.insert(cp1251::ToUpper(std::string(pair.english)));
    }
    return words;
}

void Add(std::vector<SSyntaxSpan>& spans, int nFrom, int nLength, ESyntax kind)
{
    if (nLength > 0)
        spans.push_back({nFrom, nLength, kind});
}

// string: '"' {char | '""'} '"', over line ends; from is the opening quote,
// or 0 on a line that begins inside the string. nRun is how many lines in a
// row began inside a string up to this one. Returns where the string ends;
// state becomes the string's when it goes on past the line.
int String(std::u16string_view text, int from, int nRun, int& state, std::vector<SSyntaxSpan>& spans)
{
    std::size_t i = std::size_t(from == 0 && nRun > 0 ? 0 : from + 1);
    for (;;) {
        const std::size_t quote = text.find(u'"', i);
        if (quote == std::u16string_view::npos) {
            Add(spans, from, int(text.size()) - from, ESyntax::kString);
            state = kInString + nRun;
            return int(text.size());
        }
        if (quote + 1 < text.size() && text[quote + 1] == u'"') {
            i = quote + 2;
            continue;
        }
        Add(spans, from, int(quote) + 1 - from, ESyntax::kString);
        return int(quote) + 1;
    }
}

} // namespace

const SSyntaxLook& SyntaxLook(ESyntax kind)
{
    for (const SSyntaxLook& look : kLooks)
        if (look.kind == kind)
            return look;
    return kLooks[0];
}

int ColourOneCLine(std::u16string_view text, int nPrevious, std::vector<SSyntaxSpan>& spans)
{
    static const CWords keywords = UpperCaseWords(kKeywords);
    static const CWords builtins = UpperCaseWords(kBuiltinNames);
    int state = kSyntaxLineStart;
    const int nSize = int(text.size());
    // A line holding "//cpp:" is C++ as a whole: the translator keeps only
    // what follows the marker.
    if (text.find(u"//cpp:") != std::u16string_view::npos) {
        Add(spans, 0, nSize, ESyntax::kCppLine);
        return state;
    }
    const int nRun = nPrevious - kInString + 1;
    const bool bInString = nRun > 0 && nRun <= kMaxStringLines;
    int i = bInString ? String(text, 0, nRun, state, spans) : 0;
    while (i < nSize) {
        const char16_t c = text[std::size_t(i)];
        if (c == u'/' && i + 1 < nSize && text[std::size_t(i + 1)] == u'/') {
            const bool bCppDef = text.substr(std::size_t(i)).starts_with(u"//cppdef:");
            Add(spans, i, nSize - i, bCppDef ? ESyntax::kCppLine : ESyntax::kComment);
            return state;
        }
        if (c == u'"') {
            i = String(text, i, bInString ? nRun : 0, state, spans);
        } else if (c == u'\'') {
            const std::size_t close = text.find(u'\'', std::size_t(i + 1));
            const int end = close == std::u16string_view::npos ? nSize : int(close) + 1;
            Add(spans, i, end - i, ESyntax::kDate);
            i = end;
        } else if (IsDigit(c)) {
            int end = i;
            bool bPoint = false;
            for (; end < nSize; ++end) {
                if (text[std::size_t(end)] == u'.' && !bPoint)
                    bPoint = true;
                else if (!IsDigit(text[std::size_t(end)]))
                    break;
            }
            Add(spans, i, end - i, ESyntax::kNumber);
            i = end;
        } else if (IsOneCNameChar(c)) {
            const int end = NameEnd(text, i);
            if (!AfterDot(text, i)) {
                const std::string word = Word(text.substr(std::size_t(i), std::size_t(end - i)), true);
                if (keywords.count(word))
                    Add(spans, i, end - i, ESyntax::kKeyword);
                else if (builtins.count(word))
                    Add(spans, i, end - i, ESyntax::kBuiltin);
            }
            i = end;
        } else {
            ++i;
        }
    }
    return state;
}

int ColourCppLine(std::u16string_view text, int nPrevious, std::vector<SSyntaxSpan>& spans)
{
    static const CWords keywords(std::begin(kCppKeywords), std::end(kCppKeywords));
    static const CWords runtimeNames(std::begin(kRuntimeNames), std::end(kRuntimeNames));
    int state = kSyntaxLineStart;
    const int nSize = int(text.size());
    int i = 0;
    if (nPrevious == kInBlockComment) {
        const std::size_t close = text.find(u"*/");
        i = close == std::u16string_view::npos ? nSize : int(close) + 2;
        Add(spans, 0, i, ESyntax::kComment);
        if (close == std::u16string_view::npos)
            state = kInBlockComment;
    }
    while (i < nSize) {
        const char16_t c = text[std::size_t(i)];
        const char16_t next = i + 1 < nSize ? text[std::size_t(i + 1)] : u'\0';
        if (c == u'/' && next == u'/') {
            Add(spans, i, nSize - i, ESyntax::kComment);
            return state;
        }
        if (c == u'/' && next == u'*') {
            const std::size_t close = text.find(u"*/", std::size_t(i + 2));
            const int end = close == std::u16string_view::npos ? nSize : int(close) + 2;
            Add(spans, i, end - i, ESyntax::kComment);
            if (close == std::u16string_view::npos)
                state = kInBlockComment;
            i = end;
        } else if (c == u'"' || c == u'\'') {
            int end = i + 1;
            while (end < nSize && text[std::size_t(end)] != c)
                end += text[std::size_t(end)] == u'\\' ? 2 : 1;
            end = std::min(end + 1, nSize);
            Add(spans, i, end - i, ESyntax::kString);
            i = end;
        } else if (IsDigit(c)) {
            const int end = NameEnd(text, i);
            Add(spans, i, end - i, ESyntax::kNumber);
            i = end;
        } else if (IsOneCNameChar(c)) {
            const int end = NameEnd(text, i);
            const std::string word = Word(text.substr(std::size_t(i), std::size_t(end - i)), false);
            if (keywords.count(word))
                Add(spans, i, end - i, ESyntax::kKeyword);
            else if (runtimeNames.count(word))
                Add(spans, i, end - i, ESyntax::kRuntimeName);
            i = end;
        } else {
            ++i;
        }
    }
    return state;
}
