// The way back from the C++ to the 1C text: the marks the translator
// leaves as it writes, the line map made of them, and the "#line"
// directives made of the map.
#include "LineMap.h"

#include <algorithm>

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

// What the C++ text is inside at each line's end, read line by line, as far
// as a directive on the next line goes: a directive inside a block comment
// or a raw string literal would be text of it, and one after a backslash at
// a line end would be joined to that line.
class CCppLineEnds {
public:
    // Reads one line, without its line break.
    void Read(std::string_view line);
    bool DirectiveMayFollow() const { return m_state == kCode && !m_bSpliced; }

private:
    size_t ReadCode(std::string_view line, size_t i);

    enum EState { kCode, kLineComment, kBlockComment, kString, kChar, kRawString };
    EState m_state = kCode;
    std::string m_rawEnd; // ")delimiter\"", which ends the raw string
    bool m_bSpliced = false;
};

void CCppLineEnds::Read(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const size_t n = line.size();
    for (size_t i = 0; i < n;) {
        switch (m_state) {
        case kCode:
            i = ReadCode(line, i);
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

// One token, or the start of a comment or literal, at i; returns where the
// rest starts.
size_t CCppLineEnds::ReadCode(std::string_view line, size_t i)
{
    const size_t n = line.size();
    const unsigned char c = (unsigned char)line[i];
    const char next = i + 1 < n ? line[i + 1] : '\0';
    if (c == '/' && next == '/') {
        m_state = kLineComment;
        return n;
    }
    if (c == '/' && next == '*') {
        m_state = kBlockComment;
        return i + 2;
    }
    if (c == '"' || c == '\'') {
        m_state = c == '"' ? kString : kChar;
        return i + 1;
    }
    // A number may hold digit separators: 1'000, 0xFF'FF.
    if (IsDigit(c) || (c == '.' && IsDigit((unsigned char)next))) {
        size_t j = i + 1;
        while (j < n) {
            const unsigned char d = (unsigned char)line[j];
            if ((d == '+' || d == '-') && std::string_view("eEpP").find(line[j - 1]) != std::string_view::npos)
                ++j;
            else if (IsIdentifierChar(d) || d == '.' || (d == '\'' && j + 1 < n && IsIdentifierChar((unsigned char)line[j + 1])))
                ++j;
            else
                break;
        }
        return j;
    }
    if (!IsIdentifierChar(c))
        return i + 1;
    size_t j = i + 1;
    while (j < n && IsIdentifierChar((unsigned char)line[j]))
        ++j;
    const std::string_view word = line.substr(i, j - i);
    if (j < n && line[j] == '"' && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        const size_t open = line.find('(', j + 1);
        // Without its "(" the literal is broken: it is taken to run on,
        // which only costs directives.
        m_rawEnd = ")" + std::string(line.substr(j + 1, open == std::string_view::npos ? n : open - j - 1)) + "\"\n";
        if (open != std::string_view::npos)
            m_rawEnd.pop_back();
        m_state = kRawString;
        return open == std::string_view::npos ? n : open + 1;
    }
    return j;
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
    out += "#line ";
    out += std::to_string(nLine);
    out += ' ';
    out += quotedFile;
    out += '\n';
}

} // namespace

SLineMark CLineMap::PlaceOf(int nCppLine, int nCppColumn) const
{
    const auto after = std::upper_bound(marks.begin(), marks.end(), std::pair(nCppLine, nCppColumn),
                                        [](const std::pair<int, int>& place, const SLineMark& mark) {
                                            return place < std::pair(mark.nCppLine, mark.nCppColumn);
                                        });
    if (after == marks.begin())
        return {nCppLine, nCppColumn, 0, 0, false};
    SLineMark place = *(after - 1);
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
    out.reserve(cpp.size() + cpp.size() / 4);
    CCppLineEnds ends;
    bool bInSource = false; // the lines go by the 1C text's numbers
    int nNext = 1;          // the number the next line goes by
    int nWritten = 0;       // lines written, directives included
    size_t start = 0;
    for (size_t i = 0; start < cpp.size(); ++i) {
        const size_t nl = cpp.find('\n', start);
        const size_t end = nl == std::string_view::npos ? cpp.size() : nl + 1;
        const int line = i < lineOf.size() ? lineOf[i] : 0;
        if (ends.DirectiveMayFollow()) {
            if (line != 0 && (!bInSource || nNext != line)) {
                AppendDirective(out, line, source);
                ++nWritten;
                bInSource = true;
                nNext = line;
            } else if (line == 0 && bInSource) {
                ++nWritten;
                AppendDirective(out, nWritten + 1, own);
                bInSource = false;
                nNext = nWritten + 1;
            }
        }
        out.append(cpp, start, end - start);
        ++nWritten;
        ++nNext;
        ends.Read(cpp.substr(start, (nl == std::string_view::npos ? end : nl) - start));
        start = end;
    }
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

void CModuleTranslator::InsertOut(size_t at, std::string_view text)
{
    m_strOut.insert(at, text);
    if (!m_bMarkLines)
        return;
    for (auto mark = m_outMarks.rbegin(); mark != m_outMarks.rend() && mark->nOut >= at; ++mark)
        mark->nOut += uint32_t(text.size());
}

// Turns the marks left in the output into m_lineMap: each C++ line goes by
// its first mark, a line without one by the last mark before it. A position
// past the text is on its last line.
void CModuleTranslator::BuildLineMap()
{
    std::vector<int> lineStarts{0};
    for (size_t at = m_strSource.find('\n'); at != std::string::npos; at = m_strSource.find('\n', at + 1))
        lineStarts.push_back(int(at + 1));
    const int last = m_strSource.empty() || m_strSource.back() != '\n' ? int(m_strSource.size()) : int(m_strSource.size()) - 1;
    size_t nLine = 0; // index in lineStarts of the line of the last mark; marks mostly go forward
    CLineMap& map = m_lineMap;
    map.lines.clear();
    map.marks.clear();
    map.marks.reserve(m_outMarks.size());
    auto mark = m_outMarks.begin();
    int nCurrent = 0;
    for (size_t start = 0; start < m_strOut.size();) {
        const size_t nl = std::min(m_strOut.find('\n', start), m_strOut.size() - 1);
        const int nCppLine = int(map.lines.size()) + 1;
        int nFirst = 0;
        for (; mark != m_outMarks.end() && mark->nOut <= nl; ++mark) {
            const int nPos = std::clamp(mark->nPos, 0, std::max(last, 0));
            if (nPos < lineStarts[nLine])
                nLine = 0;
            while (nLine + 1 < lineStarts.size() && lineStarts[nLine + 1] <= nPos)
                ++nLine;
            int nColumn = nPos - lineStarts[nLine] + 1;
            // A "//cpp:" line lost the text before its marker and one byte of
            // the marker: the columns after it count those again.
            const auto shift = std::lower_bound(m_cppLineShifts.begin(), m_cppLineShifts.end(),
                                                std::pair(lineStarts[nLine], 0));
            if (shift != m_cppLineShifts.end() && shift->first == lineStarts[nLine])
                nColumn = nColumn > int(kCppLinePrefix.size()) ? nColumn + shift->second : shift->second;
            const bool bVerbatim = std::binary_search(m_cppTextPos.begin(), m_cppTextPos.end(), mark->nPos);
            map.marks.push_back({nCppLine, int(mark->nOut - start) + 1, int(nLine) + 1, nColumn, bVerbatim});
            nCurrent = int(nLine) + 1;
            if (nFirst == 0)
                nFirst = nCurrent;
        }
        map.lines.push_back(nFirst != 0 ? nFirst : nCurrent);
        start = nl + 1;
    }
}
