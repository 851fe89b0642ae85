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
// rewritten line is never longer than the line it was, so the lines are
// moved down over what was read. The marker's next position is searched
// once and reused while it lies ahead, so a rare late marker costs one pass
// over the text.
void CModuleTranslator::RewriteCppLines(std::string& strText)
{
    static constexpr std::string_view kMarker = "//cpp:";
    static constexpr std::string_view kRewritten = "_cpp:";
    const size_t n = strText.size();
    size_t marker = strText.find(kMarker);
    if (marker == std::string::npos)
        return;
    char* const text = strText.data();
    size_t write = 0;
    size_t start = 0;
    while (start < n) {
        if (marker != std::string::npos && marker < start)
            marker = strText.find(kMarker, start);
        if (marker == std::string::npos) {
            std::memmove(text + write, text + start, n - start);
            write += n - start;
            break;
        }
        const size_t nl = std::min(strText.find('\n', start), n);
        size_t from = start;
        if (marker < nl) {
            std::memcpy(text + write, kRewritten.data(), kRewritten.size());
            write += kRewritten.size();
            from = marker + kMarker.size();
        }
        // The line break goes along, except after the last line.
        const size_t to = std::min(nl + 1, n);
        std::memmove(text + write, text + from, to - from);
        write += to - from;
        start = nl + 1;
    }
    strText.resize(write);
}

// Records the type of each "//cppdef:" line before the translation proper;
// only the first marker of a line counts. As above, the next marker is
// searched once and reused while it lies ahead.
void CModuleTranslator::ScanCppDefs()
{
    static constexpr std::string_view kMarker = "//cppdef:";
    size_t start = 0;
    size_t marker = m_strSource.find(kMarker);
    while (start < m_strSource.size()) {
        if (marker != std::string::npos && marker < start)
            marker = m_strSource.find(kMarker, start);
        if (marker == std::string::npos)
            break;
        size_t nl = m_strSource.find('\n', start);
        if (nl == std::string::npos)
            nl = m_strSource.size();
        if (marker < nl) {
            m_nPos = int(marker + kMarker.size());
            GetCppDef();
        }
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
