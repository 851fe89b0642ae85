// A whole configuration read from its container: the metadata names, the
// module list of the fixture written by fixtures/config/make_fixtures.js,
// and every configuration of the corpus.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "Configuration.h"
#include "Cp1251.h"
#include "MetadataNames.h"

namespace fs = std::filesystem;

namespace {

// Converts this file's UTF-8 literals to Windows-1251, the encoding in which the reading
// functions' names and texts are compared.
std::string W(std::string_view utf8)
{
    return FromUtf8(utf8);
}

// The streams cover four forms. A one-byte length 3 is one. 0xFF followed by a 16-bit
// little-endian 3 is another. 0xFF, 0xFFFF, then a 32-bit 3 is a third. A length 0 gives empty
// text. The told length must match the remaining bytes exactly, and a cut prefix or an empty
// stream fails.
TEST(MetadataText, LengthPrefix)
{
    struct {
        std::string stream;
        bool bOk;
        std::string text;
    } const cases[] = {
        {std::string("\x03{a}", 4), true, "{a}"},
        {std::string("\x00", 1), true, ""},
        {std::string("\xff\x03\x00{a}", 6), true, "{a}"},
        {std::string("\xff\xff\xff\x03\x00\x00\x00{a}", 10), true, "{a}"},
        {std::string("\x04{a}", 4), false, ""},          // shorter than told
        {std::string("\x02{a}", 4), false, ""},          // bytes beyond the length
        {std::string("\xff\x03", 2), false, ""},         // the 16 bits cut off
        {"", false, ""},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(MetadataText(c.stream, text), c.bOk) << testing::PrintToString(c.stream);
        if (c.bOk) {
            EXPECT_EQ(text, c.text);
        }
    }
}

// Numbered objects of the listed kinds map to "Kind.Identifier", their attributes and forms to
// "Kind.Identifier.Member". Constants, the task item, the unnamed accounting entry 2 and its form
// 8 give no name. Doubled quotes in the text, as in ""А"", come out as one quote.
TEST(MetadataNames, KindsFormsAndWhatIsLeftOut)
{
    const std::string text = W(R"({
{"MainDataContDef","45","10011","7120"},
{"TaskItem",{"1","Задача","","",""}},
{"Consts",{"15","Ставка","","","S"}},
{"SbCnts",{"12","Товары","","","0",{"Params",{"18","Цена","","","N"}},{"Form",{"13","ФормаСписка","",""}}}},
{"Documents",{"27","Накладная","","",{"0","","","",{"Refers"}},"1",{"Head Fields"}}},
{"Journalisters",{"28","Общий","","",{"Form",{"29","ФормаСписка","",""}}}},
{"ReportList",{"33","Отчет ""А""","",""}},
{"CalcVars",{"34","Перепроведение","",""}},
{"Buh",{"2","","","",{"Form",{"8","ФормаСписка","",""}}}}})");
    const std::map<uint32_t, std::string> expected = {
        {12, W("Справочник.Товары")},
        {13, W("Справочник.Товары.ФормаСписка")},
        {18, W("Справочник.Товары.Цена")},
        {27, W("Документ.Накладная")},
        {28, W("Журнал.Общий")},
        {29, W("Журнал.Общий.ФормаСписка")},
        {33, W("Отчет.Отчет \"А\"")},
        {34, W("Обработка.Перепроведение")},
    };
    EXPECT_EQ(MetadataNames(text), expected);
}

TEST(MetadataObjects, AttributesAndFormsOfEachKind)
{
    // The document's attributes come from its head fields, then its table fields, then the common
    // fields of GenJrnlFldDef appended at the end. The journal's come from JournalFld.
    const std::string text = W(R"({
{"GenJrnlFldDef",{"40","Фирма","","","S"},{"41","Автор","","","S"}},
{"Consts",{"15","Ставка","","","S"}},
{"SbCnts",{"12","Товары","","","0",{"Params",{"18","Цена","","","N"}},{"Form",{"13","ФормаСписка","",""},{"14","ДляВыбора","",""}}}},
{"Documents",{"27","Накладная","","",{"0","","","",{"Refers"}},"1",{"Head Fields",{"32","Склад","","","B"}},{"Table Fields",{"34","Товар","","","B"},{"35","Количество","","","N"}}},
{"36","","","",{"Head Fields",{"37","Безымянный","","","S"}}}},
{"Journalisters",{"28","Общий","","",{"JournalFld",{"30","Отправитель","","",{"Refers",{"32"}}}},{"Form",{"29","ФормаСписка","",""}}}},
{"ReportList",{"33","Остатки","",""}},
{"Registers",{"40","Движения","","",{"Props",{"41","Товар","","","B"}}}}})");
    const std::map<uint32_t, SMetaObject> objects = MetadataObjects(text);
    const struct {
        uint32_t n;
        const char* kind;
        const char* identifier;
        std::vector<const char*> attributes;
        std::vector<uint32_t> forms;
    } expected[] = {
        {12, "Справочник", "Товары", {"Цена"}, {13, 14}},
        {27, "Документ", "Накладная", {"Склад", "Товар", "Количество", "Фирма", "Автор"}, {}},
        {28, "Журнал", "Общий", {"Отправитель"}, {29}},
        {33, "Отчет", "Остатки", {}, {}},
    };
    // There are exactly four objects: the nameless document 36, register 40 and constant 15 yield
    // none.
    ASSERT_EQ(objects.size(), std::size(expected));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.identifier);
        ASSERT_EQ(objects.count(e.n), 1u);
        const SMetaObject& object = objects.at(e.n);
        EXPECT_EQ(object.strKind, W(e.kind));
        EXPECT_EQ(object.strIdentifier, W(e.identifier));
        std::vector<std::string> attributes;
        for (const char* a : e.attributes)
            attributes.push_back(W(a));
        EXPECT_EQ(object.attributes, attributes);
        EXPECT_EQ(object.forms, e.forms);
    }
}

