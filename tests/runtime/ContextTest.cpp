// The contexts of a configuration's modules in the reference runtime: the
// attributes a class binds are found by name in any letter case, Контекст is
// a value that reaches them, and every other name fails, naming itself.
// Value.h comes first: <cstdio> makes EOF, a built-in name, a macro.
#include "Value.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Cp1251.h"

namespace {

std::string W(const char* utf8)
{
    return FromUtf8(utf8);
}

// A document's class as a project declares it.
class CTestDocument : public CDocumentContext {
public:
    CTestDocument() : CDocumentContext(W("Документ.Накладная").c_str()) { Bind(W("Склад").c_str(), Sklad); }
    CValue Sklad;
};

// What the action gives as text, or what its run-time error says.
std::string Outcome(const std::function<CValue()>& action)
{
    try {
        return ToUtf8(rt::ToString(action()));
    } catch (CValueError*) {
        return "error: " + ToUtf8(rt::LastErrorDescription());
    }
}

TEST(Context, NamesResolveAsSevenSevenDoesWithoutADatabase)
{
    CTestDocument doc;
    doc.Sklad = _S(W("Основной").c_str());
    const struct {
        const char* what;
        std::function<CValue()> action;
        const char* expected;
    } cases[] = {
        {"a bound attribute", [&] { return doc.Attribute(W("Склад").c_str()); }, "Основной"},
        {"in another letter case", [&] { return doc.Attribute(W("СКЛАД").c_str()); }, "Основной"},
        {"through Контекст", [&] { return doc.Attribute(W("Контекст").c_str()).Attribute(W("склад").c_str()); },
         "Основной"},
        {"Context in English", [&] { return doc.Attribute("Context").Attribute(W("Склад").c_str()); }, "Основной"},
        {"Контекст as text", [&] { return doc.Attribute(W("Контекст").c_str()); }, "Контекст"},
        {"a name of the database", [&] { return doc.Attribute(W("Константа").c_str()); },
         "error: Имя контекста не реализовано в этой библиотеке: Константа"},
        {"a method of the platform",
         [&] { return doc.Method(W("ЗагрузитьВнешнююКомпоненту").c_str(), _S("1cpp.dll")); },
         "error: Метод контекста не реализован в этой библиотеке: ЗагрузитьВнешнююКомпоненту"},
        {"a method through Контекст",
         [&] { return doc.Attribute(W("Контекст").c_str()).Method(W("Закрыть").c_str()); },
         "error: Метод контекста не реализован в этой библиотеке: Закрыть"},
        {"the global module's context", [] { return zandor::Attribute(W("Метаданные").c_str()); },
         "error: Имя контекста не реализовано в этой библиотеке: Метаданные"},
        {"a method of the global module's context", [] { return zandor::Method(W("ОткрытьФорму").c_str(), 1, 2); },
         "error: Метод контекста не реализован в этой библиотеке: ОткрытьФорму"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.action), c.expected) << c.what;
}

TEST(Context, AnAttributeReadByNameIsTheMember)
{
    CTestDocument doc;
    doc.Attribute(W("склад").c_str()) = 5;
    EXPECT_EQ(ToUtf8(rt::ToString(doc.Sklad)), "5");
    doc.Attribute(W("Контекст").c_str()).Attribute(W("Склад").c_str()) = 7;
    EXPECT_EQ(ToUtf8(rt::ToString(doc.Sklad)), "7");
}

// Контекст kept in a variable after its module closed fails instead of
// reaching memory that is gone.
TEST(Context, ContextOutlivingItsModuleFails)
{
    CValue kept;
    {
        CTestDocument doc;
        kept = doc.Attribute(W("Контекст").c_str());
    }
    EXPECT_EQ(Outcome([&] { return kept.Attribute(W("Склад").c_str()); }),
              "error: Контекст модуля уже закрыт: Склад");
}

} // namespace
