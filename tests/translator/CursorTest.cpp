/*
 * Tests the translator's cursor: the readers that take words, names, characters and labels from
 * the source, with upper-casing of Cyrillic letters, and the errors they throw. Further tests pin
 * down the line feed every source text ends with, the copying of comments to the output while
 * blanks are skipped, and the excerpt of source around an error position. They also cover the
 * static error text all translators share, the nesting limit kept by CLevel guards, and words
 * longer than the scan buffer. Each case sets up a fresh CModuleTranslator with SetSource and
 * drives its members directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "Cp1251.h"
#include "TranslatorTestUtil.h"

namespace {

std::string S(std::string_view v)
{
    return std::string(v);
}

} // namespace

TEST(Cp1251, LiteralsBecomeWindows1251Bytes)
{
    // The _w literal yields one byte per letter and leaves ASCII bytes unchanged; ToUpper must
    // cover Cyrillic letters, ё included.
    EXPECT_EQ(S("AАЯяЁё№"_w), "A\xC0\xDF\xFF\xA8\xB8\xB9");
    EXPECT_EQ(S("Ж"_w).size(), 1u);
    EXPECT_EQ(cp1251::ToUpper(S("abz ая ё"_w)), S("ABZ АЯ Ё"_w));
}

struct ReaderCase {
    const char* name;
    std::string source;
    std::function<std::string(CModuleTranslator&)> read;
    std::string expected;
};

TEST(Cursor, Readers)
{
    const ReaderCase cases[] = {
        {"words may start with digits", " 123456ABC _1234 ",
         [](CModuleTranslator& t) {
             // GetWord(true) keeps the letter case, while with no argument it upper-cases. Unlike
             // GetName, it accepts a word that starts with digits.
             std::string first = t.GetWord(true);
             return first + "|" + t.GetWord(true);
         }, "123456ABC|_1234"},
        {"raw name keeps its case", " NaMe12345_ABC '01.02.2001'",
         [](CModuleTranslator& t) { return t.GetName(true); }, "NaMe12345_ABC"},
        {"upper-case word", " NaMe12345_ABC '01.02.2001'",
         [](CModuleTranslator& t) { return t.GetWord(); }, "NAME12345_ABC"},
        {"yo is a letter", S("Счётчик"_w), [](CModuleTranslator& t) { return t.GetWord(true); }, S("Счётчик"_w)},
        {"lower-case Cyrillic is a word", S("или"_w),
         [](CModuleTranslator& t) {
             // IsWord only peeks: it matches the lower-case word against the upper-case keyword
             // and leaves m_nPos at 0, hence "10".
             std::string found = std::to_string(t.IsWord("ИЛИ"_w));
             return found + std::to_string(t.m_nPos);
         }, "10"},
        {"char after blanks", "  ;", [](CModuleTranslator& t) {
             // GetChar skips the two blanks and takes the ';', so the cursor ends at 3.
             std::string c = t.GetChar(';');
             return c + std::to_string(t.m_nPos);
         },
         ";3"},
        {"label", S(" ~Метка:"_w), [](CModuleTranslator& t) { return t.GetLabel(); }, "Metka"},
        {"a long word, upper-cased whole", Repeat(S("aбв"_w), 70) + " x",
         [](CModuleTranslator& t) {
             // Seventy repeats of the three-letter piece make a 210-byte word, which must come
             // back upper-cased whole, with the next word starting cleanly at x.
             std::string word(t.GetWord());
             return word + "|" + t.GetWord(true);
         }, Repeat(S("AБВ"_w), 70) + "|x"},
    };
    for (const auto& c : cases) {
        CModuleTranslator t;
        t.SetSource(c.source);
        EXPECT_EQ(c.read(t), c.expected) << c.name;
    }
}

TEST(Cursor, ReaderErrors)
{
    // Each pair is a source and a reader that must fail on it; expected holds RunOn's result for
    // each thrown error, in the same order.
    const std::pair<std::string, std::function<void(CModuleTranslator&)>> cases[] = {
        {"12abc", [](CModuleTranslator& t) { t.GetName(); }},
        {"  )", [](CModuleTranslator& t) { t.GetChar(';'); }},
        {"  )", [](CModuleTranslator& t) { t.GetWord(); }},
        {"", [](CModuleTranslator& t) { t.GetWord(); }},
        {"Иначе"_w.data(), [](CModuleTranslator& t) { t.GetExactWord("ТОГДА"_w); }},
    };
    const std::string expected[] = {
        S("ERROR: Ожидается наименование"_w),
        S("ERROR: Ожидается символ ';'"_w),
        S("ERROR: Ожидается слово"_w),
        S("ERROR: Ожидается слово"_w), // the text always ends with a line feed
        S("ERROR: Ожидается слово ТОГДА"_w),
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(RunOn(cases[i].first, cases[i].second), expected[i]) << i;
}

TEST(Cursor, WordAtTheVeryEnd)
{
    CModuleTranslator t;
    t.SetSource("A");
    t.GetWord();
    // Past the closing line feed nothing is left, so the excerpt before the mark holds the whole
    // text with that line feed, and nothing follows the mark.
    t.m_nPos = int(t.SourceText().size());
    try {
        t.GetWord();
        FAIL();
    } catch (CTranslateError*) {
        EXPECT_EQ(CTranslateError::GetMessage(), S("A\n<?>...\nОжидается слово."_w));
    }
}

// The line break that closes every text is read, though the text does not
// hold it: a comment, a _CPP line or an unclosed constant ends there, and
// error excerpts show it.
TEST(Cursor, TheClosingLineBreak)
{
    struct {
        std::string source, expected;
    } const cases[] = {
        {"A = 1; // end", "\tA=1; \t// end\n"},
        {"A = 1; //x\\", "\tA=1; \t//x\\.\n"},
        {"_CPP:int x;", "\tint x;\n"},
        {"A = 1;\n//cpp:int y;", "\tA=1;\n\tint y;\n"},
        {"A = \"abc", "\tA=_S(\"abc\");\n"},
        {"A = 'abc", "\tA=_D(\"abc\");\n"},
        {"A = B.", "ERROR 6: A = B.<?>\n...\n" + S("Ожидается слово"_w)},
        {"A(\"x", "ERROR 5: A(\"x\n<?>...\n" + S("Ожидается символ ')'"_w)},
    };
    for (const auto& c : cases) {
        CModuleTranslator t;
        t.SetSource(c.source);
        t.m_nIndent = 1;
        std::string result;
        try {
            t.TranslateStatementList();
            t.CheckEnd("");
            result = t.m_strOut;
        } catch (CTranslateError*) {
            // For "A = B." the position is 6, the text's length, where the unwritten line feed
            // stands. For "A(\"x" the string stops at that line feed (index 4), blanks are skipped
            // past it, and the missing ')' is reported at 5.
            result = "ERROR " + std::to_string(CTranslateError::GetPosition()) + ": " + CTranslateError::GetMessage();
        }
        EXPECT_EQ(result, c.expected) << c.source;
        // SourceText, unlike the given source, ends with that line feed.
        EXPECT_EQ(t.SourceText().back(), '\n');
    }
}

TEST(Cursor, CommentsAreCopiedAndJoined)
{
    struct {
        std::string source, outBefore;
        int indent;
        std::string expected;
    } cases[] = {
        {S("А=1; //note\nБ"_w), "A=1;\n", 1, "A=1; \t//note\n"},
        {S("\n   //own line\nБ"_w), "x\n", 2, "x\n\t\t//own line\n"},
        {S("//one\n//two\r\nБ"_w), "", 0, "//one\n//two\n"},
        {S("А=1; //нет\nБ"_w), "", 0, S("//нет\n"_w)},
    };
    for (const auto& c : cases) {
        CModuleTranslator t;
        t.SetSource(c.source);
        // The cursor starts after the ';' where there is one, else at the comment's first slash.
        t.m_nPos = int(c.source.find('/'));
        if (c.source.find(';') != std::string::npos)
            t.m_nPos = int(c.source.find(';')) + 1;
        t.m_strOut = c.outBefore;
        t.m_nIndent = c.indent;
        // Case one: the comment follows code on its line, so the line feed ending the output
        // becomes a space and a tab before it. Case two: a comment on its own line gets the
        // indentation, two tabs. Case three: "\r\n" becomes "\n". Case four: with empty output
        // there is nothing to join.
        t.SkipBlanks();
        EXPECT_EQ(t.m_strOut, c.expected) << c.source;
        EXPECT_TRUE(t.IsNameStart());
    }
}

TEST(Cursor, ErrorTextShowsTheSourceAroundThePosition)
{
    std::string source;
    for (int i = 0; i < 2000; ++i)
        source += char('a' + i % 26);
    CModuleTranslator t;
    t.SetSource(source);
    for (int pos : {0, 1500}) {
        try {
            // ThrowError throws a pointer to the translator's own m_error.
            t.ThrowError("Msg", pos);
        } catch (CTranslateError* e) {
            EXPECT_EQ(e, &t.m_error);
            EXPECT_EQ(CTranslateError::GetPosition(), pos);
            // The excerpt is up to 1000 bytes before the position, the mark "<?>", up to 100 bytes
            // after it, then "...", a line feed and the message; at 1500 it starts at byte 500.
            const std::string before = source.substr(pos < 1000 ? 0 : pos - 1000, pos < 1000 ? pos : 1000);
            EXPECT_EQ(CTranslateError::GetMessage(), before + "<?>" + source.substr(pos, 100) + "...\nMsg");
        }
    }
}

TEST(Cursor, ErrorMessageIsTheLatestOfAnyTranslator)
{
    CModuleTranslator first, second;
    first.SetSource("x");
    second.SetSource("y");
    CTranslateError* caught = nullptr;
    try {
        first.ThrowError("first", 0);
    } catch (CTranslateError* e) {
        caught = e;
    }
    try {
        second.ThrowError("second", 0);
    } catch (CTranslateError*) {
    }
    // GetMessage is static, so the error caught from the first translator reports the second one's
    // text, because that was thrown later.
    EXPECT_EQ(caught->GetMessage(), "<?>y\n...\nsecond");
}

TEST(Cursor, NestingBeyondTheLimitIsASourceError)
{
    CModuleTranslator t;
    t.SetSource("x");
    std::function<void()> descend = [&] {
        // Each guard raises m_nLevel and the one past the limit throws; the unwinding guards bring
        // the level back to 0.
        CModuleTranslator::CLevel guard(t);
        descend();
    };
    try {
        descend();
        FAIL();
    } catch (CTranslateError*) {
        EXPECT_EQ(t.m_nLevel, 0);
        EXPECT_NE(CTranslateError::GetMessage().find("Слишком глубокая вложенность"_w), std::string::npos);
    }
}

// Words of every length from one to past the scan buffer's first size, in
// turn, and again once a long word has grown the buffer to an odd size:
// each is read whole, upper-cased, and no byte of a longer word before it
// shows.
TEST(Cursor, WordsOfEveryLengthAreReadWhole)
{
    std::string source;
    std::string expected;
    const std::string letters = S("abcdefgабвгдеёжзийклмнопрстуфхцчшщъыьэюяABC_0123456789xyzXYZQWERTYUIOPqwertyuiop"_w);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 1; n <= 70; ++n) {
            const std::string word = letters.substr(0, n);
            // Spaces and tabs take turns as separators. The 131-byte run of z after each pass
            // grows the buffer, so the second pass reads against the grown buffer.
            source += word + (n % 2 ? " " : "\t");
            expected += cp1251::ToUpper(word) + "|";
        }
        source += std::string(131, 'z') + " ";
        expected += std::string(131, 'Z') + "|";
    }
    CModuleTranslator t;
    t.SetSource(source);
    std::string read;
    while (t.IsNameStart())
        read += std::string(t.GetWord()) + "|";
    EXPECT_EQ(read, expected);
}
