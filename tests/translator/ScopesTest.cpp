// A module of a configuration translated as a project: each name means what
// 7.7 makes of it, the module's own, an attribute of its object, an export of
// the global module, a built-in, or else the context's. Exact texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp1251.h"
#include "ModuleTranslator.h"

namespace {

std::string W(std::string_view utf8)
{
    return FromUtf8(utf8);
}

// The global module's exports ГМ and глФ; the object CObj's attributes
// Статус, Цена, and Дата, a built-in's name.
void SetUpScope(CModuleTranslator& t)
{
    t.m_bProject = true;
    t.SetScope({{W("ГМ"), "GM", CModuleTranslator::kScopeVariable},
                {W("глФ"), "glF", CModuleTranslator::kScopeRoutine},
                {W("Статус"), "Status", CModuleTranslator::kScopeAttribute},
                {W("Цена"), "Cena", CModuleTranslator::kScopeAttribute},
                {W("Дата"), "Date", CModuleTranslator::kScopeAttribute}},
               "CObj");
}

struct SResult {
    std::string text;                   // UTF-8
    std::vector<std::string> variables; // the module's variables, C++ names
};

// The module in the class CM:: of a project, or the error's message.
SResult InClass(std::string_view source)
{
    CModuleTranslator t;
    SetUpScope(t);
    try {
        const std::string text = t.TranslateClassModule(W(source), "CM::");
        return {ToUtf8(text), t.m_moduleVarList};
    } catch (CTranslateError*) {
        return {"ERROR: " + ToUtf8(CTranslateError::GetMessage()), {}};
    }
}

TEST(Scopes, NamesOfAModuleOfAProject)
{
    const struct {
        const char* why;
        const char* source;
        const char* expected;
        std::vector<std::string> variables;
    } cases[] = {
        {"a name nothing declares is read and called by name through the context",
         "Процедура П() Сообщить(Контекст.Форма); ЗагрузитьВнешнююКомпоненту(\"a.dll\"); ПересчитатьВсе(); "
         "КонецПроцедуры",
         "void CM::P()\n{\n\tMessage(Attribute(\"Контекст\").Attribute(\"Форма\"));\n"
         "\tMethod(\"ЗагрузитьВнешнююКомпоненту\",_S(\"a.dll\"));\n\tMethod(\"ПересчитатьВсе\");\n}\n"
         "void CM::OnOpen0(void)\n{\n}\n",
         {}},
        {"a name read before the module assigns it is the module's variable",
         "Процедура А() Сообщить(Итог2[1]); КонецПроцедуры Процедура Б() Итог2 = 1; КонецПроцедуры",
         "void CM::A()\n{\n\tMessage(Itog2[int(1)]);\n}\nvoid CM::B()\n{\n\tItog2=1;\n}\n"
         "void CM::OnOpen0(void)\n{\n}\n",
         {"Itog2"}},
        {"an attribute and a global variable are assigned, not declared",
         "Статус = ГМ; ГМ = Статус + Цена; Для Статус = 1 По 2 Цикл КонецЦикла;",
         "void CM::OnOpen0(void)\n{\n\tStatus=GM;\n\tGM=Status+Cena;\n"
         "\tfor(Status=1;Status<=2;Status=Status+1)\n\t{\n\t};\n}\n",
         {}},
        {"a global routine, reached past a parameter of its name",
         "Процедура П(глФ) глФ(1); КонецПроцедуры Сообщить(глФ(2));",
         "void CM::P(CRefValue glF)\n{\n\t::glF(1);\n}\nvoid CM::OnOpen0(void)\n{\n\tMessage(glF(2));\n}\n", {}},
        {"a built-in reached past the attribute of its name",
         "Дата = Дата(2000, 1, 1);",
         "void CM::OnOpen0(void)\n{\n\tDate=::Date(2000,1,1);\n}\n", {}},
        {"an attribute reached past the routine of its name",
         "Функция Цена() Возврат 1; КонецФункции Сообщить(Цена + Цена());",
         "CValue CM::Cena()\n{\n\treturn 1;\n}\nvoid CM::OnOpen0(void)\n{\n\tMessage(CObj::Cena+Cena());\n}\n", {}},
        {"a built-in in English is the built-in, a name transliterated like one is not",
         "Message(Состояние); Сообщить(Статус2);",
         "void CM::OnOpen0(void)\n{\n\tMessage(Status);\n\tMessage(Attribute(\"Статус2\"));\n}\n", {}},
        {"every spelling of a scope's name is its declaration's",
         "СТАТУС = гм;",
         "void CM::OnOpen0(void)\n{\n\tStatus=GM;\n}\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const SResult result = InClass(c.source);
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(result.variables, c.variables);
    }
}

// The global module of a project: what it does not declare is its global
// context's, read by the free functions; its exports are recorded, the
// prototypes with their defaults for the header.
TEST(Scopes, TheGlobalModuleOfAProject)
{
    CModuleTranslator t;
    t.m_bProject = true;
    const std::string text = t.TranslateModule(
        W("Перем А Экспорт; Перем Б; Процедура П(В = 1) Экспорт КонецПроцедуры Процедура Р() КонецПроцедуры "
          "А = Контекст; Б = Статус;"),
        "");
    EXPECT_EQ(ToUtf8(text.substr(text.find("//\n\n") + 4)),
              "CValue A;\nCValue B;\nvoid P(CRefValue V=1)\n{\n}\nvoid R()\n{\n}\nvoid OnOpen0(void)\n{\n"
              "\tA=Attribute(\"Контекст\");\n\tB=Attribute(\"Статус\");\n}\n");
    EXPECT_EQ(t.m_exportVars, (std::vector<std::pair<std::string, std::string>>{{W("А"), "A"}}));
    EXPECT_EQ(t.m_exportRoutines, (std::vector<std::pair<std::string, int>>{{W("П"), 0}}));
    EXPECT_EQ(t.m_prototypes, (std::vector<std::string>{"void P(CRefValue V=1)", "void R()"}));
}

// Outside a project nothing of this changes: an undeclared name is written
// as its C++ name, a prototype without its default.
TEST(Scopes, OutsideAProjectNamesStayAsTheyWere)
{
    CModuleTranslator t;
    const std::string text = t.TranslateModule(W("Процедура П(В = 1) Экспорт КонецПроцедуры А = Контекст;"), "");
    EXPECT_EQ(ToUtf8(text.substr(text.find("//\n\n") + 4)),
              "CValue A;\nvoid P(CRefValue V=1)\n{\n}\nvoid OnOpen0(void)\n{\n\tA=Kontekst;\n}\n");
    EXPECT_EQ(t.m_prototypes, (std::vector<std::string>{"void P(CRefValue V)"}));
}

} // namespace
