// Whole modules and fragments: the module-level loop, the body OnOpen0, the
// header block, the implicit-variable line, the four entries, and what a
// program built from a module reads before it.
#include <utility>

#include "Cp1251.h"
#include "ModuleTranslator.h"
#include "Version.h"

namespace {

// Room for the output, so that the many small appends of one translation
// never move it: real modules translate to at most 1.2 times their size,
// small ones gain the header block.
size_t OutputCapacity(size_t nSourceSize)
{
    return nSourceSize + nSourceSize / 4 + 4096;
}

} // namespace

std::string CModuleTranslator::HeaderBlock()
{
    std::string header(80, '/');
    header += '\n';
    header += "//Модуль сгенерирован программой Zandor.exe ("_w;
    header += kWebAddress;
    header += ")\n//\n\n";
    return header;
}

// A listed module variable ("name" or "name[size]") as C++ declares it:
// its type, a tab, the name it is declared under.
std::string CModuleTranslator::VarDeclaration(const std::string& name)
{
    if (m_cppDefTree.Find(name)) {
        const auto& [type, declared] = m_cppDefs.at(m_cppDefTree.GetValue());
        return type + "\t" + DeclaredName(declared);
    }
    return "CValue\t" + DeclaredName(name);
}

// The module's variables and routines as members of its class, one
// declaration a line: a module translated with a class prefix is the
// class's code.
std::string CModuleTranslator::MemberDeclarations()
{
    std::string lines;
    lines.reserve(100000);
    for (const std::string& name : m_moduleVarList)
        lines += "\t" + VarDeclaration(name) + ";\n";
    for (const std::string& prototype : m_prototypes)
        lines += "\t" + prototype + ";\n";
    return lines;
}

std::string RuntimePrelude(const std::vector<std::string>& hidden)
{
    std::string text;
    for (const std::string& name : hidden)
        text += "#define " + name + " zandor_hidden_" + name + "\n";
    text += "#include \"zandor_runtime.h\"\n";
    for (const std::string& name : hidden)
        text += "#undef " + name + "\n";
    return text;
}

std::string CModuleTranslator::TranslateModule(std::string strSource, std::string strPrefix)
{
    SetSource(std::move(strSource));
    m_strClassPrefix = std::move(strPrefix);
    AssembleModule();
    CheckEnd("Ожидается конец модуля"_w);
    if (m_bMarkLines)
        BuildLineMap();
    // The text is let go, and the output handed over, not copied: a caller
    // that keeps the translator for the next module should not keep the
    // last one with it. After an error the text stays, for the error's place.
    std::string().swap(m_strSource);
    m_wordAt = {};
    return std::exchange(m_strOut, {});
}

// No Reset: the fragment entries keep the name sets the translator has.
void CModuleTranslator::LoadFragment(std::string strSource, int nIndent)
{
    m_strOut.clear();
    m_nOutStart = 0;
    m_nPos = 0;
    m_nIndent = nIndent;
    LoadSource(std::move(strSource));
}

// Keeps every name set: the form converter has put the controls' names
// there and reads the module's variables and prototypes afterwards.
std::string CModuleTranslator::TranslateClassModule(std::string strSource, std::string strPrefix)
{
    m_strClassPrefix = std::move(strPrefix);
    LoadFragment(std::move(strSource), 0);
    AssembleModule();
    CheckEnd("Ожидается конец модуля"_w);
    if (m_bMarkLines)
        BuildLineMap();
    return std::exchange(m_strOut, {});
}

std::string CModuleTranslator::TranslateStatements(std::string strFragment)
{
    LoadFragment(std::move(strFragment), 1);
    TranslateStatementList();
    CheckEnd("Ожидается конец текста"_w);
    return std::exchange(m_strOut, {});
}

std::string CModuleTranslator::TranslateExprText(std::string strFragment)
{
    LoadFragment(std::move(strFragment), 0);
    TranslateExpr();
    CheckEnd("Ожидается конец текста"_w);
    return std::exchange(m_strOut, {});
}

