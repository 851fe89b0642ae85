// What both desktop programs read and show: the encodings of source files,
// UTF-16 both ways, and the place a source error marks.
#include <gtest/gtest.h>

#include "Cp1251.h"
#include "SourceTranslation.h"
#include "UnicodeText.h"
#include "support/Text.h"

// The cases show that a file decodes as UTF-8 only when all its bytes form valid UTF-8 and at
// least one byte is outside ASCII. Any other file is read as Windows-1251. In both cases a leading
// byte-order mark is dropped and CRLF becomes LF, while a lone CR is kept.
TEST(UnicodeText, SourceFilesAreUtf8OnlyWhenValidAndMoreThanAscii)
{
    // Each case holds a label printed on failure, the raw file bytes, and the UTF-16 text expected
    // after decoding.
    const struct {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"ascii", "A = 1;\r\nB = 2;\n", u"A = 1;\nB = 2;\n"},
        {"Windows-1251", S("Перем А;\r\n"_w), u"Перем А;\n"},
        {"UTF-8", "Перем А;\r\n", u"Перем А;\n"},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFЁж", u"Ёж"},
        {"a mark before ASCII", "\xEF\xBB\xBF" "A", u"A"},
        {"UTF-8 outside the code page", "中", u"中"},
        // A Windows-1251 text that happens to hold a valid lead byte.
        {"a broken sequence", "\xD0\xA0\xD0", u"Р\u00A0Р"},
        {"an overlong form", "\xC0\xAF", u"АЇ"},
        {"a lone carriage return stays", "a\rb", u"a\rb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSourceText(c.bytes), c.text) << c.what;
}

// Conversion goes both ways, including a character outside the basic plane that needs a surrogate
// pair. Malformed input on either side becomes U+FFFD instead of failing the call.
TEST(UnicodeText, Utf16AndUtf8AreTheSameCharacters)
{
    const std::u16string text = u"Ёж \U0001F600 end";
    EXPECT_EQ(Utf8FromUtf16(text), "Ёж \U0001F600 end");
    EXPECT_EQ(Utf16FromUtf8("Ёж \U0001F600 end"), text);
    // A high surrogate with no low one after it.
    EXPECT_EQ(Utf8FromUtf16(u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Utf16FromUtf8("a\xFF" "b"), u"a\xFFFD" "b");
}

TEST(UnicodeText, EveryByteOfTheCodePageComesBackUnchanged)
{
    std::string all;
    // The loop starts at 1, so the string holds no zero byte.
    for (int b = 1; b < 256; ++b)
        all += char(b);
    std::string back;
    ASSERT_TRUE(Cp1251Of(Utf16Of(all), back));
    EXPECT_EQ(back, all);
    std::size_t bad = 0;
    // Cp1251Of reports the index of the first character without a code page byte. In "Перем 中;"
    // that is 5 letters plus a space, which gives 6.
    EXPECT_FALSE(Cp1251Of(u"Перем 中;", back, &bad));
    EXPECT_EQ(bad, 6u);
    std::string utf8;
    ASSERT_TRUE(EncodeText(u"Ёж 中", true, utf8));
    EXPECT_EQ(utf8, "Ёж 中");
    // With the flag false the same text is refused, because 中 has no Windows-1251 byte.
    EXPECT_FALSE(EncodeText(u"Ёж 中", false, utf8));
}

// The column is 1-based and the span is a 0-based half-open range. In "\tА = Сумма + ;" the tab
// counts as one unit, so column 6 is index 5 and the name covers 5..10. A non-name character such
// as ';' at column 8 spans one unit. Columns past the end give an empty span at the line's end.
TEST(SourceTranslation, AnErrorMarksTheNameAtItsColumn)
{
    const struct {
        std::u16string line;
        int nColumn;
        std::size_t from, to;
    } cases[] = {
        {u"\tА = Сумма + ;", 6, 5, 10},
        {u"\tА = (2;", 8, 7, 8},
        {u"Если", 5, 4, 4},
        {u"x", 40, 1, 1},
        {u"", 1, 0, 0},
    };
    for (const auto& c : cases) {
        const SSpan span = ErrorSpanInLine(c.line, c.nColumn);
        EXPECT_EQ(span.from, c.from) << c.nColumn;
        EXPECT_EQ(span.to, c.to) << c.nColumn;
    }
}

TEST(SourceTranslation, AnErrorComesBackWithItsPlace)
{
    const STranslation ok = TranslateSource(u"Перем А;\nА = 1;\n", ETranslateMode::kModule);
    EXPECT_TRUE(ok.bOk);
    EXPECT_EQ(ok.strResult.find('\r'), std::string::npos);
    EXPECT_NE(ok.strResult.find("CValue"), std::string::npos);

    const STranslation error = TranslateSource(u"Перем А;\n\tА = (2;\n", ETranslateMode::kModule);
    EXPECT_FALSE(error.bOk);
    EXPECT_EQ(error.nLine, 2);
    EXPECT_EQ(error.nColumn, 8);
    EXPECT_FALSE(error.strMessage.empty());

    const STranslation foreign = TranslateSource(u"А = \"中\";", ETranslateMode::kModule);
    EXPECT_FALSE(foreign.bOk);
    EXPECT_EQ(foreign.strMessage, S("Символ U+4E2D не входит в кодировку Windows-1251: перевод не выполнен"_w));
    EXPECT_EQ(foreign.nLine, 1);
    EXPECT_EQ(foreign.nColumn, 6);
}