// Names parsed before the damage are kept. A cut after "33","B" still gives both names, stray text
// after "ReportList" keeps only the first, and a cut inside the first name keeps none. The 80
// nested braces must give no names.
TEST(MetadataNames, DamageKeepsWhatCameBefore)
{
    const struct {
        const char* text;
        size_t nNames;
    } cases[] = {
        {R"({{"CalcVars",{"34","A","",""}},{"ReportList",{"33","B"})", 2}, // cut off
        {R"({{"CalcVars",{"34","A","",""}},{"ReportList" x {"33","B"}}})", 1},
        {R"({{"CalcVars",{"34","A)", 0},
        {"", 0},
        {"{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MetadataNames(c.text).size(), c.nNames) << c.text;
}

// Letters (Cyrillic too), digits, '_', '-' and inner dots stay; separators, reserved characters,
// spaces, controls and a leading or trailing dot become '_'. For example "../../etc/passwd" gives
// _ . _ . . _ etc _ passwd, which is "_._.._etc_passwd". An empty name becomes "_", and long names
// are cut to 100 bytes.
TEST(SafeFileName, KeepsNamesAndReplacesTheRest)
{
    const struct {
        std::string name, file;
    } cases[] = {
        {W("Документ.Накладная.Форма"), W("Документ.Накладная.Форма")},
        {W("Справочник.Ёлки_2-ё"), W("Справочник.Ёлки_2-ё")},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {".hidden", "_hidden"},
        {"a\\b:c*d?e\"f<g>h|i j", "a_b_c_d_e_f_g_h_i_j"},
        {"trailing.", "trailing_"},
        {"", "_"},
        {std::string(150, 'x'), std::string(100, 'x')},
        {"\x01\x7f", "__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileName(c.name), c.file) << ToUtf8(c.name);
}

TEST(ReadConfiguration, FixtureModulesByName)
{
    std::vector<CConfigModule> modules;
    std::string why;
    ASSERT_TRUE(ReadConfiguration(ZANDOR_TESTS_DIR "/fixtures/config/config.md", modules, why)) << why;
    // Modules come in name order, Latin before Cyrillic. Modules with no metadata object are named
    // by their storage path: "Subconto/Subconto_Number99/WorkBook" gives
    // "Subconto.Subconto_Number99".
    const struct {
        const char* name;
        const char* storage;
        const char* firstLine;
    } expected[] = {
        {"AccountChartList.AccountChartList_Number8", "AccountChartList/AccountChartList_Number8/WorkBook",
         "Процедура План()"},
        {"Subconto.Subconto_Number99", "Subconto/Subconto_Number99/WorkBook", "Процедура Потерянная()"},
        {"ГлобальныйМодуль", "TypedText/ModuleText_Number1", "Перем Глоб Экспорт;"},
        {"Документ.Накладная.МодульПроведения", "TypedText/Transact_Number27", "Процедура ОбработкаПроведения()"},
        {"Документ.Накладная.Форма", "Document/Document_Number27/WorkBook", "Процедура ПриОткрытии()"},
        {"Обработка.Перепроведение", "CalcVar/CalcVar_Number34/WorkBook", ""},
        {"Отчет.Остатки", "Report/Report_Number33/WorkBook", "Процедура Сформировать()"},
        {"Справочник.Товары.ФормаСписка", "SubList/SubList_Number13/WorkBook", "Процедура ПриВыбореСтроки()"},
        {"Справочник.Товары.ФормаЭлемента", "Subconto/Subconto_Number12/WorkBook", "Процедура ПриЗаписи()"},
    };
    ASSERT_EQ(modules.size(), std::size(expected));
    for (size_t i = 0; i < modules.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(modules[i].strName, W(expected[i].name));
        EXPECT_EQ(modules[i].strStorage, expected[i].storage);
        EXPECT_EQ(modules[i].strError, "");
        // The first line is the text up to the first '\r'; an empty text gives "", matching
        // Перепроведение.
        EXPECT_EQ(modules[i].strText.substr(0, modules[i].strText.find('\r')), W(expected[i].firstLine));
    }
}

// Read for a project, each module knows its object and, for a form, its
// dialog: a list form by the form's number, the transaction module by the
// document's.
TEST(ReadConfiguration, ProjectModulesKnowTheirObjectsAndDialogs)
{
    CConfiguration config;
    std::string why;
    // This overload also fills each module's object number and dialog stream, and the
    // configuration's objects.
    ASSERT_TRUE(ReadConfiguration(ZANDOR_TESTS_DIR "/fixtures/project/project.md", config, why)) << why;
    const struct {
        const char* name;
        uint32_t nObject;
        const char* dialogCaption; // "" for no dialog
    } expected[] = {
        {"ГлобальныйМодуль", 0, ""},
        {"Документ.Накладная.МодульПроведения", 27, ""},
        {"Документ.Накладная.Форма", 27, "Накладная"},
        {"Обработка.Пересчет", 51, "Пересчет"},
        {"Отчет.Остатки", 50, "Остатки"},
        {"Справочник.Товары.ФормаСписка", 12, "Товары"},
    };
    ASSERT_EQ(config.modules.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const CConfigModule& m = config.modules[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(m.strName, W(expected[i].name));
        EXPECT_EQ(m.strError, "");
        EXPECT_EQ(m.nObject, expected[i].nObject);
        const std::string caption = W(expected[i].dialogCaption);
        if (caption.empty()) {
            EXPECT_EQ(m.strDialog, "");
        } else {
            // A dialog holds the Dialogs stream text with the form's caption in quotes.
            EXPECT_TRUE(m.strDialog.starts_with("{\"Dialogs\",")) << ToUtf8(m.strDialog.substr(0, 40));
            EXPECT_NE(m.strDialog.find("\"" + caption + "\""), std::string::npos);
        }
    }
    // The four objects are 12, 27, 50 and 51; the global module's 0 is none of them.
    EXPECT_EQ(config.objects.size(), 4u);
}

TEST(ReadConfiguration, NoCompoundFile)
{
    const struct {
        const char* path;
        const char* why;
    } cases[] = {
        {ZANDOR_TESTS_DIR "/fixtures/config/make_fixtures.js", "not a compound file"},
        {ZANDOR_TESTS_DIR "/fixtures/config/none.md", "нет такого файла или каталога"},
    };
    for (const auto& c : cases) {
        std::vector<CConfigModule> modules;
        std::string why;
        EXPECT_FALSE(ReadConfiguration(c.path, modules, why));
        // The reason must name the cause, whether that is a file that is not a compound file or a
        // missing file.
        EXPECT_NE(why.find(W(c.why)), std::string::npos) << why;
        // On failure no module is left in the list.
        EXPECT_TRUE(modules.empty());
    }
}

// Every configuration of the corpus: each module read, named by the
// metadata (none falls back to its storage path) and unique.
TEST(ReadConfiguration, Corpus)
{
    const fs::path corpus = fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus" / "md";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int nFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        // extension() compares case-sensitively, so only upper-case .MD files count.
        if (entry.path().extension() != ".MD")
            continue;
        ++nFiles;
        SCOPED_TRACE(entry.path().string());
        std::vector<CConfigModule> modules;
        std::string why;
        ASSERT_TRUE(ReadConfiguration(entry.path().string(), modules, why)) << why;
        std::set<std::string> files;
        size_t nEmpty = 0;
        for (const CConfigModule& m : modules) {
            EXPECT_EQ(m.strError, "") << m.strStorage;
            // No name keeps a "_Number" storage form, so every module was found in the metadata.
            EXPECT_EQ(m.strName.find("_Number"), std::string::npos) << m.strStorage << " " << ToUtf8(m.strName);
            // File names must be unique, so writing all modules into one directory overwrites
            // none.
            EXPECT_TRUE(files.insert(SafeFileName(m.strName)).second) << ToUtf8(m.strName);
            nEmpty += m.strText.empty();
        }
        // The global module always comes first.
        EXPECT_EQ(modules.front().strName, "ГлобальныйМодуль"_w);
        std::cout << entry.path().filename().string() << ": " << modules.size() << " modules, " << nEmpty
                  << " empty\n";
    }
    // If the corpus directory exists, it must hold at least one configuration.
    EXPECT_GT(nFiles, 0);
}

} // namespace
