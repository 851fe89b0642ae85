// Literal constants: numbers, "strings" and 'dates'.
#include <algorithm>

#include "Cp1251.h"
#include "ModuleTranslator.h"

namespace {

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// Text as the content of a C++ literal: a 1C backslash is an ordinary
// character and a constant may run over lines, so backslashes are doubled,
// quotes escaped and line breaks written as escapes.
std::string LiteralContent(std::string_view content)
{
    std::string result;
    for (char c : content) {
        if (c == '\n')
            result += "\\n";
        else if (c == '\r')
            result += "\\r";
        else if (c == '\\')
            result += "\\\\";
        else if (c == '"')
            result += "\\\"";
        else
            result += c;
    }
    return result;
}

// Appends GetString's literal as valid C++, escaped as LiteralContent does;
// the backslash before a quote is GetString's own. The runs between the
// bytes to escape are copied whole.
void AppendCppLiteral(std::string& out, std::string_view literal)
{
    const std::string_view content = literal.substr(1, literal.size() - 2);
    out += '"';
    size_t from = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r' && c != '\\')
            continue;
        out += content.substr(from, i - from);
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (i + 1 < content.size() && content[i + 1] == '"')
            out += content.substr(i++, 2);
        else
            out += "\\\\";
        from = i + 1;
    }
    out += content.substr(from);
    out += '"';
}

} // namespace

// number: digits with at most one "." after the first digit; leading zeros
// of the integer part are dropped, since C++ reads 010 as octal
std::string CModuleTranslator::GetNumber()
{
    return std::string(ReadNumber());
}

// The number as GetNumber gives it; the view lasts while the source does.
std::string_view CModuleTranslator::ReadNumber()
{
    SkipBlanks();
    if (AtEnd())
        ThrowError("Ожидается число-константа"_w, m_nPos);
    const int start = m_nPos;
    // Digits and the point are their own upper case, and the NUL just past
    // the text is neither.
    const char* const text = m_strSource.c_str();
    const int n = TextEnd();
    bool bPoint = false;
    int end = start;
    for (; end < n; ++end) {
        const char c = text[end];
        if (c == '.' && !bPoint && end != start)
            bPoint = true;
        else if (!IsDigit(c))
            break;
    }
    m_nPos = end;
    if (end == start)
        ThrowError("Ожидается число-константа"_w, start);
    int from = start;
    while (from + 1 < end && text[from] == '0' && IsDigit(text[from + 1]))
        ++from;
    return std::string_view(m_strSource).substr(from, end - from);
}

// string: '"' {char | '""'} '"'. A line break inside ends the string, as 7.7
// reads it, unless the next line that is neither blank nor a comment starts
// with "|", the way a text runs over lines; bAcrossLines keeps every break
// (a form description's texts). The text stays as written, breaks, "|" and
// the lines between included. An unclosed string runs to the end of the text.
std::string CModuleTranslator::GetString(bool bAcrossLines)
{
    SkipBlanks();
    if (AtEnd())
        ThrowError("Ожидается строка-константа"_w, m_nPos);
    const int start = m_nPos;
    const int n = int(m_strSource.size());
    // Where the content ends; the cursor goes past the closing quote, or
    // stays at the line break, or takes in the closing line break when the
    // text ends first.
    int last = start + 1;
    for (;;) {
        if (last >= n) {
            m_nPos = TextEnd();
            break;
        }
        const char c = m_strSource[last];
        if (c == '"' && last + 1 < n && m_strSource[last + 1] == '"') {
            last += 2;
        } else if (c == '"') {
            m_nPos = last + 1;
            break;
        } else if ((c == '\n' || c == '\r') && !bAcrossLines) {
            const int next = ContinuedLine(last);
            if (next < 0) {
                m_nPos = last;
                break;
            }
            last = next;
        } else {
            ++last;
        }
    }
    // The runs between quotes are copied whole.
    std::string result = "\"";
    int from = start + 1;
    for (int i = from; i < last; ++i) {
        if (m_strSource[i] != '"')
            continue;
        result.append(m_strSource, from, i - from);
        result += "\\\"";
        if (i + 1 < last && m_strSource[i + 1] == '"')
            ++i;
        from = i + 1;
    }
    if (from < last)
        result.append(m_strSource, from, last - from);
    result += '"';
    return result;
}

// Where the "|" stands that continues a string over the line break at nPos,
// past blank lines and comment lines; -1 when the next line starts otherwise.
int CModuleTranslator::ContinuedLine(int nPos) const
{
    for (int i = BlanksEnd(nPos);; i = BlanksEnd(i)) {
        if (!IsCommentAt(i))
            return i < int(m_strSource.size()) && m_strSource[i] == '|' ? i : -1;
        while (i < int(m_strSource.size()) && m_strSource[i] != '\n' && m_strSource[i] != '\r')
            ++i;
    }
}

// date: "'" {char} "'"; the content is not examined, only made a valid
// C++ literal
std::string CModuleTranslator::GetDate()
{
    SkipBlanks();
    if (AtEnd())
        ThrowError("Ожидается дата-константа"_w, m_nPos);
    const int start = m_nPos;
    const int n = TextEnd();
    for (int nQuotes = 0; m_nPos < n && nQuotes < 2; ++m_nPos)
        nQuotes += m_strSource[m_nPos] == '\'';
    const std::string_view content = std::string_view(m_strSource).substr(start + 1, std::max(0, m_nPos - start - 2));
    return "\"" + LiteralContent(content) + "\"";
}

std::string CModuleTranslator::GetConst()
{
    const int start = m_nPos;
    if (IsNumber())
        return GetNumber();
    if (IsString()) {
        std::string literal;
        AppendCppLiteral(literal, GetString());
        return literal;
    }
    if (IsDate())
        return GetDate();
    ThrowError("Ожижается константа"_w, start);
}

// const: number | string {string} | date, as C++: 12.5, _S("..." "..."),
// _D("..."); adjacent strings are one constant
void CModuleTranslator::TranslateConst()
{
    const int start = m_nPos;
    if (IsNumber()) {
        m_strOut += ReadNumber();
    } else if (IsString()) {
        m_strOut += "_S(";
        AppendCppLiteral(m_strOut, GetString());
        while (IsString()) {
            m_strOut += ' ';
            AppendCppLiteral(m_strOut, GetString());
        }
        m_strOut += ')';
    } else if (IsDate()) {
        m_strOut += "_D(" + GetDate() + ")";
    } else {
        ThrowError("Ожижается константа"_w, start);
    }
}
