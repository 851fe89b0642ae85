#include "SyntaxHighlighters.h"

#include "GuiText.h"
#include "Keywords.h"
#include "UnicodeText.h"

namespace {

// A line that ends inside a 1C string keeps how many lines before it in a
// row began inside one: kInString + n.
enum EBlockState { kPlain = -1, kInBlockComment = 2, kInString = 16 };

// A quote typed into a large module turns every later string inside out, so
// that each line would begin inside a string and the whole rest would be
// coloured anew in one keystroke. A run of lines that begin inside a string
// is cut after this many, far more than real modules' texts span.
constexpr int kMaxStringLines = 1000;

const struct {
    ESyntax kind;
    QColor colour;
    bool bBold;
    bool bItalic;
} kLooks[] = {
    {ESyntax::kKeyword, QColor(0x00, 0x00, 0xA0), true, false},
    {ESyntax::kBuiltin, QColor(0x80, 0x00, 0x80), false, false},
    {ESyntax::kString, QColor(0xA0, 0x30, 0x00), false, false},
    {ESyntax::kDate, QColor(0x00, 0x60, 0xC0), false, false},
    {ESyntax::kNumber, QColor(0x00, 0x70, 0x70), false, false},
    {ESyntax::kComment, QColor(0x00, 0x80, 0x00), false, true},
    {ESyntax::kCppLine, QColor(0x60, 0x40, 0x00), false, false},
    {ESyntax::kRuntimeName, QColor(0x80, 0x00, 0x80), true, false},
};

const char* const kCppKeywords[] = {
    "auto", "bool", "break", "case", "catch", "char", "class", "const", "continue", "default", "delete",
    "do", "double", "else", "enum", "extern", "false", "float", "for", "goto", "if", "int", "long",
    "namespace", "new", "nullptr", "private", "protected", "public", "return", "short", "signed",
    "sizeof", "static", "struct", "switch", "this", "throw", "true", "try", "typedef", "unsigned",
    "using", "virtual", "void", "while",
};

const char* const kRuntimeNames[] = {"_S", "_D", "DEFAULT", "Method", "Attribute"};

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int NameEnd(const QString& text, int from)
{
    while (from < text.size() && IsOneCNameChar(text[from]))
        ++from;
    return from;
}

// A name right after "." is a member of an object, not a global name.
bool AfterDot(const QString& text, int at)
{
    while (at > 0 && text[at - 1].isSpace())
        --at;
    return at > 0 && text[at - 1] == QLatin1Char('.');
}

template <std::size_t N>
QSet<QString> UpperCaseSet(const NamePair (&table)[N])
{
    QSet<QString> set;
    for (const NamePair& pair : table) {
        set.insert(ToQString(pair.russian).toUpper());
        set.insert(ToQString(pair.english).toUpper());
    }
    return set;
}

} // namespace

bool IsOneCNameChar(QChar c)
{
    return IsOneCNameChar(c.unicode());
}

QTextCharFormat SyntaxFormat(ESyntax kind)
{
    QTextCharFormat format;
    for (const auto& look : kLooks) {
        if (look.kind != kind)
            continue;
        format.setForeground(look.colour);
        if (look.bBold)
            format.setFontWeight(QFont::Bold);
        format.setFontItalic(look.bItalic);
    }
    return format;
}

COneCHighlighter::COneCHighlighter(QTextDocument* parent)
    : QSyntaxHighlighter(parent), m_keywords(UpperCaseSet(kKeywords)), m_builtins(UpperCaseSet(kBuiltinNames))
{
}

// string: '"' {char | '""'} '"', over line ends; from is the opening quote,
// or 0 on a line that begins inside the string. nRun is how many lines in a
// row began inside a string up to this one. Returns where the string ends.
int COneCHighlighter::String(const QString& text, int from, int nRun)
{
    int i = from == 0 && nRun > 0 ? 0 : from + 1;
    for (;;) {
        const int quote = int(text.indexOf(QLatin1Char('"'), i));
        if (quote < 0) {
            setFormat(from, int(text.size()) - from, SyntaxFormat(ESyntax::kString));
            setCurrentBlockState(kInString + nRun);
            return int(text.size());
        }
        if (quote + 1 < text.size() && text[quote + 1] == QLatin1Char('"')) {
            i = quote + 2;
            continue;
        }
        setFormat(from, quote + 1 - from, SyntaxFormat(ESyntax::kString));
        return quote + 1;
    }
}

