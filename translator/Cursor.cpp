// The translator object, its source cursor and the reporting of source errors.
#include <algorithm>
#include <array>

#include "Cp1251.h"
#include "Keywords.h"
#include "ModuleTranslator.h"

namespace {

// Per thread: the command line translates several modules at once.
std::string& ErrorMessage()
{
    thread_local std::string message;
    return message;
}

int& ErrorPosition()
{
    thread_local int position = 0;
    return position;
}

// The first bytes tell most words apart without a call to compare them all.
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && (a.empty() || (a[0] == b[0] && a == b));
}

} // namespace

void CTranslateError::SetMessage(std::string strMessage)
{
    ErrorMessage() = std::move(strMessage);
}

std::string CTranslateError::GetMessage()
{
    return ErrorMessage();
}

void CTranslateError::SetPosition(int nPos)
{
    ErrorPosition() = nPos;
}

int CTranslateError::GetPosition()
{
    return ErrorPosition();
}

CModuleTranslator::CModuleTranslator()
{
    Reset();
    for (int r = 0; r < int(std::size(kBuiltinNames)); ++r)
        if (!m_builtinTree.FindOrAdd(cp1251::ToUpper(std::string(kBuiltinNames[r].russian))))
            m_builtinTree.SetValue(r);
}

CModuleTranslator::~CModuleTranslator()
{
    Reset();
}

void CModuleTranslator::Reset()
{
    m_strClassPrefix.clear();
    m_strOut.clear();
    m_nOutStart = 0;
    m_nIndent = 0;
    m_nPos = 0;
    m_nLevel = 0;
    m_moduleVarList.clear();
    m_prototypes.clear();
    m_exportVars.clear();
    m_exportRoutines.clear();
    m_translitNames.clear();
    m_cppDefs.clear();
    m_moduleVarTree.RemoveAll();
    m_localVarTree.RemoveAll();
    m_procTree.RemoveAll();
    m_translitTree.RemoveAll();
    m_recentNames.RemoveAll();
    m_cppDefTree.RemoveAll();
    m_routineTree.RemoveAll();
    m_suffixedVarTree.RemoveAll();
    m_plainUseTree.RemoveAll();
    m_notedUses.fill({});
    m_bReadAgain = false;
    m_assignedTree.RemoveAll();
    m_contextUseTree.RemoveAll();
    for (auto& names : m_resolvedNames)
        names.clear();
    m_strResultType.clear();
    m_outMarks.clear();
    m_implicitVarPos.clear();
    m_cppTextPos.clear();
    m_lineMap = {};
    SeedScope();
}

// A later name of the same spelling takes the place of an earlier one: the
// object's attributes come after the global module's exports.
void CModuleTranslator::SetScope(std::vector<CScopeName> scope, std::string strObjectClass)
{
    m_scope = std::move(scope);
    m_strObjectClass = std::move(strObjectClass);
    m_scopeTree.RemoveAll();
    for (size_t i = 0; i < m_scope.size(); ++i) {
        m_scopeTree.FindOrAdd(m_scope[i].strCppName);
        m_scopeTree.SetValue(int(i));
    }
    SeedScope();
}

void CModuleTranslator::SeedScope()
{
    for (const CScopeName& name : m_scope) {
        m_translitTree.FindOrAdd(UpperName(name.strName));
        m_translitNames.push_back(name.strCppName);
        m_translitTree.SetValue(int(m_translitNames.size()) - 1);
    }
}

void CModuleTranslator::SetSource(std::string strSource)
{
    Reset();
    LoadSource(std::move(strSource));
}

void CModuleTranslator::LoadSource(std::string strSource)
{
    m_cppLineShifts.clear();
    RewriteCppLines(strSource, m_bMarkLines ? &m_cppLineShifts : nullptr);
    m_strSource = std::move(strSource);
    m_wordAt = {};
}

void CModuleTranslator::Indent()
{
    if (m_nIndent < 0)
        m_nIndent = 0;
    m_strOut.append(m_nIndent, '\t');
}

