// The message boxes both desktop programs lay out from a told text.
#include <gtest/gtest.h>

#include "Cp1251.h"
#include "MessageText.h"
#include "ModuleTranslator.h"
#include "support/Text.h"

TEST(MessageText, ToldTextsBecomeBoxes)
{
    const SCompileContext compile{"/data/Отчет.ert", "/data/OUT"};
    const struct {
        const char* what;
        std::string told;
        SCompileContext compile;
        SMessageBox::EIcon icon;
        std::string text, details, source;
        bool bOpenable;
    } cases[] = {
        {"a failure", S("Файл не найден: Template/Dialog.rc"_w), {}, SMessageBox::kError,
         "Файл не найден: Template/Dialog.rc", "", "", false},
        {"a source error", S("a.ert:2:3: Ожидается слово\n\n1 | x\n2 | A <\n  |   ^\n"_w), compile, SMessageBox::kError,
         "a.ert:2:3: Ожидается слово", "", "1 | x\n2 | A <\n  |   ^\n", false},
        {"success", S("Компиляция выполнена успешно!"_w), compile, SMessageBox::kInformation,
         "Компиляция выполнена успешно!", "Проект записан в каталог /data/OUT", "", true},
        // Outside a compile there is no directory to name.
        {"success told elsewhere", S("Компиляция выполнена успешно!"_w), {}, SMessageBox::kError,
         "Компиляция выполнена успешно!", "", "", false},
    };
    for (const auto& c : cases) {
        const SMessageBox box = MessageOf(c.told, c.compile);
        EXPECT_EQ(box.icon, c.icon) << c.what;
        EXPECT_EQ(box.strText, c.text) << c.what;
        EXPECT_EQ(box.strDetails, c.details) << c.what;
        EXPECT_EQ(box.strSource, c.source) << c.what;
        EXPECT_EQ(!box.openable.empty(), c.bOpenable) << c.what;
    }
}

// The message and the file on top, the last two lines before the error
// with a caret under it below.
TEST(MessageText, TranslateErrorTextPutsTheMessageOnTop)
{
    const std::string error = S("Перем Б;\r\nПерем А;\r\n\tА = (2<?>;\r\nБ = 1;...\nОжидается символ ')'"_w);
    const SMessageBox box = TranslateErrorMessage(error, "/data/Отчет.ert");
    EXPECT_EQ(box.strText, "/data/Отчет.ert: Ожидается символ ')'");
    EXPECT_EQ(box.strSource, "Перем Б;\nПерем А;\n\tА = (2;\n\t      ^");
    EXPECT_EQ(TranslateErrorMessage(S("без места"_w), "").strText, "без места");
}
