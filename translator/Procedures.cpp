// Procedures and functions: headers, parameter lists, prototypes and bodies.
#include <algorithm>
#include <vector>

#include "Cp1251.h"
#include "Keywords.h"
#include "ModuleTranslator.h"

namespace {

// A parameter as read; the list is written only once all are known,
// because a default on one parameter gives the later ones a default too.
struct CParameter {
    bool bByRef;
    std::string_view name; // as C++ names it; lasts until Reset
    std::string strDefault; // raw constant text; empty when none was given
};

// Room for the parameters of most routines, taken at once.
constexpr size_t kParameterRoom = 4;
// What a parameter adds to its name and default in a list: the comma, the
// longest of the types that need no "//cppdef:", the blank and the "=".
constexpr size_t kParameterText = 12;

std::string RemoveAll(const std::string& text, const std::string& part)
{
    if (part.empty())
        return text;
    std::string result;
    size_t from = 0;
    for (size_t at; (at = text.find(part, from)) != std::string::npos; from = at + part.size())
        result.append(text, from, at - from);
    result.append(text, from);
    return result;
}

} // namespace

bool CModuleTranslator::IsProcedure()
{
    return IsKeyWord(kwProcedure);
}

bool CModuleTranslator::IsFunction()
{
    return IsKeyWord(kwFunction);
}

// PROCEDURE name params [EXPORT] (FORWARD | statements ENDPROCEDURE)
void CModuleTranslator::TranslateProcedure()
{
    TranslateRoutine(false);
}

// FUNCTION name params [EXPORT] (FORWARD | statements ENDFUNCTION)
void CModuleTranslator::TranslateFunction()
{
    TranslateRoutine(true);
}

void CModuleTranslator::TranslateRoutine(bool bFunction)
{
    m_localVarTree.RemoveAll();
    m_nIndent = 1;
    MarkSource(m_nPos);
    GetKeyWord(bFunction ? kwFunction : kwProcedure);
    std::string_view rawName;
    const std::string_view name = ReadCppName(rawName);
    std::string header = bFunction ? FindCppType(name) : "void";
    if (header.empty())
        header = "CValue";
    m_strResultType = bFunction ? header : "";
    header += ' ';
    header += m_strClassPrefix;
    header += name;
    const size_t at = m_strOut.size();
    m_strOut += header;
    TranslateParameterList(header);
    if (TestNextKeyWord(kwExport))
        ExportRoutine(rawName, header);
    if (IsKeyWord(kwForward)) {
        GetKeyWord(kwForward);
        m_strOut += ";\n";
        // A member may not be declared again outside its class: in a class the
        // forward declaration stays as a comment.
        if (!m_strClassPrefix.empty())
            CommentOut(at);
    } else {
        m_strOut += "\n{\n";
        TranslateStatementList();
        MarkSource(m_nPos);
        // C++ would run off the end of a function with no result.
        const std::string result = DefaultResult();
        if (!m_bEndsInReturn && !result.empty())
            m_strOut += "\treturn " + result + ";\n";
        m_strOut += "}\n";
        GetKeyWord(bFunction ? kwEndFunction : kwEndProcedure);
    }
    m_strResultType.clear();
    m_nIndent = 0;
}

// The result a bare RETURN gives: DEFAULT, a value-initialised result of a
// "//cppdef:" type, or "" outside a function.
std::string CModuleTranslator::DefaultResult() const
{
    if (m_strResultType.empty() || m_strResultType == "void")
        return "";
    return m_strResultType == "CValue" ? "DEFAULT" : "{}";
}

// Makes each line of the output from position at on a comment line.
void CModuleTranslator::CommentOut(size_t at)
{
    InsertOut(at, "//");
    for (size_t nl = m_strOut.find('\n', at); nl != std::string::npos && nl + 1 < m_strOut.size();
         nl = m_strOut.find('\n', nl + 1))
        InsertOut(nl + 1, "//");
}

// params: "(" [[VAL] name ["[" "]"] [default] {"," ...} [","]] ")"
// Defaults are written only at the first declaration of a header. In a
// class they go on the prototype of the class declaration instead, the one
// declaration that every call sees, and never on the definition.
void CModuleTranslator::TranslateParameterList(const std::string& strHeader)
{
    const bool bAlready = m_procTree.FindOrAdd(strHeader);
    if (!bAlready)
        m_procTree.SetValue(int(m_prototypes.size()));
    GetChar('(');
    std::vector<CParameter> params;
    params.reserve(kParameterRoom);
    if (!IsChar(')')) {
        for (;;) {
            CParameter& param = params.emplace_back();
            param.bByRef = !TestNextKeyWord(kwVal);
            param.name = ReadCppName();
            // An array parameter "name[]" is passed like any value.
            if (TestNextChar('['))
                GetChar(']');
            if (IsChar('='))
                param.strDefault = GetDefaultValue();
            if (!IsChar(','))
                break;
            GetChar(',');
            if (IsChar(')'))
                break;
        }
    }
    GetChar(')');

    bool bDefaulted = false;
    for (CParameter& param : params) {
        if (bDefaulted && param.strDefault.empty())
            param.strDefault = "0";
        bDefaulted = bDefaulted || !param.strDefault.empty();
    }

    // The prototype is kept at the first declaration only: the header and
    // the list as written here.
    std::string* const prototype = bAlready ? nullptr : &m_prototypes.emplace_back();
    if (prototype) {
        // Room for the longest list these parameters can give, taken at once.
        size_t room = strHeader.size() + 2;
        for (const CParameter& param : params)
            room += param.name.size() + param.strDefault.size() + kParameterText;
        prototype->reserve(room);
        *prototype += strHeader;
        *prototype += '(';
    }
    m_strOut += '(';
    for (size_t i = 0; i < params.size(); ++i) {
        const CParameter& param = params[i];
        m_localVarTree.FindOrAdd(param.name);
        const std::string cppType = FindCppType(param.name);
        const size_t from = m_strOut.size();
        if (i != 0)
            m_strOut += ',';
        if (cppType.empty()) {
            m_strOut += param.bByRef ? "CRefValue" : "CValue";
        } else {
            m_strOut += cppType;
            if (param.bByRef)
                m_strOut += '&';
        }
        m_strOut += ' ';
        m_strOut += param.name;
        if (prototype)
            prototype->append(m_strOut, from);
        // In a class the default goes on the prototype, else on the first
        // definition, and in a project on the prototype as well.
        if (!param.strDefault.empty() && prototype) {
            const std::string value = "=" + param.strDefault;
            if (m_strClassPrefix.empty())
                m_strOut += value;
            if (!m_strClassPrefix.empty() || m_bProject)
                *prototype += value;
        }
    }
    m_strOut += ')';
    if (prototype) {
        *prototype += ')';
        if (!m_strClassPrefix.empty())
            *prototype = RemoveAll(*prototype, m_strClassPrefix);
    }
}