void COneCHighlighter::highlightBlock(const QString& text)
{
    setCurrentBlockState(kPlain);
    // A line holding "//cpp:" is C++ as a whole: the translator keeps only
    // what follows the marker.
    if (text.contains(QLatin1String("//cpp:"))) {
        setFormat(0, int(text.size()), SyntaxFormat(ESyntax::kCppLine));
        return;
    }
    const int nRun = previousBlockState() - kInString + 1;
    const bool bInString = nRun > 0 && nRun <= kMaxStringLines;
    int i = bInString ? String(text, 0, nRun) : 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == QLatin1Char('/') && i + 1 < text.size() && text[i + 1] == QLatin1Char('/')) {
            const bool bCppDef = text.mid(i).startsWith(QLatin1String("//cppdef:"));
            setFormat(i, int(text.size()) - i, SyntaxFormat(bCppDef ? ESyntax::kCppLine : ESyntax::kComment));
            return;
        }
        if (c == QLatin1Char('"')) {
            i = String(text, i, bInString ? nRun : 0);
        } else if (c == QLatin1Char('\'')) {
            const int close = int(text.indexOf(QLatin1Char('\''), i + 1));
            const int end = close < 0 ? int(text.size()) : close + 1;
            setFormat(i, end - i, SyntaxFormat(ESyntax::kDate));
            i = end;
        } else if (IsDigit(c)) {
            int end = i;
            bool bPoint = false;
            for (; end < text.size(); ++end) {
                if (text[end] == QLatin1Char('.') && !bPoint)
                    bPoint = true;
                else if (!IsDigit(text[end]))
                    break;
            }
            setFormat(i, end - i, SyntaxFormat(ESyntax::kNumber));
            i = end;
        } else if (IsOneCNameChar(c)) {
            const int end = NameEnd(text, i);
            if (!AfterDot(text, i)) {
                const QString word = text.mid(i, end - i).toUpper();
                if (m_keywords.contains(word))
                    setFormat(i, end - i, SyntaxFormat(ESyntax::kKeyword));
                else if (m_builtins.contains(word))
                    setFormat(i, end - i, SyntaxFormat(ESyntax::kBuiltin));
            }
            i = end;
        } else {
            ++i;
        }
    }
}

CCppHighlighter::CCppHighlighter(QTextDocument* parent) : QSyntaxHighlighter(parent)
{
    for (const char* word : kCppKeywords)
        m_keywords.insert(QLatin1String(word));
    for (const char* name : kRuntimeNames)
        m_runtimeNames.insert(QLatin1String(name));
}

void CCppHighlighter::highlightBlock(const QString& text)
{
    setCurrentBlockState(kPlain);
    int i = 0;
    if (previousBlockState() == kInBlockComment) {
        const int close = int(text.indexOf(QLatin1String("*/")));
        i = close < 0 ? int(text.size()) : close + 2;
        setFormat(0, i, SyntaxFormat(ESyntax::kComment));
        if (close < 0)
            setCurrentBlockState(kInBlockComment);
    }
    while (i < text.size()) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            setFormat(i, int(text.size()) - i, SyntaxFormat(ESyntax::kComment));
            return;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int close = int(text.indexOf(QLatin1String("*/"), i + 2));
            const int end = close < 0 ? int(text.size()) : close + 2;
            setFormat(i, end - i, SyntaxFormat(ESyntax::kComment));
            if (close < 0)
                setCurrentBlockState(kInBlockComment);
            i = end;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int end = i + 1;
            while (end < text.size() && text[end] != c)
                end += text[end] == QLatin1Char('\\') ? 2 : 1;
            end = qMin(end + 1, int(text.size()));
            setFormat(i, end - i, SyntaxFormat(ESyntax::kString));
            i = end;
        } else if (IsDigit(c)) {
            const int end = NameEnd(text, i);
            setFormat(i, end - i, SyntaxFormat(ESyntax::kNumber));
            i = end;
        } else if (IsOneCNameChar(c)) {
            const int end = NameEnd(text, i);
            const QString word = text.mid(i, end - i);
            if (m_keywords.contains(word))
                setFormat(i, end - i, SyntaxFormat(ESyntax::kKeyword));
            else if (m_runtimeNames.contains(word))
                setFormat(i, end - i, SyntaxFormat(ESyntax::kRuntimeName));
            i = end;
        } else {
            ++i;
        }
    }
}
