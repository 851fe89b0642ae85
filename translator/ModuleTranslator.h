// CModuleTranslator: the cursor over 1C source text and the one-pass
// translator that appends C++ text to m_strOut as it reads.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Cp1251.h"
#include "Keywords.h"
#include "LineMap.h"
#include "NameTree.h"

// Stands for the application framework's exception base class.
class CException {
public:
    virtual ~CException() = default;
};

// Every translation error throws a pointer to the translator's m_error; the
// message is one text per thread, the one stored by the thread's latest
// error, and so is the byte position of that error in the text the translator read
// (kNoPosition for an error outside it, such as in a template).
class CTranslateError : public CException {
public:
    ~CTranslateError() override = default;
    static void SetMessage(std::string strMessage);
    static std::string GetMessage();
    static void SetPosition(int nPos);
    static int GetPosition();
};

// Drives a fresh translator through fixed cases at start-up; reports
// mismatches and errors through Notify.
void RunSelfTest();

// What a program built from a stand-alone module reads before the module
// (g++ -include): the runtime interface header, with each built-in name of
// hidden (RoutinesNamedLikeBuiltins) renamed while it is read, so that a
// call of the module's own routine of that name is no ambiguity.
std::string RuntimePrelude(const std::vector<std::string>& hidden);

class CModuleTranslator {
public:
    CModuleTranslator();
    CModuleTranslator(const CModuleTranslator&) = delete;
    CModuleTranslator& operator=(const CModuleTranslator&) = delete;
    virtual ~CModuleTranslator();

    // Lifecycle and output
    void Reset();
    void SetSource(std::string strSource);
    void Indent();

    // Cursor
    void SkipBlanks();
    bool IsNameStart();
    bool IsWord(std::string_view word);
    std::string GetWord(bool bAsWritten = false);
    std::string_view ReadWord(bool bAsWritten = false);
    void GetExactWord(std::string_view word);
    std::string GetName(bool bRaw = false);
    std::string_view ReadName();
    std::string_view ReadCppName();
    std::string_view ReadCppName(std::string_view& rawName);
    bool IsChar(char c);
    std::string GetChar(char c);
    void CopyChar(char c);
    bool IsLabel();
    std::string GetLabel();
    // The one thrower of translation errors: message after the text around
    // nPos, or alone for an error outside the source (kNoPosition).
    static constexpr int kNoPosition = -1;
    [[noreturn]] void ThrowError(std::string_view message, int nPos);

    // Keywords and built-in names
    bool IsKeyWord(EKeyword keyword);
    void GetKeyWord(EKeyword keyword);
    bool FindBuiltinName(std::string& name);

    // Names and transliteration
    std::string TranslateName(const std::string& name);
    std::string TranslateName(std::string_view name, std::string_view upper);
    bool FindTranslitName(std::string& name);
    static bool IsBuiltinCppName(std::string_view name);
    bool IsTakenName(std::string_view name);
    std::string ModuleVarName(const std::string& name);
    std::string DeclaredName(const std::string& name);
    void AddSuffixedVar(const std::string& name);
    bool IsSuffixedVar(std::string_view name);

    // Constants
    bool IsNumber();
    bool IsString();
    bool IsDate();
    bool IsConst();
    std::string GetNumber();
    std::string_view ReadNumber();
    std::string GetString(bool bAcrossLines = false);
    std::string GetDate();
    std::string GetConst();
    void TranslateConst();
    int ContinuedLine(int nPos) const;

    // Expressions
    bool TestNextChar(char c);
    bool TestNextKeyWord(EKeyword keyword);
    void TranslateExpr();
    bool TranslateRelation(bool bStart);
    void TranslateExprOperand(bool bStart);
    bool IsLogicalOperator();
    bool IsOperator();
    void TranslateOperator();
    bool IsOperand();
    // The last part of an operand: a statement that starts with a call
    // stands alone, the others are assigned to.
    enum EDesignator { kCall = 1, kMethodCall = 2, kMember = 3, kPlainName = 4 };
    EDesignator TranslateOperand();
    void NotePlainUse(std::string_view name, std::string_view rawName);
    void TranslateArgs();
    void TranslateMember(EDesignator& kind);
    void TranslateByName(std::string_view name, EDesignator& kind);
    bool IsTernary();
    void TranslateTernary();

