/*
 * Tests the conversion between QString and Windows-1251 byte strings, and the helpers that move
 * such bytes into and out of a QPlainTextEdit. ToQString and FromQString must round-trip every
 * byte. FromQString fails on a character the code page lacks, and reports where it is through its
 * optional position argument. SetEditText and GetEditText turn CR LF into the editor's single line
 * breaks and back again.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "Cp1251.h"
#include "support/Files.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"
#include "GuiText.h"

TEST(GuiText, EveryByteOfTheCodePageComesBackUnchanged)
{
    std::string all;
    // Byte 0 is left out, so the string holds the 255 bytes from 1 to 255 in order.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    std::string back;
    ASSERT_TRUE(FromQString(ToQString(all), back));
    EXPECT_EQ(back, all);
    EXPECT_EQ(ToQString("Ёж №1 «да»"_w), QStringLiteral("Ёж №1 «да»"));
}

TEST(GuiText, CharactersOutsideTheCodePageAreReportedWithTheirPosition)
{
    const struct {
        QString text;
        qsizetype bad;
    } cases[] = {
        {QStringLiteral("Перем 中;"), 6},
        {QStringLiteral("ok \U0001F600"), 3}, // the first half of a surrogate pair
        {QStringLiteral("\u00E9"), 0},        // é is Windows-1252, not 1251
    };
    for (const auto& c : cases) {
        std::string out;
        // Starting from -1 means a call that never writes the position fails the check against the
        // expected index.
        qsizetype bad = -1;
        EXPECT_FALSE(FromQString(c.text, out, &bad)) << c.text.toStdString();
        EXPECT_EQ(bad, c.bad) << c.text.toStdString();
    }
}

TEST(GuiText, EditorsHoldLinesThatEndInCrLf)
{
    const struct {
        std::string shown;
        QString editor;
        std::string read;
    } cases[] = {
        {"a\r\nb\r\n", QStringLiteral("a\nb\n"), "a\r\nb\r\n"},
        {"a\r\r\nb", QStringLiteral("a\nb"), "a\r\nb"}, // a soft break is one break
        {"", QString(), ""},
        {S("Да\r\n"_w), QStringLiteral("Да\n"), S("Да\r\n"_w)},
    };
    for (const auto& c : cases) {
        QPlainTextEdit edit;
        SetEditText(edit, c.shown);
        EXPECT_EQ(edit.toPlainText(), c.editor);
        std::string read;
        ASSERT_TRUE(GetEditText(edit, read));
        EXPECT_EQ(read, c.read);
    }
}