bool CModuleTranslator::IsNameChar(unsigned char c)
{
    // Tested on upper-cased text, where 0xA8 is Ё.
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8 || (c >= '0' && c <= '9');
}

const std::array<unsigned char, 256> CModuleTranslator::kUpperNameChar = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = IsNameChar(cp1251::kUpperOf[c]) ? cp1251::kUpperOf[c] : 0;
    return table;
}();

// Passes blanks and copies each "//" comment to the output as it goes; a
// comment that ends a code line is joined to that line's output. Where only
// blanks remain, the closing line break among them, the cursor stays.
// Comments are rare among the tokens: they are passed apart, so that this
// path saves nothing it does not use.
[[gnu::noinline]] void CModuleTranslator::PassBlanks()
{
    int i = BlanksEnd(m_nPos);
    if (IsCommentAt(i))
        i = PassComments(i);
    if (i < int(m_strSource.size()))
        m_nPos = i;
    // A second call from here would find the same and write nothing.
    m_wordAt.nSettled = m_nPos;
    m_wordAt.cSettled = m_nPos < int(m_strSource.size()) ? Upper(m_nPos) : 0;
}

// Copies the comments from the one at i on; returns where the blanks after
// the last one end.
[[gnu::noinline]] int CModuleTranslator::PassComments(int i)
{
    do {
        CopyComment(i);
        i = BlanksEnd(m_nPos);
    } while (IsCommentAt(i));
    // What is written next starts a line, and comes from what follows.
    if (i < int(m_strSource.size()))
        MarkSource(i);
    return i;
}

// Copies the comment at nStart and moves the cursor to its line end, the
// closing line break at the latest. Apart, so that the many calls of
// SkipBlanks at a token stay cheap.
[[gnu::noinline]] void CModuleTranslator::CopyComment(int nStart)
{
    const int n = int(m_strSource.size());
    int j = nStart;
    while (j < n && m_strSource[j] != '\n' && m_strSource[j] != '\r')
        ++j;
    int k = nStart - 1;
    while (k >= 0 && (m_strSource[k] == ' ' || m_strSource[k] == '\t'))
        --k;
    if (k >= 0 && !IsBlank(m_strSource[k]) && m_strOut.size() > m_nOutStart && m_strOut.back() == '\n')
        m_strOut.back() = ' ';
    MarkSource(nStart);
    Indent();
    m_strOut.append(m_strSource, nStart, j - nStart);
    // A backslash at the end of a line, blanks after it included, would
    // join the next line to the comment in C++.
    const size_t last = m_strOut.find_last_not_of(" \t");
    if (m_strOut[last] == '\\')
        InsertOut(last + 1, ".");
    m_strOut += '\n';
    m_nPos = j;
}

// Copies the upper case of the name characters from start on to out, room
// of them at most; returns how many it copied. Four at a step while the room
// has them: the room is checked once a step, not once a byte.
inline size_t CModuleTranslator::CopyUpperName(const unsigned char* start, char* out, size_t room)
{
    size_t n = 0;
    for (unsigned char c; n + 4 <= room; n += 4) {
        if ((c = kUpperNameChar[start[n]]) == 0)
            return n;
        out[n] = char(c);
        if ((c = kUpperNameChar[start[n + 1]]) == 0)
            return n + 1;
        out[n + 1] = char(c);
        if ((c = kUpperNameChar[start[n + 2]]) == 0)
            return n + 2;
        out[n + 2] = char(c);
        if ((c = kUpperNameChar[start[n + 3]]) == 0)
            return n + 3;
        out[n + 3] = char(c);
    }
    for (unsigned char c; n < room && (c = kUpperNameChar[start[n]]) != 0; ++n)
        out[n] = char(c);
    return n;
}