    // Statements and control statements
    void TranslateStatementList();
    bool IsVar();
    void TranslateVar();
    bool IsGoto();
    void TranslateGoto();
    void TranslateLabel();
    bool IsReturn();
    void TranslateReturn();
    bool IsContinue();
    void TranslateContinue();
    bool IsBreak();
    void TranslateBreak();
    bool IsRaise();
    void TranslateRaise();
    bool IsHashCall();
    void TranslateHashCall();
    bool IsCppLine();
    void TranslateCppLine();
    bool IsIf();
    void TranslateIf();
    bool IsWhile();
    void TranslateWhile();
    bool IsFor();
    void TranslateFor();
    bool IsTry();
    void TranslateTry();
    void TranslateBlock();
    void TranslateLoopBody();
    void TranslateAssignment();
    bool DeclareImplicitVar(std::string_view rawName, std::string_view name);

    // Procedures and functions
    bool IsProcedure();
    bool IsFunction();
    void TranslateProcedure();
    void TranslateFunction();
    void TranslateRoutine(bool bFunction);
    void TranslateParameterList(const std::string& strHeader);
    void ExportRoutine(std::string_view rawName, const std::string& strHeader);
    std::string GetDefaultValue();
    std::string DefaultResult() const;
    void CommentOut(size_t at);
    void ScanRoutineNames();
    bool IsCodeAt(int nPos) const;
    std::vector<std::string> RoutinesNamedLikeBuiltins() const;
    std::vector<int> WholeWordEnds(std::string_view word) const;
    bool ReadsAnyCase(size_t at, std::string_view upper) const;
    size_t FindAnyCase(std::string_view upper) const;

    // Inline C++
    static std::string PreprocessCppLines(std::string strText);
    // With shifts, records for each rewritten line where it starts and the
    // column its marker had (from 1).
    static void RewriteCppLines(std::string& strText, std::vector<std::pair<int, int>>* shifts = nullptr);
    static constexpr std::string_view kCppLinePrefix = "_cpp:"; // what the marker of a "//cpp:" line becomes
    void ScanCppDefs();
    void GetCppDef();
    std::string FindCppType(std::string_view name);

    // Entries: whole modules and fragments
    std::string TranslateModule(std::string strSource, std::string strPrefix);
    std::string TranslateClassModule(std::string strSource, std::string strPrefix);
    std::string TranslateStatements(std::string strFragment);
    std::string TranslateExprText(std::string strFragment);
    const std::string& AssembleModule();
    void TranslateWholeModuleText();
    static std::string HeaderBlock();
    std::string VarDeclaration(const std::string& name);
    std::string MemberDeclarations();
    void TranslateModuleText();
    void CheckEnd(std::string_view message);

    // The way back to the 1C text: with m_bMarkLines set before a module
    // entry, the entry leaves in m_lineMap where each C++ line came from.
    // Marks are taken where a construct starts writing, at the source
    // position it was read from; texts put in after are put in by InsertOut.
    // Most translations take none: the tests stay out of the way.
    void MarkSource(int nPos)
    {
        if (m_bMarkLines) [[unlikely]]
            AddMark(nPos);
    }
    // A mark where the blanks at the cursor end.
    void MarkCursor()
    {
        if (m_bMarkLines) [[unlikely]]
            AddCursorMark();
    }
    void AddMark(int nPos);
    void AddCursorMark();
    void InsertOut(size_t at, std::string_view text)
    {
        m_strOut.insert(at, text);
        if (m_bMarkLines) [[unlikely]]
            ShiftMarks(at, text.size());
    }
    void ShiftMarks(size_t at, size_t nBy);
    void BuildLineMap();

