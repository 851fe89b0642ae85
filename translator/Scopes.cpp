// The scopes of a module of a configuration translated as a project, as 7.7
// resolves a name: the module's locals, parameters, variables and routines,
// its form's controls, its object's attributes, the global module's exports,
// the built-in names; whatever is none of these the platform resolves at run
// time through the module's context, which the C++ reaches by name.
#include "ModuleTranslator.h"

CModuleTranslator::EResolved CModuleTranslator::ResolveName(std::string_view rawName, std::string_view name,
                                                            bool bCall)
{
    // A call asks for a routine: the variables of its name do not count.
    if (bCall && m_routineTree.Find(name))
        return kResolvedOwn;
    if (!bCall) {
        if (m_localVarTree.Find(name))
            return kResolvedOwn;
        // A control of an attribute's name shows the attribute.
        if (m_moduleVarTree.Find(name) && m_moduleVarTree.GetValue() != kControlVar)
            return kResolvedOwn;
        if (m_moduleVarTree.Find(name))
            return IsScopeName(name, kScopeAttribute) ? kResolvedAttribute : kResolvedControl;
        if (m_assignedTree.Find(name))
            return kResolvedOwn;
        if (IsScopeName(name, kScopeAttribute))
            return kResolvedAttribute;
    }
    if (IsScopeName(name, bCall ? kScopeRoutine : kScopeVariable))
        return kResolvedGlobal;
    // A built-in is named in Russian, or in English as C++ names it.
    if (FindBuiltin(UpperName(rawName)) || (name == rawName && IsBuiltinCppName(name)))
        return kResolvedBuiltin;
    // A routine's name read as a value is the module's mistake, not the
    // context's: it stays as it is.
    if (!bCall && m_routineTree.Find(name))
        return kResolvedOwn;
    return kResolvedContext;
}

// What a resolved name needs in front of it, or, for a name of the context,
// the whole of it with a call's arguments; kind becomes a method call or an
// attribute then. Whether the name was written.
bool CModuleTranslator::TranslateProjectName(std::string_view rawName, std::string_view name, EDesignator& kind)
{
    const bool bCall = IsChar('(');
    const EResolved resolved = ResolveName(rawName, name, bCall);
    if (resolved != kResolvedOwn)
        m_resolvedNames[resolved].try_emplace(std::string(UpperName(rawName)), rawName);
    switch (resolved) {
    case kResolvedContext:
        m_contextUseTree.FindOrAdd(name);
        TranslateByName(rawName, kind);
        return true;
    case kResolvedAttribute:
        // A member function of the name hides the attribute in the class.
        if (m_strObjectClass.empty() || !m_routineTree.Find(name))
            return false;
        m_strOut += m_strObjectClass;
        m_strOut += "::";
        m_strOut += name;
        return true;
    case kResolvedGlobal:
    case kResolvedBuiltin:
        if (bCall && !name.starts_with("::") && IsHiddenByVariable(name))
            m_strOut += "::";
        return false;
    default:
        return false;
    }
}

bool CModuleTranslator::IsScopeName(std::string_view name, EScopeKind kind)
{
    return m_scopeTree.Find(name) && m_scope[size_t(m_scopeTree.GetValue())].kind == kind;
}

// Whether a variable of the C++ name hides a routine of that name: a local,
// or in a class a member (a module variable not written with "_", a
// control, an attribute).
bool CModuleTranslator::IsHiddenByVariable(std::string_view name)
{
    if (m_localVarTree.Find(name))
        return true;
    if (m_strClassPrefix.empty() || m_suffixedVarTree.Find(name))
        return false;
    return m_moduleVarTree.Find(name) || m_assignedTree.Find(name) || IsScopeName(name, kScopeAttribute);
}
