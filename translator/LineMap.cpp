// The way back from the C++ to the 1C text: the marks the translator
// leaves as it writes, the line map made of them, and the "#line"
// directives made of the map.
#include "LineMap.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "ModuleTranslator.h"

namespace {

bool IsIdentifierChar(unsigned char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

// The bytes of code that may open a comment or a literal.
constexpr std::array<bool, 256> kOpener = [] {
    std::array<bool, 256> table{};
    table['/'] = table['"'] = table['\''] = true;
    return table;
}();

// The identifier that ends just before i.
std::string_view WordBefore(std::string_view line, size_t i)
{
    size_t start = i;
    while (start > 0 && IsIdentifierChar((unsigned char)line[start - 1]))
        --start;
    return line.substr(start, i - start);
}

// The quote at i separates the digits of a number: 1'000, 0xFF'FF.
bool IsDigitSeparator(std::string_view line, size_t i)
{
    size_t start = i;
    while (start > 0 && (IsIdentifierChar((unsigned char)line[start - 1]) || line[start - 1] == '\'' ||
                         line[start - 1] == '.'))
        --start;
    if (start == i)
        return false;
    return IsDigit((unsigned char)line[start]) ||
           (line[start] == '.' && start + 1 < i && IsDigit((unsigned char)line[start + 1]));
}

// What the C++ text is inside at each line's end, read line by line, as far
// as a directive on the next line goes: a directive inside a block comment
// or a raw string literal would be text of it, and one after a backslash at
// a line end would be joined to that line. Code is passed a byte at a time
// by a table: only quotes and slashes are looked at.
class CCppLineEnds {
public:
    // Reads one line, without its line break.
    void Read(std::string_view line);
    bool DirectiveMayFollow() const { return m_state == kCode && !m_bSpliced; }

private:
    size_t ReadOpener(std::string_view line, size_t i);

    enum EState { kCode, kLineComment, kBlockComment, kString, kChar, kRawString };
    EState m_state = kCode;
    std::string m_rawEnd; // ")delimiter\"", which ends the raw string
    bool m_bSpliced = false;
};

// Whether a line read from code may end inside a comment or literal, or
// joined to the next: only a block comment or a raw string can run over,
// or a backslash at the end join. Most lines have none of them and are not
// read further.
bool MayRunOver(std::string_view line)
{
    return (!line.empty() && line.back() == '\\') || line.find("/*") != std::string_view::npos ||
           line.find("R\"") != std::string_view::npos;
}

void CCppLineEnds::Read(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (m_state == kCode && !MayRunOver(line)) {
        m_bSpliced = false;
        return;
    }
    const size_t n = line.size();
    for (size_t i = 0; i < n;) {
        switch (m_state) {
        case kCode:
            while (i < n && !kOpener[(unsigned char)line[i]])
                ++i;
            if (i < n)
                i = ReadOpener(line, i);
            break;
        case kLineComment:
            i = n;
            break;
        case kBlockComment:
        case kRawString: {
            const std::string_view end = m_state == kBlockComment ? std::string_view("*/") : m_rawEnd;
            const size_t at = line.find(end, i);
            i = at == std::string_view::npos ? n : at + end.size();
            if (at != std::string_view::npos)
                m_state = kCode;
            break;
        }
        case kString:
        case kChar: {
            const char quote = m_state == kString ? '"' : '\'';
            while (i < n && line[i] != quote)
                i += line[i] == '\\' ? 2 : 1;
            if (i < n) {
                m_state = kCode;
                ++i;
            }
            break;
        }
        }
    }
    // A raw string keeps its backslashes; elsewhere one at the end joins
    // the next line to this one.
    m_bSpliced = n > 0 && line.back() == '\\' && m_state != kRawString;
    if (!m_bSpliced && (m_state == kLineComment || m_state == kString || m_state == kChar))
        m_state = kCode;
}

// The slash or quote at i; returns where the rest starts.
size_t CCppLineEnds::ReadOpener(std::string_view line, size_t i)
{
    const size_t n = line.size();
    const char c = line[i];
    const char next = i + 1 < n ? line[i + 1] : '\0';
    if (c == '/') {
        if (next == '/') {
            m_state = kLineComment;
            return n;
        }
        if (next == '*') {
            m_state = kBlockComment;
            return i + 2;
        }
        return i + 1;
    }
    if (c == '\'') {
        if (!IsDigitSeparator(line, i))
            m_state = kChar;
        return i + 1;
    }
    const std::string_view word = WordBefore(line, i);
    if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") {
        const size_t open = line.find('(', i + 1);
        // Without its "(" the literal is broken: it is taken to run on,
        // which only costs directives.
        m_rawEnd = ")" + std::string(line.substr(i + 1, open == std::string_view::npos ? n : open - i - 1)) + "\"";
        if (open == std::string_view::npos)
            m_rawEnd += '\n';
        m_state = kRawString;
        return open == std::string_view::npos ? n : open + 1;
    }
    m_state = kString;
    return i + 1;
}

// A file name as a C++ string literal, in ASCII: the compiler takes the
// escaped bytes as they are, whatever the code page of the file.
std::string Quoted(std::string_view file)
{
    std::string quoted = "\"";
    for (const char c : file) {
        const unsigned char b = (unsigned char)c;
        if (c == '\\' || c == '"') {
            quoted += '\\';
            quoted += c;
        } else if (b < 0x20 || b >= 0x7F) {
            quoted += '\\';
            quoted += char('0' + (b >> 6));
            quoted += char('0' + ((b >> 3) & 7));
            quoted += char('0' + (b & 7));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void AppendDirective(std::string& out, int nLine, const std::string& quotedFile)
{
    char number[16];
    const size_t length = size_t(std::to_chars(number, number + sizeof number, nLine).ptr - number);
    out += "#line ";
    out.append(number, length);
    out += ' ';
    out += quotedFile;
    out += '\n';
}

} // namespace

SLineMark CLineMap::PlaceOf(int nCppLine, int nCppColumn) const
{
    SLineMark place{nCppLine, nCppColumn, 0, 0, false};
    if (nCppLine < 1 || size_t(nCppLine) > cppLineStarts.size())
        return place;
    // A column past its line's end is at that end.
    uint32_t nOut = cppLineStarts[size_t(nCppLine) - 1] + uint32_t(std::max(nCppColumn, 1)) - 1;
    if (size_t(nCppLine) < cppLineStarts.size())
        nOut = std::min(nOut, cppLineStarts[size_t(nCppLine)] - 1);
    const auto after = std::upper_bound(marks.begin(), marks.end(), nOut,
                                        [](uint32_t out, const SMark& mark) { return out < mark.nOut; });
    if (after == marks.begin())
        return place;
    const SMark& mark = *(after - 1);
    const size_t cppLine = size_t(std::upper_bound(cppLineStarts.begin(), cppLineStarts.end(), mark.nOut) -
                                  cppLineStarts.begin());
    place.nCppLine = int(cppLine);
    place.nCppColumn = int(mark.nOut - cppLineStarts[cppLine - 1]) + 1;
    const int nPos = std::clamp(mark.nPos, 0, nLastPos);
    const size_t line = size_t(std::upper_bound(sourceLineStarts.begin(), sourceLineStarts.end(), nPos) -
                               sourceLineStarts.begin());
    const int lineStart = sourceLineStarts[line - 1];
    place.nLine = int(line);
    place.nColumn = nPos - lineStart + 1;
    // A "//cpp:" line lost the text before its marker and one byte of the
    // marker: the columns after it count those again.
    const auto shift = std::lower_bound(cppLineShifts.begin(), cppLineShifts.end(), std::pair(lineStart, 0));
    if (shift != cppLineShifts.end() && shift->first == lineStart)
        place.nColumn = place.nColumn > int(CModuleTranslator::kCppLinePrefix.size()) ? place.nColumn + shift->second
                                                                                        : shift->second;
    place.bVerbatim = std::binary_search(verbatimPos.begin(), verbatimPos.end(), mark.nPos);
    if (place.bVerbatim && place.nCppLine == nCppLine)
        place.nColumn += nCppColumn - place.nCppColumn;
    return place;
}

std::string WithLineDirectives(std::string_view cpp, const std::vector<int>& lineOf, std::string_view sourceFile,
                               std::string_view ownFile)
{
    const std::string source = Quoted(sourceFile);
    const std::string own = Quoted(ownFile);
    std::string out;
    out.reserve(cpp.size() + cpp.size() / 2);
    CCppLineEnds ends;
    bool bInSource = false; // the lines go by the 1C text's numbers
    int nNext = 1;          // the number the next line goes by
    int nWritten = 0;       // lines written, directives included
    size_t copied = 0;      // the text before is in out; the lines between directives go at once
    size_t start = 0;
    for (size_t i = 0; start < cpp.size(); ++i) {
        const size_t nl = cpp.find('\n', start);
        const size_t end = nl == std::string_view::npos ? cpp.size() : nl + 1;
        const int line = i < lineOf.size() ? lineOf[i] : 0;
        if (ends.DirectiveMayFollow() && (line != 0 ? !bInSource || nNext != line : bInSource)) {
            out.append(cpp, copied, start - copied);
            copied = start;
            ++nWritten;
            bInSource = line != 0;
            nNext = bInSource ? line : nWritten + 1;
            AppendDirective(out, nNext, bInSource ? source : own);
        }
        ++nWritten;
        ++nNext;
        ends.Read(cpp.substr(start, (nl == std::string_view::npos ? end : nl) - start));
        start = end;
    }
    out.append(cpp, copied);
    return out;
}

// Out of line: most translations keep no marks. Where the last mark was
// taken nothing was written since: the new one takes its place.
void CModuleTranslator::AddMark(int nPos)
{
    const uint32_t nOut = uint32_t(m_strOut.size());
    if (!m_outMarks.empty() && m_outMarks.back().nOut == nOut)
        m_outMarks.back().nPos = nPos;
    else
        m_outMarks.push_back({nOut, nPos});
}

void CModuleTranslator::AddCursorMark()
{
    SkipBlanks();
    AddMark(m_nPos);
}

// The marks of what follows at, which nBy bytes put in at have moved.
void CModuleTranslator::ShiftMarks(size_t at, size_t nBy)
{
    for (auto mark = m_outMarks.rbegin(); mark != m_outMarks.rend() && mark->nOut >= at; ++mark)
        mark->nOut += uint32_t(nBy);
}

// Hands the marks over to m_lineMap with what the places are worked out
// from, and gives each C++ line the 1C line of its first mark, a line
// without one that of the last mark before it. Marks mostly go down the
// text: a line is looked for from the last one found.
void CModuleTranslator::BuildLineMap()
{
    CLineMap& map = m_lineMap;
    map.sourceLineStarts.assign(1, 0);
    map.sourceLineStarts.reserve(m_strSource.size() / 16);
    for (size_t at = m_strSource.find('\n'); at != std::string::npos; at = m_strSource.find('\n', at + 1))
        map.sourceLineStarts.push_back(int(at + 1));
    const int size = int(m_strSource.size());
    map.nLastPos = std::max(0, m_strSource.empty() || m_strSource.back() != '\n' ? size : size - 1);
    const std::vector<int>& starts = map.sourceLineStarts;
    size_t nIndex = 0; // of the line last found
    const auto lineOf = [&](int nPos) {
        nPos = std::clamp(nPos, 0, map.nLastPos);
        if (nPos < starts[nIndex])
            nIndex = size_t(std::upper_bound(starts.begin(), starts.end(), nPos) - starts.begin()) - 1;
        while (nIndex + 1 < starts.size() && starts[nIndex + 1] <= nPos)
            ++nIndex;
        return int(nIndex) + 1;
    };
    // Room for the lines of most output, taken at once.
    map.lines.clear();
    map.lines.reserve(m_strOut.size() / 16);
    map.cppLineStarts.clear();
    map.cppLineStarts.reserve(m_strOut.size() / 16);
    auto mark = m_outMarks.cbegin();
    auto last = m_outMarks.cend(); // the last mark passed
    for (size_t start = 0; start < m_strOut.size();) {
        const size_t nl = std::min(m_strOut.find('\n', start), m_strOut.size() - 1);
        map.cppLineStarts.push_back(uint32_t(start));
        if (mark != m_outMarks.cend() && mark->nOut <= nl) {
            map.lines.push_back(lineOf(mark->nPos));
            while (mark + 1 != m_outMarks.cend() && (mark + 1)->nOut <= nl)
                ++mark;
            last = mark++;
        } else {
            map.lines.push_back(last == m_outMarks.cend() ? 0 : lineOf(last->nPos));
        }
        start = nl + 1;
    }
    map.marks = std::move(m_outMarks);
    m_outMarks.clear();
    map.cppLineShifts = std::move(m_cppLineShifts);
    m_cppLineShifts.clear();
    map.verbatimPos = std::move(m_cppTextPos);
    m_cppTextPos.clear();
}