// In class mode the text is the module alone; a stand-alone module gets the
// header block and, when there are any, the implicit module variables. The
// block goes in first, so that the output never moves to make room for it;
// only the implicit-variable line, known at the end, is put in after it.
const std::string& CModuleTranslator::AssembleModule()
{
    ScanCppDefs();
    ScanRoutineNames();
    // The scans pass comments too, writing nothing.
    m_outMarks.clear();
    m_strOut.reserve(OutputCapacity(m_strSource.size()));
    const bool bHeader = m_strClassPrefix.empty();
    if (bHeader)
        m_strOut += HeaderBlock();
    m_nOutStart = m_strOut.size();
    TranslateWholeModuleText();
    if (bHeader && !m_moduleVarList.empty()) {
        std::string line = "CValue ";
        // Each name is marked where it was first assigned.
        std::vector<SOutMark> marks;
        for (size_t i = 0; i < m_moduleVarList.size(); ++i) {
            if (i != 0)
                line += ',';
            if (i < m_implicitVarPos.size())
                marks.push_back({uint32_t(m_nOutStart + line.size()), m_implicitVarPos[i]});
            line += DeclaredName(m_moduleVarList[i]);
        }
        line += ";\n";
        if (m_bMarkLines) {
            for (SOutMark& mark : m_outMarks)
                mark.nOut += uint32_t(line.size());
            m_outMarks.insert(m_outMarks.begin(), marks.begin(), marks.end());
        }
        // Growing in place would double the room; a full output gets the
        // exact room instead.
        if (m_strOut.size() + line.size() > m_strOut.capacity()) {
            std::string whole;
            whole.reserve(m_strOut.size() + line.size());
            whole.append(m_strOut, 0, m_nOutStart);
            whole += line;
            whole.append(m_strOut, m_nOutStart);
            m_strOut.swap(whole);
        } else {
            m_strOut.insert(m_nOutStart, line);
        }
    }
    return m_strOut;
}

// The module's text, read once more when a name became a module variable
// written with "_" after a use that lacks it: the second reading knows all
// such names from the start (m_suffixedVarTree is kept) and writes each use
// with "_". It starts from what the first one started from; the local names
// need no care, being emptied before every routine and the body.
void CModuleTranslator::TranslateWholeModuleText()
{
    const size_t nVars = m_moduleVarList.size();
    const size_t nVarPos = m_implicitVarPos.size();
    const size_t nMarks = m_outMarks.size();
    const size_t nCppTexts = m_cppTextPos.size();
    const size_t nPrototypes = m_prototypes.size();
    const size_t nExportVars = m_exportVars.size();
    const size_t nExportRoutines = m_exportRoutines.size();
    const size_t moduleVarMark = m_moduleVarTree.Mark();
    const size_t procMark = m_procTree.Mark();
    const int nIndent = m_nIndent;
    m_plainUseTree.RemoveAll();
    m_notedUses.fill({});
    m_bReadAgain = false;
    TranslateModuleText();
    if (!m_bReadAgain)
        return;
    m_strOut.resize(m_nOutStart);
    m_moduleVarList.resize(nVars);
    m_implicitVarPos.resize(nVarPos);
    m_outMarks.resize(nMarks);
    m_cppTextPos.resize(nCppTexts);
    m_prototypes.resize(nPrototypes);
    m_exportVars.resize(nExportVars);
    m_exportRoutines.resize(nExportRoutines);
    m_moduleVarTree.Rollback(moduleVarMark);
    m_procTree.Rollback(procMark);
    m_localVarTree.RemoveAll();
    m_contextUseTree.RemoveAll();
    for (auto& names : m_resolvedNames)
        names.clear();
    m_nPos = 0;
    m_nIndent = nIndent;
    m_wordAt = {};
    TranslateModuleText();
}

// module: {";" | _CPP line | VAR | FUNCTION | PROCEDURE} statements
// The statements after the last procedure become the function OnOpen0.
void CModuleTranslator::TranslateModuleText()
{
    for (;;) {
        if (IsChar(';')) {
            GetChar(';');
        } else if (IsCppLine()) {
            MarkSource(m_nPos);
            Indent();
            TranslateCppLine();
            m_strOut += '\n';
        } else if (IsVar()) {
            m_nIndent = 0;
            TranslateVar();
        } else if (IsFunction()) {
            TranslateFunction();
        } else if (IsProcedure()) {
            TranslateProcedure();
        } else {
            break;
        }
    }
    // The body is no part of the last procedure: its names are not the body's.
    m_localVarTree.RemoveAll();
    m_nIndent = 1;
    MarkSource(m_nPos);
    m_strOut += "void " + m_strClassPrefix + "OnOpen0(void)\n{\n";
    TranslateStatementList();
    MarkSource(m_nPos);
    m_strOut += "}\n";
    m_nIndent = 0;
}

// Whatever the loops stopped at must not be dropped without a word: only
// blanks and comments may remain.
void CModuleTranslator::CheckEnd(std::string_view message)
{
    SkipBlanks();
    const size_t rest = m_strSource.find_first_not_of(" \t\r\n", m_nPos);
    if (rest != std::string::npos)
        ThrowError(message, int(rest));
}