    int m_nIndent = 0;
    std::string m_strClassPrefix;
    // The text after the "//cpp:" pass, without the line break that closes
    // it: the readers take the position just past m_strSource for that
    // break, so the text is held once. SourceText() is the whole of it, as
    // error positions count.
    std::string m_strSource;
    std::string SourceText() const { return m_strSource + '\n'; }
    int m_nPos = 0;
    std::string m_strOut;
    size_t m_nOutStart = 0; // where the translation's own output starts, after the header block
    std::vector<std::string> m_moduleVarList;
    std::vector<std::pair<std::string, std::string>> m_cppDefs;
    CNameTree m_moduleVarTree;
    CNameTree m_localVarTree;
    CNameTree m_cppDefTree;
    CNameTree m_procTree;
    CNameTree m_routineTree;     // C++ names of the module's routines, from a pre-scan
    CNameTree m_suffixedVarTree; // module variables written with "_"
    // Names used as values without "_", each with the source place of its
    // first such use: a name that becomes a module variable written with "_"
    // after such a use has the module read again.
    CNameTree m_plainUseTree;
    bool m_bReadAgain = false;
    // The names noted lately, by the address of their C++ text, which is
    // stored once: most uses are of the few names met last, and need no
    // look-up in m_plainUseTree.
    std::array<std::string_view, 256> m_notedUses{};
    std::string m_strResultType; // result type of the function being read; "" elsewhere
    bool m_bEndsInReturn = false; // the statement list just read ended with RETURN
    // A module of a configuration translated into a project: a stand-alone
    // module's prototypes keep their defaults too, for the header that
    // declares its exports to the other modules. Kept by Reset.
    bool m_bProject = false;
    std::vector<std::string> m_prototypes;
    CNameTree m_builtinTree;
    CNameTree m_translitTree; // names met: row of m_translitNames, or -1 - built-in row
    std::deque<std::string> m_translitNames; // a deque: views of its names stay valid as it grows
    CRecentKeys m_recentNames; // in front of m_translitTree, emptied with it
    std::string m_strNameUpper; // the upper-case name being looked up
    std::string m_strLatin;     // a new transliteration being written
    std::string m_strWordUpper; // the word at m_wordAt.nPos, upper-cased, at its front
    // What the peeks found at the cursor, so that the rules tried at one
    // position skip the blanks and scan the word there once. It belongs to
    // the text it was found in: LoadSource, the one place that changes the
    // text, forgets it, and so does TranslateModule when it lets the text
    // go; whoever sets m_strSource otherwise must forget it too.
    struct CWordAt {
        int nSettled = -1;          // SkipBlanks has nothing to skip from here
        unsigned char cSettled = 0; // the byte there upper-cased; 0 at the text's end
        int nPos = -1;     // where the word below starts
        int nEnd = 0;
        int nKeyword = -2; // row in kKeywords, -1 for none, -2 not looked up yet
    };
    CWordAt m_wordAt;
    CTranslateError m_error;
    int m_nLevel = 0; // nesting depth of the construct being read
    bool m_bMarkLines = false;
    CLineMap m_lineMap;
    using SOutMark = CLineMap::SMark;
    std::vector<SOutMark> m_outMarks;
    std::vector<int> m_implicitVarPos; // with marks, where each implicit module variable is first assigned
    std::vector<int> m_cppTextPos;     // with marks, where each "_CPP" line's text starts
    std::vector<std::pair<int, int>> m_cppLineShifts; // with marks, of the "//cpp:" pass

    // One guard for every recursive construct: entering one level deeper
    // than kMaxLevel is a source error, not a stack overflow.
    class CLevel {
    public:
        explicit CLevel(CModuleTranslator& translator)
            : m_translator(translator)
        {
            if (m_translator.m_nLevel >= kMaxLevel)
                m_translator.ThrowTooDeep();
            ++m_translator.m_nLevel;
        }
        ~CLevel() { --m_translator.m_nLevel; }
        CLevel(const CLevel&) = delete;
        CLevel& operator=(const CLevel&) = delete;

    private:
        CModuleTranslator& m_translator;
    };
    static constexpr int kMaxLevel = 400;

