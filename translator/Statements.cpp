// The statement dispatcher and the short statements: VAR, labels, GOTO,
// RETURN, CONTINUE, BREAK, RAISE and the "#" call.
#include <algorithm>
#include <array>
#include <iterator>

#include "Cp1251.h"
#include "ModuleTranslator.h"

namespace {

// How the dispatcher frames a statement: VAR writes whole lines itself, a
// label runs on into the next statement, a _CPP line is no C++ statement.
enum class Frame { None, Indent, Line, Statement };

// A statement that starts with a keyword names it: the dispatcher tries only
// that keyword's rule instead of every test in turn. kKeywordCount marks the
// rules that start otherwise; they are tried in order.
struct StatementRule {
    bool (CModuleTranslator::*test)();
    void (CModuleTranslator::*translate)();
    Frame frame;
    EKeyword keyword;
};

} // namespace

// statlist: {";" | statement}; stops silently before any other token
void CModuleTranslator::TranslateStatementList()
{
    static constexpr StatementRule kRules[] = {
        {&CModuleTranslator::IsCppLine, &CModuleTranslator::TranslateCppLine, Frame::Line, kKeywordCount},
        {&CModuleTranslator::IsVar, &CModuleTranslator::TranslateVar, Frame::None, kwVar},
        {&CModuleTranslator::IsIf, &CModuleTranslator::TranslateIf, Frame::Statement, kwIf},
        {&CModuleTranslator::IsGoto, &CModuleTranslator::TranslateGoto, Frame::Statement, kwGoto},
        {&CModuleTranslator::IsWhile, &CModuleTranslator::TranslateWhile, Frame::Statement, kwWhile},
        {&CModuleTranslator::IsFor, &CModuleTranslator::TranslateFor, Frame::Statement, kwFor},
        {&CModuleTranslator::IsOperand, &CModuleTranslator::TranslateAssignment, Frame::Statement, kKeywordCount},
        {&CModuleTranslator::IsLabel, &CModuleTranslator::TranslateLabel, Frame::Indent, kKeywordCount},
        {&CModuleTranslator::IsReturn, &CModuleTranslator::TranslateReturn, Frame::Statement, kwReturn},
        {&CModuleTranslator::IsTry, &CModuleTranslator::TranslateTry, Frame::Statement, kwTry},
        {&CModuleTranslator::IsContinue, &CModuleTranslator::TranslateContinue, Frame::Statement, kwContinue},
        {&CModuleTranslator::IsBreak, &CModuleTranslator::TranslateBreak, Frame::Statement, kwBreak},
        {&CModuleTranslator::IsRaise, &CModuleTranslator::TranslateRaise, Frame::Statement, kwRaise},
        {&CModuleTranslator::IsHashCall, &CModuleTranslator::TranslateHashCall, Frame::Statement, kKeywordCount},
    };
    // Where the rules of each keyword, and of none, begin.
    static constexpr std::array<int, kKeywordCount + 1> kFirstRule = [] {
        std::array<int, kKeywordCount + 1> first{};
        for (int k = 0; k <= kKeywordCount; ++k) {
            first[k] = int(std::size(kRules));
            for (int r = int(std::size(kRules)) - 1; r >= 0; --r)
                if (kRules[r].keyword == k)
                    first[k] = r;
        }
        return first;
    }();
    CLevel guard(*this);
    m_bEndsInReturn = false;
    for (;;) {
        if (TestNextChar(';'))
            continue;
        // Only the rule of the keyword at the cursor, or else those of no
        // keyword, can apply: the others are not tried.
        const int keyword = IsNameStart() ? KeywordAtCursor() : -1;
        const EKeyword key = keyword >= 0 ? EKeyword(keyword) : kKeywordCount;
        const StatementRule* rule = std::begin(kRules) + kFirstRule[key];
        while (rule != std::end(kRules) && !(rule->keyword == key && (this->*rule->test)()))
            ++rule;
        if (rule == std::end(kRules))
            return;
        if (rule->frame != Frame::None) {
            MarkSource(m_nPos);
            Indent();
        }
        (this->*rule->translate)();
        if (rule->frame == Frame::Line)
            m_strOut += '\n';
        else if (rule->frame == Frame::Statement)
            m_strOut += ";\n";
        // Set after the statement, so that a list nested in it does not count.
        m_bEndsInReturn = rule->translate == &CModuleTranslator::TranslateReturn;
    }
}

