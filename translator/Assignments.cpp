// Assignment and call statements, and the implicit module variables that
// assignments to undeclared names create.
#include "ModuleTranslator.h"

// assignment or call: designator ["=" expr]; a plain name, an attribute or
// an element is assigned, a call stands alone
void CModuleTranslator::TranslateAssignment()
{
    const int start = m_nPos;
    std::string_view rawName;
    const std::string_view name = ReadCppName(rawName);
    // In a project a name that nothing declares is read through the context,
    // unless the module assigns it: it is declared before it is written.
    if (m_bProject && IsChar('='))
        DeclareImplicitVar(rawName, name);
    m_nPos = start;
    const size_t at = m_strOut.size();
    const EDesignator kind = TranslateOperand();
    if (kind == kCall || kind == kMethodCall)
        return;
    if (kind == kPlainName && DeclareImplicitVar(rawName, name))
        InsertOut(at + name.size(), "_");
    CopyChar('=');
    TranslateExpr();
}

// A name assigned without a declaration becomes a module variable, listed
// once, unless it is a built-in name, which the runtime already holds (and
// the module does not take for a routine of its own), or in a project an
// attribute or a global variable. Returns whether the name has just become
// a module variable written with "_", which this use, written already,
// lacks. name is the C++ name of rawName, a view of the source, which the
// caller has at hand.
bool CModuleTranslator::DeclareImplicitVar(std::string_view rawName, std::string_view name)
{
    // Most assignments are to locals: the other look-ups, and the upper
    // case they need, only after that one.
    if (m_localVarTree.Find(name) || (FindBuiltin(UpperName(rawName)) && !m_routineTree.Find(name)) ||
        (m_bProject && (IsScopeName(name, kScopeAttribute) || IsScopeName(name, kScopeVariable))) ||
        m_moduleVarTree.FindOrAdd(name))
        return false;
    const std::string& listed = m_moduleVarList.emplace_back(name);
    if (m_bMarkLines)
        m_implicitVarPos.push_back(int(rawName.data() - m_strSource.data()));
    // In a project the uses before this one were left to the context.
    if (m_bProject && !m_assignedTree.FindOrAdd(name) && m_contextUseTree.Find(name))
        m_bReadAgain = true;
    // On the second reading the name is known from the start, and every use
    // has its "_" already.
    if (!IsTakenName(listed) || m_suffixedVarTree.FindOrAdd(listed))
        return false;
    // A use before this one was written without "_".
    if (m_plainUseTree.Find(name) && m_plainUseTree.GetValue() < int(rawName.data() - m_strSource.data()))
        m_bReadAgain = true;
    return true;
}
