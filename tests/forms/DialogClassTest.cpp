// The pieces of the dialog class filled into the class header and
// implementation templates.
#include <gtest/gtest.h>

#include "CompileCheck.h"

namespace {

// The header template has 3 "%s" slots and the source template has 7. The bracketed markers show
// which piece lands where, and the trailing "100%%" checks that "%%" comes out as a single '%'.
const std::string kHeaderTemplate = "[1]\n%s[2]\n%s[3]\n%s[end]\n";
const std::string kSourceTemplate = "[1]%s[2]\n%s[3]\n%s[4]\n%s[5]\n%s[6]\n%s[7]\n%s[end] 100%%\n";

// One control of every kind, an other kind and an unnamed static text;
// a hint with a line break and a backslash.
std::string AllKindsDescription()
{
    // The hint on the edit control holds a CRLF and a backslash, and the last STATIC has no name
    // field, so it gets a generated identifier.
    return Description(
        Frame({{1, "-11"}, {14, "MS Sans Serif"}, {15, "200"}, {16, "100"}, {17, "Все виды"}}),
        {
            Control({{1, "ОК"}, {2, "BUTTON"}, {3, "4096"}, {12, "Сообщить(\"x\");"}, {13, "Кнопка"},
                     {22, "не эта"}, {23, "Нажми \"ОК\""}}),
            Control({{1, "Рамка"}, {2, "1CGROUPBOX"}, {13, "Рамка"}}),
            Control({{2, "STATIC"}, {3, "1"}, {12, "\"Итого: \"+Сумма"}, {13, "Итог"}, {25, "-11"}, {29, "700"},
                     {38, "Arial"}, {39, "-1"}}),
            Control({{2, "TABLE"}, {13, "Таблица"}}),
            Control({{1, "Флаг"}, {2, "CHECKBOX"}, {12, "Сумма=0;"}, {13, "Флаг"}}),
            Control({{1, "Один"}, {2, "RADIO"}, {3, "131072"}, {13, "Выбор"}}),
            Control({{2, "1CEDIT"}, {13, "Текст"}, {15, "U"}, {22, "Путь C:\\temp\r\nи \"так\""}}),
            Control({{2, "BMASKED"}, {13, "Маска"}}),
            Control({{2, "1CEDIT"}, {13, "Число"}, {15, "N"}}),
            Control({{2, "BMASKED"}, {13, "Дата"}, {15, "D"}}),
            Control({{2, "LISTBOX"}, {13, "Список"}}),
            Control({{2, "COMBOBOX"}, {13, "Поле"}}),
            Control({{2, "PICTURE"}, {13, "Картинка"}}),
            Control({{2, "SysTreeView32"}, {12, "Пересчет();"}, {13, "Дерево"}}),
            Control({{2, "GRID"}, {13, "Сетка"}, {12, "Сумма=1;"}, {22, "подсказка"}}),
            Control({{2, "STATIC"}}),
        });
}

const std::string kModule = "//cppdef: int Счет\n"
                            "Перем Сумма;\n"
                            "Перем Счет;\n"
                            "Процедура Пересчет()\n"
                            "\tСумма = Сумма + 1;\n"
                            "КонецПроцедуры\n"
                            "Сумма = 0;\n";

// The filled pieces are compared byte for byte with fixture files in UTF-8.
TEST(DialogClass, PiecesOfAFormWithEveryKind)
{
    CFormConverter converter;
    converter.ConvertProject(AllKindsDescription(), W(kModule));
    EXPECT_EQ(ToUtf8(converter.FillDialogHeader(kHeaderTemplate)), ReadFile(FixturePath("all_kinds.DialogDlg.h.txt")));
    EXPECT_EQ(ToUtf8(converter.FillDialogSource(kSourceTemplate)),
              ReadFile(FixturePath("all_kinds.DialogDlg.cpp.txt")));
}

// This goes beyond textual output: the filled project must pass g++ syntax checking against the
// dialog stub.
TEST(DialogClass, FormWithEveryKindCompiles)
{
    CFormConverter converter;
    converter.ConvertProject(AllKindsDescription(), W(kModule));
    EXPECT_EQ(CompileErrors(converter, "all_kinds"), "");
}

// With no controls, header slots 1 and 3 stay empty and slot 2 declares the transliterated module
// variables and the procedure. In the source, only slot 7 holds text: the procedure body and an
// empty OnOpen0.
TEST(DialogClass, FormWithoutControlsStillDeclaresItsModule)
{
    CFormConverter converter;
    converter.ConvertProject(Description(Frame({}), {}),
                             W("Перем А; Перем Б; Процедура П() КонецПроцедуры"));
    EXPECT_EQ(converter.FillDialogHeader(kHeaderTemplate),
              "[1]\n[2]\n\tCValue\tA;\n\tCValue\tB;\n\tvoid P();\n[3]\n[end]\n");
    EXPECT_EQ(converter.FillDialogSource(kSourceTemplate),
              "[1][2]\n[3]\n[4]\n[5]\n[6]\n[7]\nvoid CDialogDlg::P()\n{\n}\nvoid CDialogDlg::OnOpen0(void)\n{\n}\n"
              "[end] 100%\n");
}

// The order matters. A module error is raised first so that a position is left behind, and the
// template error that follows must reset it to kNoPosition. The messages give the expected and
// found counts, 3 against 2 and 7 against 8, and they reject any insertion other than "%s" and
// "%%".
TEST(DialogClass, TemplatesWithAnotherNumberOfPlaceholdersAreRejected)
{
    CFormConverter converter;
    converter.ConvertProject(Description(Frame({}), {Control({{2, "BUTTON"}})}), "");
    // A source error before leaves its position; the template error has none.
    EXPECT_NE(ErrorOf([&] { CModuleTranslator().TranslateModule(std::string("А = (1;"_w), ""); }), "");
    // The source error left its position set.
    EXPECT_NE(CTranslateError::GetPosition(), CModuleTranslator::kNoPosition);
    EXPECT_NE(ErrorOf([&] { converter.FillDialogHeader("%s"); }), "");
    EXPECT_EQ(CTranslateError::GetPosition(), CModuleTranslator::kNoPosition);
    EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillDialogHeader("%s%s"); })),
              "Шаблон заголовка класса диалога: ожидается вставок \"%s\": 3, найдено: 2");
    EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillDialogSource("%s%s%s%s%s%s%s%s"); })),
              "Шаблон реализации класса диалога: ожидается вставок \"%s\": 7, найдено: 8");
    EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillDialogSource("%s%s%s%s%s%s%s %x"); })),
              "Шаблон реализации класса диалога: недопустимая вставка \"%x\" в строке 1 (допустимы только \"%s\" и "
              "\"%%\")");
}

