/*
 * Tests keyword matching, the keyword and built-in name tables, name translation and the handling
 * of "//cpp:" lines in CModuleTranslator. GetKeyWord requires a whole keyword in Russian or
 * English, in any case. It throws CTranslateError* otherwise, after the word has been read.
 * IsKeyWord only peeks and leaves m_nPos unchanged. TranslateName maps a name to a built-in
 * identifier, to the spelling first met, or to a transliteration. It remembers spellings until
 * SetSource starts a new source.
 */
#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "Cp1251.h"
#include "Keywords.h"
#include "TranslatorTestUtil.h"

namespace {

// Turns a string_view into a string so it can fill the pair and vector elements below.
std::string S(std::string_view v)
{
    return std::string(v);
}

} // namespace

TEST(Keywords, GetKeyWordAcceptsBothLanguagesInAnyCase)
{
    // "ТогдаЖе" fails, so the keyword must match the whole word and not merely its beginning.
    const std::pair<std::string, std::string> cases[] = {
        {S("Тогда"_w), ""},
        {S("ТОГДА"_w), ""},
        {"then", ""},
        {"Then", ""},
        {S("ТогдаЖе"_w), S("ERROR: Ожидается ключевое слово ТОГДА (THEN)"_w)},
        {S("Иначе"_w), S("ERROR: Ожидается ключевое слово ТОГДА (THEN)"_w)},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(RunOn(source, [](CModuleTranslator& t) { t.GetKeyWord(kwThen); }), expected) << source;
}

TEST(Keywords, GetKeyWordConsumesTheWord)
{
    CModuleTranslator t;
    t.SetSource(S("ТогдаЖе Х"_w));
    EXPECT_THROW(t.GetKeyWord(kwThen), CTranslateError*);
    // 7 is the length of "ТогдаЖе", so the failed word is consumed whole and the blank after it is
    // not.
    EXPECT_EQ(t.m_nPos, 7);
}

TEST(Keywords, IsKeyWordPeeksInBothLanguages)
{
    // A semicolon ends a word, as in "ENDIF;". A blank inside "Конец Если" and a trailing letter
    // in "EndIfX" both prevent a match.
    const std::pair<std::string, bool> cases[] = {
        {"EndIf", true},
        {S("конецесли"_w), true},
        {"ENDIF;", true},
        {S("Конец Если"_w), false},
        {"EndIfX", false},
    };
    for (const auto& [source, expected] : cases) {
        CModuleTranslator t;
        t.SetSource(source);
        EXPECT_EQ(t.IsKeyWord(kwEndIf), expected) << source;
        // The position stays at 0 whether or not the word matched.
        EXPECT_EQ(t.m_nPos, 0);
    }
}

// The tables are sized where they are declared: a row left out would be
// filled with empty names without a word from the compiler. Names are looked
// up without regard to case: a name that comes twice leaves a row unused.
// Keywords are looked up in both languages, built-in names by the Russian
// one (several of them share an English name).
TEST(Keywords, EveryRowHasBothNamesAndNoNameIsLookedUpTwice)
{
    // Each table is checked together with whether its English column is looked up, and therefore
    // must be unique.
    const struct {
        const char* table;
        std::span<const NamePair> rows;
        bool bEnglishLookedUp;
    } tables[] = {{"kKeywords", kKeywords, true}, {"kBuiltinNames", kBuiltinNames, false}};
    for (const auto& [table, rows, bEnglishLookedUp] : tables) {
        std::set<std::string> russian, english;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_FALSE(rows[i].russian.empty()) << table << " row " << i;
            EXPECT_FALSE(rows[i].english.empty()) << table << " row " << i;
            // Names are compared after cp1251::ToUpper, so two names that differ only in case
            // count as the same name.
            EXPECT_TRUE(russian.insert(cp1251::ToUpper(std::string(rows[i].russian))).second)
                << table << " row " << i << ": " << ToUtf8(rows[i].russian);
            if (bEnglishLookedUp) {
                EXPECT_TRUE(english.insert(cp1251::ToUpper(std::string(rows[i].english))).second)
                    << table << " row " << i << ": " << rows[i].english;
            }
        }
    }
}

