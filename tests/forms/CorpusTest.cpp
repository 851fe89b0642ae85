// Real dialog descriptions of external processings, with their modules,
// go through the whole conversion as the compile workflow runs it.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "CompileCheck.h"
#include "ResourceCompile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus" / "expected";

// The stream dump keeps its length prefix (FF and a 16-bit length for
// these sizes); the workflow blanks the first two bytes of it.
std::string DialogDump(const std::string& text)
{
    std::string dump = "\xFF" + std::string(1, char(text.size() & 0xFF)) + char(text.size() >> 8) + text;
    dump[0] = dump[1] = ' ';
    return dump;
}

std::vector<fs::path> CorpusDialogs()
{
    std::vector<fs::path> dialogs;
    if (fs::is_directory(kCorpus))
        for (const auto& entry : fs::directory_iterator(kCorpus))
            if (entry.path().string().ends_with(".dialog.txt"))
                dialogs.push_back(entry.path());
    std::sort(dialogs.begin(), dialogs.end());
    return dialogs;
}

// Descriptions whose project does not compile only because their module
// uses names the runtime interface does not declare: global variables of
// other modules of the configuration, platform names the built-in table
// lacks. A listed one that compiles, or fails for another reason, fails the
// test, so that the list stays true.
const std::map<std::string, std::string> kKnownGaps = {
    {"vetrf__ExtForms__Меркурий_Гашение_ВСД2", "GM, GM2: global variables of another module"},
    {"vetrf__ExtForms__Меркурий_ГлобальныйМодуль",
     "glPolzovatel, GM of other modules; ПодключитьВнешнююКомпоненту, not in the built-in table"},
    {"vetrf__Vetis__ВСД_СоздатьХС", "GM, a global variable of another module"},
    {"vetrf__Vetis__Меркурий_ГлобальныйМодуль", "ПодключитьВнешнююКомпоненту, Перечисление: not in the built-in table"},
};

fs::path ModuleOf(const fs::path& dialog)
{
    std::string name = dialog.filename().string();
    return dialog.parent_path() / (name.substr(0, name.size() - std::string(".dialog.txt").size()) + ".module.txt");
}

// Counts the records of the controls group by its braces outside quotes,
// independently of the converter's reader (fields may span lines).
std::size_t CountControlRecords(const std::string& text)
{
    std::size_t count = 0;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = text.find("{\"Controls\""); i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (!quoted && text[i] == '{')
            count += ++depth == 2;
        else if (!quoted && text[i] == '}' && --depth == 0)
            break;
    }
    return count;
}

TEST(Corpus, RealDialogsConvertWithTheirModules)
{
    const std::vector<fs::path> dialogs = CorpusDialogs();
    if (dialogs.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    for (const fs::path& dialog : dialogs) {
        SCOPED_TRACE(dialog.filename().string());
        const std::string text = ReadFile(dialog);
        ASSERT_LT(text.size(), 0x10000u);
        const std::string name = dialog.stem().stem().string();
        CFormConverter converter;
        std::string compileErrors;
        const std::string error = ErrorOf([&] {
            converter.ConvertProject(DialogDump(text), ReadFile(ModuleOf(dialog)));
            compileErrors = CompileErrors(converter, name);
        });
        const std::string message = CTranslateError::GetMessage();
        EXPECT_EQ(ToUtf8(error), "") << ToUtf8(message.substr(message.size() > 400 ? message.size() - 400 : 0));
        const auto gap = kKnownGaps.find(name);
        if (gap == kKnownGaps.end())
            EXPECT_EQ(compileErrors.substr(0, 3000), ""); // g++ writes UTF-8
        else
            EXPECT_NE(compileErrors, "") << "compiles now; remove it from kKnownGaps (" << gap->second << ")";
        if (gap != kKnownGaps.end()) {
            std::set<std::string> undeclared;
            std::string others;
            SortErrors(compileErrors, undeclared, others);
            EXPECT_EQ(others, "") << "fails for more than names (" << gap->second << ")";
        }
        EXPECT_EQ(converter.m_nDialogCount, 1);
        EXPECT_EQ(converter.m_controlIds.size(), CountControlRecords(text));

        // With line directives back to the module the project compiles as well.
        CFormConverter lined;
        lined.SetLineDirectives("DialogDlg.1s", "DialogDlg.cpp");
        std::string linedErrors;
        ErrorOf([&] {
            lined.ConvertProject(DialogDump(text), ReadFile(ModuleOf(dialog)));
            linedErrors = CompileErrors(lined, name);
        });
        EXPECT_EQ(linedErrors.empty(), compileErrors.empty()) << linedErrors.substr(0, 3000);
    }
}

// The resource script of every real form compiles with both resource
// compilers, each compiled text being the form's; the translator window's
// script of the dialog alone is the same script.
TEST(Corpus, RealDialogScriptsCompile)
{
    const std::vector<fs::path> dialogs = CorpusDialogs();
    if (dialogs.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    if (const std::string missing = resource_compile::MissingCompiler(); !missing.empty())
        GTEST_SKIP() << missing;
    for (const fs::path& dialog : dialogs) {
        SCOPED_TRACE(dialog.filename().string());
        const std::string text = ReadFile(dialog);
        CFormConverter converter;
        const std::string error = ErrorOf([&] {
            converter.ConvertProject(DialogDump(text), ReadFile(ModuleOf(dialog)));
            resource_compile::ExpectCompiledAsWritten(converter, text);
        });
        EXPECT_EQ(ToUtf8(error), "");
        EXPECT_EQ(CFormConverter().ConvertDialog(DialogDump(text)), converter.m_strResourceScript);
    }
}

} // namespace