// The button formula is an incomplete condition, so filling the source stops with the translator's
// message. The stored message shows the formula with "<?>" where reading stopped.
TEST(DialogClass, FormulaThatDoesNotTranslateStopsTheFill)
{
    CFormConverter converter;
    converter.ConvertProject(Description(Frame({}), {Control({{2, "BUTTON"}, {12, "Если А Тогда"}})}), "");
    EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillDialogSource(kSourceTemplate); })), "Ожидается слово");
    EXPECT_EQ(ToUtf8(CTranslateError::GetMessage()), "Если А Тогда<?>\n...\nОжидается слово");
}

} // namespace

namespace {

// A control named like a procedure of the module, a formula that calls a
// procedure and one that calls a function, a forward declaration with a
// default value.
std::string RoutineNamesDescription()
{
    // The first control shares its name with the module's procedure. The second control's formula
    // calls a function, and the first control's formula calls the procedure.
    return Description(Frame({{14, "MS Sans Serif"}}),
                       {
                           Control({{2, "STATIC"}, {12, "Пересчет()"}, {13, "Пересчет"}}),
                           Control({{2, "STATIC"}, {12, "Итого()"}, {13, "Поле"}}),
                       });
}

// The first line is a forward declaration ("Далее") with a default value, and the procedure body
// assigns to a name that is also a control.
const std::string kRoutinesModule = "Процедура Пересчет(А = 1) Далее\n"
                                    "Функция Итого() Возврат 1; КонецФункции\n"
                                    "Процедура Пересчет(А = 1) Пересчет = А; КонецПроцедуры\n";

} // namespace

// The control named like the procedure gets a trailing underscore (m_Pereschet_, Pereschet_), so
// the procedure keeps its own name. A formula that calls a procedure becomes a bare statement,
// while one that calls a function assigns the result to the control's value. The forward
// declaration is emitted commented out and without its default.
TEST(DialogClass, ClassMembersNeverClashWithTheModulesRoutines)
{
    CFormConverter converter;
    converter.ConvertProject(RoutineNamesDescription(), W(kRoutinesModule));
    EXPECT_EQ(converter.FillDialogHeader(kHeaderTemplate),
              "[1]\n\tCOXStaticText\t\tm_Pereschet_;\n\tCOXStaticText\t\tm_Pole;\n"
              "[2]\n\tCValueControl\tPereschet_;\n\tCValueControl\tPole;\n"
              "\tvoid Pereschet(CRefValue A=1);\n\tCValue Itogo();\n[3]\n[end]\n");
    const std::string source = converter.FillDialogSource(kSourceTemplate);
    EXPECT_NE(source.find("[6]\n\tPereschet();\n\tPole=Itogo();\n[7]\n"), std::string::npos) << source;
    EXPECT_NE(source.find("//void CDialogDlg::Pereschet(CRefValue A);\n"
                          "CValue CDialogDlg::Itogo()\n{\n\treturn 1;\n}\n"
                          "void CDialogDlg::Pereschet(CRefValue A)\n{\n\tPereschet_=A;\n}\n"),
              std::string::npos)
        << source;
    EXPECT_EQ(CompileErrors(converter, "routine_names"), "");
}