    // What the module exports (EXPORT): its module variables, each as
    // written and as m_moduleVarList names it, and its routines, each as
    // written and by its row of m_prototypes.
    std::vector<std::pair<std::string, std::string>> m_exportVars;
    std::vector<std::pair<std::string, int>> m_exportRoutines;
    // The names a project's scopes give the module beyond its own, each
    // with its C++ name: the global module's exports, the attributes of the
    // module's object. Kept by Reset, which seeds the names met with them,
    // so that every spelling of such a name reads as its declaration.
    enum EScopeKind { kScopeVariable, kScopeRoutine, kScopeAttribute };
    struct CScopeName {
        std::string strName;    // as its declaration writes it (Windows-1251)
        std::string strCppName; // as C++ declares it
        EScopeKind kind;
    };
    void SetScope(std::vector<CScopeName> scope, std::string strObjectClass = "");
    void SeedScope();
    std::vector<CScopeName> m_scope;
    CNameTree m_scopeTree; // C++ name -> row of m_scope
    std::string m_strObjectClass; // the class that declares the attributes
    // What a name that starts an operand of a project's module is: the
    // module's own (a local, a parameter, a variable, a routine), a control
    // of its form, an attribute of its object, an export of the global
    // module, a built-in, or, when none of these, the context's.
    enum EResolved {
        kResolvedOwn,
        kResolvedControl,
        kResolvedAttribute,
        kResolvedGlobal,
        kResolvedBuiltin,
        kResolvedContext,
        kResolvedKinds
    };
    EResolved ResolveName(std::string_view rawName, std::string_view name, bool bCall);
    bool TranslateProjectName(std::string_view rawName, std::string_view name, EDesignator& kind);
    bool IsScopeName(std::string_view name, EScopeKind kind);
    bool IsHiddenByVariable(std::string_view name);
    // The names of each kind but the module's own, by their upper case, each
    // with the spelling first met: what the run's report counts.
    std::array<std::map<std::string, std::string>, kResolvedKinds> m_resolvedNames;
    // Names the module assigns as its variables, kept for a second reading,
    // which knows them from the start; and the names the reading left to the
    // context: one of them assigned later has the module read again.
    CNameTree m_assignedTree;
    CNameTree m_contextUseTree;
    // The value of a control's name in m_moduleVarTree, which the form
    // converter puts there.
    static constexpr int kControlVar = 1;

protected:
    // Loads a text as the source without Reset (fragment entries).
    void LoadSource(std::string strSource);
    // Empties the output and starts the cursor over a fragment at nIndent.
    void LoadFragment(std::string strSource, int nIndent);
    // Where the text ends: just past the closing line break, which is not
    // stored but read at int(m_strSource.size()).
    int TextEnd() const { return int(m_strSource.size()) + 1; }
    bool AtEnd() const { return m_nPos >= TextEnd(); }
    void PassBlanks();
    int PassComments(int nStart);
    void CopyComment(int nStart);
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Where the blanks from nPos on end, the text's end at the latest: the
    // NUL just past the text is no blank.
    int BlanksEnd(int nPos) const
    {
        if (nPos >= int(m_strSource.size()))
            return nPos;
        const char* const text = m_strSource.c_str();
        while (IsBlank(text[nPos]))
            ++nPos;
        return nPos;
    }
    bool IsCommentAt(int nPos) const
    {
        return nPos + 1 < int(m_strSource.size()) && m_strSource[nPos] == '/' && m_strSource[nPos + 1] == '/';
    }
    void ScanWordAtCursor();
    size_t ScanLongWord(const unsigned char* start, size_t n);
    static size_t CopyUpperName(const unsigned char* start, char* out, size_t room);
    static constexpr size_t kWordRoom = 64; // first size of the word buffer
    // The upper-case name characters from the cursor on, blanks not skipped.
    std::string_view WordAtCursor()
    {
        if (m_wordAt.nPos != m_nPos)
            ScanWordAtCursor();
        return UpperWord();
    }
    // The word last scanned, upper-cased.
    std::string_view UpperWord() const { return {m_strWordUpper.data(), size_t(m_wordAt.nEnd - m_wordAt.nPos)}; }
    // The keyword row of the word at the cursor, or -1; looked up once a word.
    int KeywordAtCursor()
    {
        WordAtCursor();
        if (m_wordAt.nKeyword == -2)
            m_wordAt.nKeyword = FindKeyword(UpperWord());
        return m_wordAt.nKeyword;
    }
    [[noreturn]] void ThrowCharExpected(char c); // GetChar's error, out of line
    [[noreturn]] void ThrowTooDeep(); // CLevel's error, out of line
    static bool IsOperatorChar(unsigned char c)
    {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '>' || c == '<' || c == '=';
    }
    std::string_view UpperName(std::string_view name);
    // A name met lately is settled by m_recentNames alone.
    std::string_view TranslatedName(std::string_view name, std::string_view upper)
    {
        if (const std::string_view* recent = m_recentNames.Find(upper))
            return *recent;
        return LookUpName(name, upper);
    }
    std::string_view LookUpName(std::string_view name, std::string_view upper);
    const std::string_view* FindBuiltin(std::string_view upper);
    const std::string* FindTranslit(std::string_view upper);
    unsigned char Upper(int nPos) const { return cp1251::kUpperOf[(unsigned char)m_strSource[nPos]]; }
    static bool IsNameChar(unsigned char c);
    // The upper case of each byte as written that IsNameChar takes, else 0:
    // the scans of the text ask it most.
    static const std::array<unsigned char, 256> kUpperNameChar;
    static bool IsWrittenNameChar(char c) { return kUpperNameChar[(unsigned char)c] != 0; }
};

