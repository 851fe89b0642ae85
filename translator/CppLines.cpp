// Inline C++: "//cpp:" lines, "_CPP:" statements and "//cppdef:" types.
#include <algorithm>
#include <cstring>

#include "ModuleTranslator.h"

// Every line holding "//cpp:" becomes "_cpp:" and the text after the marker;
// the text gains a line break at its end.
std::string CModuleTranslator::PreprocessCppLines(std::string strText)
{
    RewriteCppLines(strText);
    strText += '\n';
    return strText;
}

// The rewriting above, in the text's own room and without the closing line
// break, which the cursor supplies: a copy would hold the text twice. A
// rewritten line is never longer than the line it was, so the text is moved
// down over what was read. The text goes from marker to marker: the lines
// between are kept whole, so a rare late marker costs one search.
void CModuleTranslator::RewriteCppLines(std::string& strText, std::vector<std::pair<int, int>>* shifts)
{
    static constexpr std::string_view kMarker = "//cpp:";
    static constexpr std::string_view kRewritten = kCppLinePrefix;
    const size_t n = strText.size();
    char* const text = strText.data();
    size_t write = 0;
    size_t start = 0; // a line start
    for (size_t marker; start < n && (marker = strText.find(kMarker, start)) != std::string::npos;) {
        size_t lineStart = marker;
        while (lineStart > start && text[lineStart - 1] != '\n')
            --lineStart;
        std::memmove(text + write, text + start, lineStart - start);
        write += lineStart - start;
        if (shifts)
            shifts->emplace_back(int(write), int(marker - lineStart) + 1);
        std::memcpy(text + write, kRewritten.data(), kRewritten.size());
        write += kRewritten.size();
        // The line break goes along, except after the last line.
        const size_t nl = std::min(strText.find('\n', marker), n);
        const size_t from = marker + kMarker.size();
        const size_t to = std::min(nl + 1, n);
        std::memmove(text + write, text + from, to - from);
        write += to - from;
        start = to;
    }
    if (start == 0)
        return;
    std::memmove(text + write, text + start, n - start);
    strText.resize(write + (n - start));
}

// Records the type of each "//cppdef:" line before the translation proper;
// only the first marker of a line counts. As above, the text goes from
// marker to marker.
void CModuleTranslator::ScanCppDefs()
{
    static constexpr std::string_view kMarker = "//cppdef:";
    for (size_t start = 0, marker; start < m_strSource.size() && (marker = m_strSource.find(kMarker, start)) != std::string::npos;) {
        const size_t nl = std::min(m_strSource.find('\n', marker), m_strSource.size());
        m_nPos = int(marker + kMarker.size());
        GetCppDef();
        start = nl + 1;
    }
    m_strOut.clear();
    m_nPos = 0;
}

// cppdef: type name ["[" constant "]"]
void CModuleTranslator::GetCppDef()
{
    const std::string type = GetName(true);
    std::string name = GetName();
    if (IsChar('[')) {
        name += GetChar('[');
        name += GetConst();
        name += GetChar(']');
    }
    m_cppDefTree.FindOrAdd(name);
    m_cppDefTree.SetValue(int(m_cppDefs.size()));
    m_cppDefs.emplace_back(type, name);
}

// The C++ type a "//cppdef:" line gave the name, or "" when none did.
std::string CModuleTranslator::FindCppType(std::string_view name)
{
    if (!m_cppDefTree.Find(name))
        return "";
    return m_cppDefs[m_cppDefTree.GetValue()].first;
}
