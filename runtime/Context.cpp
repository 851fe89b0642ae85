// The contexts of a configuration's modules: the attributes their classes
// bind by name, the value Контекст, and the global module's context. Every
// other name of a context needs the platform (its database, its windows),
// which a console program has not: reading or calling it fails, naming it.
#include "Value.h"

#include "Cp1251.h"

#include <cstdio>
#include <unordered_map>

namespace {

[[noreturn]] void FailMethod(const std::string& name)
{
    rt::Fail("Метод контекста не реализован в этой библиотеке: "_w.data() + name);
}

// Контекст as a value: reaches the context while it lives, and fails after.
class CContextValue : public rt::CObject {
public:
    explicit CContextValue(CContext* pContext) : m_pContext(pContext) {}
    std::string TypeName() const override { return std::string("Контекст"_w); }
    // A context of this library has no methods of its own.
    CValue Call(const std::string&, const std::string& name, rt::Args) override
    {
        Context(name);
        FailMethod(name);
    }
    CValue& Attribute(const std::string& name) override { return Context(name).Attribute(name.c_str()); }

    CContext* m_pContext;

private:
    CContext& Context(const std::string& name)
    {
        if (!m_pContext)
            rt::Fail("Контекст модуля уже закрыт: "_w.data() + name);
        return *m_pContext;
    }
};

} // namespace

class CContextData {
public:
    std::string m_strName;
    // Upper-cased name -> the member bound to it.
    std::unordered_map<std::string, CValue*> m_attributes;
    CValue m_self; // Контекст, made at its first use
    std::shared_ptr<CContextValue> m_pSelf;
};

CContext::CContext(const char* szName) : m_pData(new CContextData)
{
    m_pData->m_strName = szName;
}

CContext::~CContext()
{
    if (m_pData->m_pSelf)
        m_pData->m_pSelf->m_pContext = nullptr;
    delete m_pData;
}

void CContext::Bind(const char* szName, CValue& value)
{
    m_pData->m_attributes[cp1251::ToUpper(szName)] = &value;
}

CValue& CContext::Attribute(const char* szName)
{
    const std::string upper = cp1251::ToUpper(szName);
    if (const auto it = m_pData->m_attributes.find(upper); it != m_pData->m_attributes.end())
        return *it->second;
    if (upper == "КОНТЕКСТ"_w || upper == "CONTEXT") {
        if (!m_pData->m_pSelf) {
            m_pData->m_pSelf = std::make_shared<CContextValue>(this);
            m_pData->m_self = rt::MakeObject(m_pData->m_pSelf);
        }
        return m_pData->m_self;
    }
    rt::Fail("Имя контекста не реализовано в этой библиотеке: "_w.data() + std::string(szName));
}

CValue CContext::CallMethod(const char* szName, std::initializer_list<const CValue*>)
{
    FailMethod(szName);
}

void CContext::OnOpen0(void) {}

CContext& zandor::GlobalContext()
{
    static CContext context("ГлобальныйМодуль");
    return context;
}