bool CModuleTranslator::IsVar()
{
    return IsKeyWord(kwVar);
}

// var: VAR name ["[" const "]"] [EXPORT] {"," name ["[" const "]"] [EXPORT]}
void CModuleTranslator::TranslateVar()
{
    GetKeyWord(kwVar);
    do {
        // Where the name starts, for its declaration's mark.
        if (m_bMarkLines) [[unlikely]]
            SkipBlanks();
        const int nameAt = m_nPos;
        std::string_view rawName;
        std::string name(ReadCppName(rawName));
        m_localVarTree.FindOrAdd(name);
        std::string declared = m_nIndent == 0 ? ModuleVarName(name) : name;
        if (TestNextChar('[')) {
            const std::string size = "[" + GetConst() + "]";
            name += size;
            declared += size;
            GetChar(']');
        }
        if (TestNextKeyWord(kwExport) && m_nIndent == 0)
            m_exportVars.emplace_back(rawName, name);
        // A class keeps its module variables as members, declared elsewhere.
        if (m_nIndent == 0 && !m_moduleVarTree.FindOrAdd(name) && !m_strClassPrefix.empty()) {
            m_moduleVarList.push_back(name);
            continue;
        }
        MarkSource(nameAt);
        Indent();
        const std::string type = FindCppType(name);
        if (type.empty()) {
            m_strOut += "CValue ";
        } else {
            m_strOut += type;
            m_strOut += '\t';
        }
        m_strOut += declared;
        m_strOut += ";\n";
    } while (TestNextChar(','));
}

// label: "~" name ":"
void CModuleTranslator::TranslateLabel()
{
    m_strOut += GetLabel() + ":";
    GetChar(':');
}

bool CModuleTranslator::IsGoto()
{
    return IsKeyWord(kwGoto);
}

// goto: GOTO "~" name
void CModuleTranslator::TranslateGoto()
{
    GetKeyWord(kwGoto);
    m_strOut += "goto " + GetLabel();
}

bool CModuleTranslator::IsReturn()
{
    return IsKeyWord(kwReturn);
}

// return: RETURN [expr]; a bare RETURN gives a function its default result
// and leaves a procedure or the module body
void CModuleTranslator::TranslateReturn()
{
    GetKeyWord(kwReturn);
    if (IsChar(';') || !(IsConst() || IsOperand() || IsChar('(') || IsTernary() || IsChar('-') || IsKeyWord(kwNot))) {
        const std::string result = DefaultResult();
        m_strOut += result.empty() ? "return" : "return " + result;
        return;
    }
    m_strOut += "return ";
    TranslateExpr();
}

bool CModuleTranslator::IsContinue()
{
    return IsKeyWord(kwContinue);
}

// continue: CONTINUE
void CModuleTranslator::TranslateContinue()
{
    GetKeyWord(kwContinue);
    m_strOut += "continue";
}

bool CModuleTranslator::IsBreak()
{
    return IsKeyWord(kwBreak);
}

// break: BREAK
void CModuleTranslator::TranslateBreak()
{
    GetKeyWord(kwBreak);
    m_strOut += "break";
}

bool CModuleTranslator::IsRaise()
{
    return IsKeyWord(kwRaise);
}

// raise: RAISE, which takes no argument and raises the caught error again
void CModuleTranslator::TranslateRaise()
{
    GetKeyWord(kwRaise);
    m_strOut += "throw";
}

bool CModuleTranslator::IsHashCall()
{
    return IsChar('#');
}

// hash call: "#" name, a call without arguments
void CModuleTranslator::TranslateHashCall()
{
    GetChar('#');
    m_strOut += GetName() + "()";
}

bool CModuleTranslator::IsCppLine()
{
    return IsWord("_CPP");
}

// _CPP line: "_CPP" ":" C++ text, copied as written up to the line end
void CModuleTranslator::TranslateCppLine()
{
    GetExactWord("_CPP");
    GetChar(':');
    if (m_bMarkLines) {
        AddMark(m_nPos);
        m_cppTextPos.push_back(m_nPos);
    }
    // The closing line break ends the last line.
    const size_t nl = std::min(m_strSource.find('\n', m_nPos), m_strSource.size());
    m_strOut.append(m_strSource, m_nPos, nl - m_nPos);
    m_nPos = int(nl);
}