// The peeks that every rule makes at nearly every token, inline.

// Nothing to do where the blanks were passed already: every rule tried at
// a token skips them first.
inline void CModuleTranslator::SkipBlanks()
{
    if (m_nPos != m_wordAt.nSettled)
        PassBlanks();
}

// The byte where the blanks end is kept upper-cased: the peeks at one
// position test it alone.
inline bool CModuleTranslator::IsNameStart()
{
    SkipBlanks();
    const unsigned char c = m_wordAt.cSettled;
    return IsWrittenNameChar(char(c)) && !(c >= '0' && c <= '9');
}

inline bool CModuleTranslator::IsChar(char c)
{
    SkipBlanks();
    return m_wordAt.cSettled == (unsigned char)c;
}

// Reads c when it comes next.
inline bool CModuleTranslator::TestNextChar(char c)
{
    if (!IsChar(c))
        return false;
    ++m_nPos;
    return true;
}

inline std::string CModuleTranslator::GetChar(char c)
{
    if (!TestNextChar(c))
        ThrowCharExpected(c);
    return std::string(1, c);
}

// Reads c and writes it, with no string between.
inline void CModuleTranslator::CopyChar(char c)
{
    if (!TestNextChar(c))
        ThrowCharExpected(c);
    m_strOut += c;
}

// The word at the cursor is the keyword in either language.
inline bool CModuleTranslator::IsKeyWord(EKeyword keyword)
{
    return IsNameStart() && KeywordAtCursor() == keyword;
}

// Reads the keyword when it comes next.
inline bool CModuleTranslator::TestNextKeyWord(EKeyword keyword)
{
    if (!IsKeyWord(keyword))
        return false;
    m_nPos = m_wordAt.nEnd;
    return true;
}

// An operand is a name that is no keyword (AND and OR, the names in
// operator place, among them); the cursor stays put.
inline bool CModuleTranslator::IsOperand()
{
    return IsNameStart() && KeywordAtCursor() < 0;
}

// + - * / % > < = at the cursor, or a name: AND and OR are the only names
// in operator place.
inline bool CModuleTranslator::IsOperator()
{
    if (IsNameStart())
        return IsKeyWord(kwAnd) || IsKeyWord(kwOr);
    return IsOperatorChar(m_wordAt.cSettled);
}

inline bool CModuleTranslator::IsNumber()
{
    SkipBlanks();
    return m_wordAt.cSettled >= '0' && m_wordAt.cSettled <= '9';
}

inline bool CModuleTranslator::IsString()
{
    return IsChar('"');
}

inline bool CModuleTranslator::IsDate()
{
    return IsChar('\'');
}

inline bool CModuleTranslator::IsConst()
{
    return IsNumber() || IsString() || IsDate();
}

// word: name characters, possibly starting with a digit; the view as written
// lasts while the source does, the upper-case one until the next word is
// scanned
inline std::string_view CModuleTranslator::ReadWord(bool bAsWritten)
{
    SkipBlanks();
    if (AtEnd())
        ThrowError("Ожидается слово."_w, m_nPos);
    const int start = m_nPos;
    m_nPos += int(WordAtCursor().size());
    if (m_nPos == start)
        ThrowError("Ожидается слово"_w, start);
    return bAsWritten ? std::string_view(m_strSource).substr(start, m_nPos - start) : UpperWord();
}

// name: a word that does not start with a digit; the view as written
// lasts while the source does
inline std::string_view CModuleTranslator::ReadName()
{
    const int start = m_nPos;
    const std::string_view word = ReadWord(true);
    if (word[0] >= '0' && word[0] <= '9')
        ThrowError("Ожидается наименование"_w, start);
    return word;
}

// name, as C++ names it, and as written in rawName, which lasts while the
// source does
inline std::string_view CModuleTranslator::ReadCppName(std::string_view& rawName)
{
    rawName = ReadName();
    // Reading the word left it upper-cased.
    return TranslatedName(rawName, UpperWord());
}