// Names become identifiers: built-in, remembered, or transliterated.
TEST(Names, TranslateName)
{
    // Each vector of names goes through one translator in order. The first spelling fixes the
    // identifier used for later spellings in any case: "скидка" first makes "Скидка" come out as
    // "skidka" too. "иф" would become the C++ word if, so it gets a "_" appended. "Ключ1" is no
    // built-in name, so it is transliterated.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{S("Скидка"_w), S("СКИДКА"_w), S("скидка"_w)}, {"Skidka", "Skidka", "Skidka"}},
        {{S("скидка"_w), S("Скидка"_w)}, {"skidka", "skidka"}},
        {{"MyVar", "MYVAR"}, {"MyVar", "MyVar"}},
        {{S("Щит"_w), S("Чай"_w), S("ЙОД"_w), S("Подъезд"_w), S("Мальчик"_w), S("Цена_1"_w), S("Жжём"_w)},
         {"Schit", "Chaj", "YOD", "Podyezd", "Malchik", "Cena_1", "Jjyom"}},
        {{S("Ь"_w), S("Ежи"_w), S("Эжи"_w), S("иф"_w)}, {"", "Eji", "Eji", "if_"}},
        {{S("Ключ"_w), S("Сумма"_w), S("Ключ1"_w), S("сообщить"_w), S("СООБЩИТЬ"_w)},
         {"Key", "Sum", "Klyuch1", "Message", "Message"}},
        {{S("СоздатьОбъект"_w), "Message", S("ЗафиксироватьТранзакцию"_w)},
         {"::CreateObject", "Message", S("CommitTransaсtion"_w)}},
    };
    for (const auto& [names, expected] : cases) {
        CModuleTranslator t;
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(t.TranslateName(names[i]), expected[i]) << names[i];
    }
}

// A built-in met is remembered for the next look-up, but stays no
// transliteration.
TEST(Names, BuiltinsMetAreNoTransliterations)
{
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateName(S("сообщить"_w)), "Message");
    std::string name = S("Сообщить"_w);
    // FindTranslitName reports false and leaves the name as it was. FindBuiltinName below rewrites
    // the name in place to its identifier.
    EXPECT_FALSE(t.FindTranslitName(name));
    EXPECT_EQ(name, S("Сообщить"_w));
    EXPECT_EQ(t.TranslateName(S("СООБЩИТЬ"_w)), "Message");
    EXPECT_TRUE(t.FindBuiltinName(name));
    EXPECT_EQ(name, "Message");
}

TEST(Names, MemoryLastsOneTranslation)
{
    CModuleTranslator t;
    EXPECT_EQ(t.TranslateName(S("скидка"_w)), "skidka");
    // SetSource drops the remembered spellings, so "СКИДКА" is transliterated afresh and keeps its
    // capitals.
    t.SetSource("x");
    EXPECT_EQ(t.TranslateName(S("СКИДКА"_w)), "SKIDKA");
}

TEST(CppLines, PreprocessCppLines)
{
    // A line holding "//cpp:" in lower case is replaced by "_cpp:" and what follows it, and
    // anything before the marker is dropped. Only the first marker on a line counts. "//CPP:" and
    // "//cppdef:" are left as they are. CR LF line ends are kept, and the result always gains a
    // final "\n", so empty text gives "\n".
    const std::pair<std::string, std::string> cases[] = {
        {S("\tПерем А1;//cpp:int A1;\n\tПерем А2;"_w), S("_cpp:int A1;\n\tПерем А2;\n"_w)},
        {"         //cpp:int A1;", "_cpp:int A1;\n"},
        {"A=1; //cpp:B=2;", "_cpp:B=2;\n"},
        {"//CPP:x", "//CPP:x\n"},
        {"//cppdef: int N\n", "//cppdef: int N\n\n"},
        {"a\r\n//cpp:x\r\nb", "a\r\n_cpp:x\r\nb\n"},
        {"a\nb\nc //cpp:1\nd //cpp:2\ne", "a\nb\n_cpp:1\n_cpp:2\ne\n"},
        {"a //cpp:1 //cpp:2\n//cpp:3", "_cpp:1 //cpp:2\n_cpp:3\n"},
        {"a\n\nb\nc //cpp:x\n\nd\n", "a\n\nb\n_cpp:x\n\nd\n\n"},
        {"", "\n"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CModuleTranslator::PreprocessCppLines(text), expected) << text;
}