// Scans the word at the cursor once and keeps it upper-cased for the peeks
// that follow at the same position: the text itself is never upper-cased
// whole, which would hold it twice.
void CModuleTranslator::ScanWordAtCursor()
{
    // The NUL just past the text ends a word there, as any byte that is no
    // name character does: the text's end needs no test of its own.
    const unsigned char* const start =
        reinterpret_cast<const unsigned char*>(m_strSource.c_str()) + std::min<size_t>(m_nPos, m_strSource.size());
    char* const out = m_strWordUpper.data();
    const size_t room = m_strWordUpper.size();
    size_t n = CopyUpperName(start, out, room);
    if (n == room)
        n = ScanLongWord(start, n);
    m_wordAt.nPos = m_nPos;
    m_wordAt.nEnd = m_nPos + int(n);
    m_wordAt.nKeyword = -2;
}

// The rest of a word that fills the buffer, the buffer grown to hold it;
// returns the word's length. Apart, so that the scan of the usual short
// word saves nothing it does not use. The buffer only grows: a shorter word
// uses its front.
[[gnu::noinline]] size_t CModuleTranslator::ScanLongWord(const unsigned char* start, size_t n)
{
    size_t size = n;
    while (kUpperNameChar[start[size]] != 0)
        ++size;
    m_strWordUpper.resize(std::max(size, std::max(m_strWordUpper.size(), kWordRoom)));
    for (char* const out = m_strWordUpper.data(); n < size; ++n)
        out[n] = char(kUpperNameChar[start[n]]);
    return size;
}

bool CModuleTranslator::IsWord(std::string_view word)
{
    return IsNameStart() && SameWord(WordAtCursor(), word);
}

std::string CModuleTranslator::GetWord(bool bAsWritten)
{
    return std::string(ReadWord(bAsWritten));
}

void CModuleTranslator::GetExactWord(std::string_view word)
{
    if (!IsWord(word))
        ThrowError(std::string("Ожидается слово "_w) + std::string(word), m_nPos);
    GetWord();
}

std::string CModuleTranslator::GetName(bool bRaw)
{
    return std::string(bRaw ? ReadName() : ReadCppName());
}

// name, as C++ names it; the view lasts until Reset
std::string_view CModuleTranslator::ReadCppName()
{
    std::string_view rawName;
    return ReadCppName(rawName);
}


void CModuleTranslator::ThrowCharExpected(char c)
{
    ThrowError(std::string("Ожидается символ '"_w) + c + "'", m_nPos);
}

bool CModuleTranslator::IsLabel()
{
    return IsChar('~');
}

// label: "~" name
std::string CModuleTranslator::GetLabel()
{
    GetChar('~');
    return GetName();
}

// The text from at on reads the upper-case pattern, in any letter case.
bool CModuleTranslator::ReadsAnyCase(size_t at, std::string_view upper) const
{
    return at + upper.size() <= m_strSource.size() &&
           std::equal(upper.begin(), upper.end(), m_strSource.begin() + at,
                      [](char u, char c) { return u == char(cp1251::kUpperOf[(unsigned char)c]); });
}

// Where the text first reads the upper-case pattern in any letter case, or npos.
size_t CModuleTranslator::FindAnyCase(std::string_view upper) const
{
    for (size_t at = 0; at + upper.size() <= m_strSource.size(); ++at)
        if (ReadsAnyCase(at, upper))
            return at;
    return std::string::npos;
}

void CModuleTranslator::ThrowError(std::string_view message, int nPos)
{
    std::string text;
    if (nPos != kNoPosition) {
        const std::string_view whole = m_strSource;
        const int n = int(whole.size());
        nPos = std::min(nPos, TextEnd());
        const int from = nPos < 1000 ? 0 : nPos - 1000;
        // Both excerpts may take in the closing line break.
        text = whole.substr(from, std::min(nPos, n) - from);
        if (nPos > n)
            text += '\n';
        text += "<?>";
        if (nPos <= n) {
            text += whole.substr(nPos, 100);
            if (nPos + 100 > n)
                text += '\n';
        }
        text += "...\n";
    }
    text += message;
    CTranslateError::SetMessage(std::move(text));
    CTranslateError::SetPosition(nPos);
    throw &m_error;
}

void CModuleTranslator::ThrowTooDeep()
{
    ThrowError("Слишком глубокая вложенность"_w, m_nPos);
}