// The routine of the header, named rawName, is exported: its prototype, once.
void CModuleTranslator::ExportRoutine(std::string_view rawName, const std::string& strHeader)
{
    m_procTree.Find(strHeader);
    const int nRow = m_procTree.GetValue();
    if (std::none_of(m_exportRoutines.begin(), m_exportRoutines.end(), [&](const auto& e) { return e.second == nRow; }))
        m_exportRoutines.emplace_back(rawName, nRow);
}

// default: "=" ["-"] constant; the sign only before a number; a date is
// a date value, as in an expression
std::string CModuleTranslator::GetDefaultValue()
{
    GetChar('=');
    if (IsDate())
        return "_D(" + GetDate() + ")";
    if (!IsChar('-'))
        return GetConst();
    GetChar('-');
    return "-" + GetNumber();
}

// Records the C++ name of every procedure (value 0) and function (value 1)
// of the text before the translation proper, so that a module variable never
// takes one, wherever the routine is defined. A keyword inside a string or a
// comment heads no routine. The names are taken keyword by keyword, language
// by language, each in text order: the first spelling of a name fixes its
// transliteration.
void CModuleTranslator::ScanRoutineNames()
{
    for (EKeyword keyword : {kwProcedure, kwFunction})
        for (std::string_view word : {kKeywords[keyword].russian, kKeywords[keyword].english})
            for (int end : WholeWordEnds(word)) {
                if (!IsCodeAt(end - int(word.size())))
                    continue;
                m_nPos = end;
                if (IsNameStart()) {
                    m_routineTree.FindOrAdd(ReadCppName());
                    m_routineTree.SetValue(keyword == kwFunction);
                }
            }
    m_strOut.clear();
    m_nPos = 0;
}

// Whether nPos stands in code, not inside a string, a date or a comment. Its
// line read from the start tells it: a string runs on into a line only when
// that line starts with "|", so such a line starts inside one. Only the few
// keywords found are asked about, so the text is never read whole.
bool CModuleTranslator::IsCodeAt(int nPos) const
{
    const std::string_view text = m_strSource;
    const size_t lineBreak = nPos == 0 ? std::string_view::npos : text.find_last_of("\r\n", nPos - 1);
    int i = lineBreak == std::string_view::npos ? 0 : int(lineBreak) + 1;
    while (i < nPos && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    char quote = i < nPos && text[i] == '|' ? '"' : 0;
    for (; i < nPos; ++i) {
        const char c = text[i];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '/' && text[i + 1] == '/')
            return false;
    }
    return quote == 0;
}

// The module's routines whose C++ names are built-in names too, sorted, each
// once: beside the runtime's value of that name a call by the bare name is
// ambiguous to C++, so a program built from the module hides the runtime's.
std::vector<std::string> CModuleTranslator::RoutinesNamedLikeBuiltins() const
{
    std::vector<std::string> names;
    for (const std::string& prototype : m_prototypes) {
        const std::string_view head = std::string_view(prototype).substr(0, prototype.find('('));
        const std::string_view name = head.substr(head.find_last_of(" \t*&") + 1);
        if (IsBuiltinCppName(name))
            names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// Where each whole-word occurrence of the upper-case word ends, in any
// letter case, in text order. The text is searched for the word's first
// letter in either case, which the library does many bytes at a time.
std::vector<int> CModuleTranslator::WholeWordEnds(std::string_view word) const
{
    const std::string_view text = m_strSource;
    std::vector<int> ends;
    for (char first : {word[0], char(cp1251::ToLower((unsigned char)word[0]))}) {
        for (size_t at = text.find(first); at != std::string_view::npos; at = text.find(first, at + 1)) {
            const size_t end = at + word.size();
            // Most finds are the letter inside a word or at the start of
            // another word: the cheap tests go first.
            if (end > text.size() || (at > 0 && IsWrittenNameChar(text[at - 1])) || Upper(int(at + 1)) != (unsigned char)word[1])
                continue;
            if (ReadsAnyCase(at, word) && !(end < text.size() && IsWrittenNameChar(text[end])))
                ends.push_back(int(end));
        }
    }
    std::sort(ends.begin(), ends.end());
    return ends;
}
