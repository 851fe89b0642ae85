/*
 * Tests CompileErt, which turns an external processing (.ert) into a dialog project. It fills four
 * templates (resource script, resource header, dialog class header and source) and copies the rest
 * of the template directory, such as res/app.rc2. The fixture builds a template directory in a
 * temporary folder and points SErtCompileInput at form.ert. Each test changes the input, the
 * current directory or the tool directory, runs CompileErt under a CNotifyRecorder, and checks the
 * recorded messages, the output tree and the current directory. Failure cases also check that the
 * output directory is left exactly as it was found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "Cp1251.h"
#include "ErtCompile.h"
#include "support/ErtProject.h"
#include "support/Files.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert";
const fs::path kExpected = fs::path(ZANDOR_TESTS_DIR) / "core" / "data" / "expected";
// Default directory for the helper tools; the "tools missing" case shows stgpick being looked up
// in the directory given.
const fs::path kTools = ZANDOR_BIN_DIR;

// Every entry below root, "name" for files, "name/" for directories, sorted.
std::vector<std::string> Tree(const fs::path& root)
{
    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        names.push_back(it->path().lexically_relative(root).string() + (it->is_directory() ? "/" : ""));
    std::sort(names.begin(), names.end());
    return names;
}

// A copy of a fixture whose "Dialog Stream" directory entry is changed by
// change (given the file and the offset of the entry); returns its path.
std::string WithDialogEntry(const fs::path& from, const fs::path& to,
                            const std::function<void(std::string&, std::size_t)>& change)
{
    std::string file = ReadFile(from);
    std::string name;
    // Directory entry names in a compound file are UTF-16LE, so each ASCII character is followed
    // by a zero byte.
    for (char c : std::string_view("Dialog Stream")) {
        name += c;
        name += '\0';
    }
    std::size_t entry = file.find(name);
    // Directory entries are 128 bytes long and start on 128-byte boundaries; matches elsewhere are
    // stream data and are skipped.
    while (entry != std::string::npos && entry % 128 != 0)
        entry = file.find(name, entry + 1);
    EXPECT_NE(entry, std::string::npos);
    // If the entry is missing, the expectation above fails and the copy is written unchanged.
    if (entry != std::string::npos)
        change(file, entry);
    WriteFile(to, file);
    return to.string();
}

class ErtCompile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        m_templates = m_dir.Path() / "Template";
        m_output = m_dir.Path() / "OUT";
        MakeTemplates(m_templates);
        m_input.strErt = (kFixtures / "form.ert").string();
        m_input.strResource = "Dialog.rc";
        m_input.strResourceH = "Resource.h";
        m_input.strModuleCpp = "DialogDlg.cpp";
        m_input.strModuleH = "DialogDlg.h";
        m_input.strOutput = m_output.string();
        // The template path ends in two slashes; the messages expected below show it with a single
        // separator.
        m_input.strTemplate = m_templates.string() + "//";
    }
    // Several tests change the current directory, so it is restored from the value captured at
    // construction.
    void TearDown() override { fs::current_path(m_cwd); }

    CTempDir m_dir;
    fs::path m_templates;
    fs::path m_output;
    SErtCompileInput m_input;
    // Set by each failure case; "tools missing" points it at an empty directory.
    fs::path m_tools;
    fs::path m_cwd = fs::current_path();
};

} // namespace

TEST_F(ErtCompile, FillsTheTemplatesAndCopiesTheTree)
{
    WriteFile(m_output / "keep.txt", "the user's own file");
    WriteFile(m_output / "DialogDlg.h", "an old result");
    // The second run writes over the first run's result and must give the same tree. The old
    // DialogDlg.h is replaced and keep.txt is kept.
    for (int run = 1; run <= 2; ++run) {
        CNotifyRecorder recorder;
        EXPECT_TRUE(CompileErt(m_input, kTools));
        EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Компиляция выполнена успешно!"_w)});
        EXPECT_EQ(Tree(m_output), (std::vector<std::string>{"Dialog.rc", "DialogDlg.cpp", "DialogDlg.h", "Resource.h",
                                                            "keep.txt", "res/", "res/app.rc2"}))
            << "run " << run;
        for (const char* name : {"Dialog.rc", "Resource.h", "DialogDlg.h", "DialogDlg.cpp"})
            EXPECT_EQ(ReadFile(m_output / name), FromUtf8(ReadFile(kExpected / name))) << name << ", run " << run;
        EXPECT_EQ(fs::current_path(), m_cwd);
    }
}

// Relative entries count from the current directory of the start, for the
// templates and the output alike, run after run.
TEST_F(ErtCompile, RelativePathsCountFromTheCurrentDirectory)
{
    // Relative paths below resolve against m_dir from here on.
    fs::current_path(m_dir.Path());
    m_input.strTemplate = "Template";
    m_input.strOutput = "OUT/";
    for (int run = 1; run <= 2; ++run) {
        CNotifyRecorder recorder;
        EXPECT_TRUE(CompileErt(m_input, kTools)) << "run " << run;
        EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Компиляция выполнена успешно!"_w)});
        EXPECT_EQ(fs::current_path(), m_dir.Path());
    }
    EXPECT_TRUE(fs::exists(m_output / "Dialog.rc"));
    // A second run must not nest OUT inside OUT.
    EXPECT_FALSE(fs::exists(m_output / "OUT"));
}

// Tools kept in a template directory given relative to the starting
// directory are found there and run, though they start in the run's own
// directory.
TEST_F(ErtCompile, ToolsInARelativeTemplateDirectoryRun)
{
    // The tool directory passed below is an empty temporary one, so the tools can only be found in
    // the template directory.
    for (const char* tool : {"stgpick", "infrax"})
        fs::copy_file(kTools / tool, m_templates / tool);
    fs::current_path(m_dir.Path());
    m_input.strTemplate = "Template";
    const CTempDir noTools;
    CNotifyRecorder recorder;
    EXPECT_TRUE(CompileErt(m_input, noTools.Path()));
    EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Компиляция выполнена успешно!"_w)});
}

// An output path several levels deep is made with its parents.
TEST_F(ErtCompile, MakesANestedOutputDirectory)
{
    // None of a, b or c exists before the run.
    m_input.strOutput = (m_dir.Path() / "a" / "b" / "c").string();
    CNotifyRecorder recorder;
    EXPECT_TRUE(CompileErt(m_input, kTools));
    EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Компиляция выполнена успешно!"_w)});
    EXPECT_EQ(ReadFile(m_dir.Path() / "a" / "b" / "c" / "Resource.h"), FromUtf8(ReadFile(kExpected / "Resource.h")));
}

TEST_F(ErtCompile, FailuresSayWhatIsWrongAndStop)
{
    const std::string tmpl = m_templates.string() + "/";
    const struct {
        const char* name;
        std::function<void(SErtCompileInput&)> change;
        std::vector<std::string> messages;
    } cases[] = {
        {"missing template", [&](SErtCompileInput&) { fs::remove(m_templates / "Resource.h"); },
         {S("Файл не найден: "_w) + tmpl + "Resource.h"}},
        {"empty template name", [&](SErtCompileInput& in) { in.strModuleCpp.clear(); },
         {S("Файл не найден: "_w) + tmpl}},
        {"missing ert", [&](SErtCompileInput& in) { in.strErt = (m_dir.Path() / "none.ert").string(); },
         {S("Файл не найден: "_w) + (m_dir.Path() / "none.ert").string()}},
        {"empty ert field", [&](SErtCompileInput& in) { in.strErt.clear(); }, {S("Файл не найден: "_w)}},
        {"empty dialog", [&](SErtCompileInput& in) { in.strErt = (kFixtures / "nodialog.ert").string(); },
         {S("Файл "_w) + tmpl + S("Dialog Stream пустой!"_w)}},
        // The dumps are named as such, not by the run's private directory.
        {"no module stream", [&](SErtCompileInput& in) { in.strErt = (kFixtures / "nomodule.ert").string(); },
         {S("Файл "_w) + (kFixtures / "nomodule.ert").string() +
          S(" не является внешней обработкой 1С (.ert): в нём нет потока \"MD Programm text\""_w)}},
        {"no dialog stream",
         [&](SErtCompileInput& in) {
             // Offset 2*12 is the UTF-16 position of the 'm' in "Dialog Stream"; turning it into
             // 'n' removes the stream by that name.
             in.strErt = WithDialogEntry(kFixtures / "form.ert", m_dir.Path() / "renamed.ert",
                                         [](std::string& f, std::size_t entry) { f[entry + 2 * 12] = 'n'; });
         },
         {S("Файл "_w) + (m_dir.Path() / "renamed.ert").string() +
          S(" не является внешней обработкой 1С (.ert): в нём нет потока \"Dialog Stream\""_w)}},
        {"a configuration instead",
         [&](SErtCompileInput& in) { in.strErt = (fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md").string(); },
         {S("Файл "_w) + (fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md").string() +
          S(" не является внешней обработкой 1С (.ert): в нём нет потоков \"MD Programm text\" и \"Dialog Stream\""_w)}},
        {"a directory instead", [&](SErtCompileInput& in) { in.strErt = m_templates.string(); },
         {S("Файл "_w) + m_templates.string() + S(" не является внешней обработкой 1С (.ert): это не обычный файл"_w)}},
        {"tools missing",
         [&](SErtCompileInput&) {
             fs::create_directories(m_dir.Path() / "tools");
             m_tools = m_dir.Path() / "tools";
         },
         {S("Не удалось запустить "_w) + (m_dir.Path() / "tools" / "stgpick").string() +
          S(": нет такого файла или каталога"_w)}},
        {"a text file instead",
         [&](SErtCompileInput& in) { in.strErt = (m_templates / "Resource.h").string(); },
         {S("Файл "_w) + (m_templates / "Resource.h").string() +
          S(" не является внешней обработкой 1С (.ert): это не составной файл"_w)}},
        {"dialog stream of size 0",
         [&](SErtCompileInput& in) {
             in.strErt = WithDialogEntry(kFixtures / "form.ert", m_dir.Path() / "sizeless.ert",
                                         [](std::string& f, std::size_t entry) {
                                             // Bytes 120 to 127 of a directory entry hold the
                                             // stream size; zeroing them gives a size-0 stream.
                                             // That is reported twice, as a size error and then as
                                             // an empty dialog.
                                             std::fill_n(f.begin() + std::ptrdiff_t(entry + 120), 8, '\0');
                                         });
         },
         {S("Ошибка открытия файла (неправильный размер) Dialog Stream"_w),
          S("Файл "_w) + tmpl + S("Dialog Stream пустой!"_w)}},
        {"output is a file", [&](SErtCompileInput& in) { in.strOutput = (m_templates / "ab").string(); },
         {S("Не удалось создать выходной каталог "_w) + tmpl + S("ab: это файл, а не каталог"_w)}},
        {"output is the template directory", [&](SErtCompileInput& in) { in.strOutput = m_templates.string(); },
         {S("Выходной файл совпадает с шаблоном: "_w) + tmpl + "Dialog.rc"}},
        // A source error by its place in the module, with the lines before it.
        {"source error", [&](SErtCompileInput& in) { in.strErt = (kFixtures / "badmodule.ert").string(); },
         {(kFixtures / "badmodule.ert").string() + S(":3:24: Ожидается символ ')'\n\n"_w) +
          S("1 | Перем Счетчик;\n2 | Процедура Показать(Стр)\n3 | \tСчетчик = (Счетчик + 1;\n  | \t                      ^\n"_w)}},
        {"bad template", [&](SErtCompileInput&) { WriteFile(m_templates / "DialogDlg.h", "%s %s %d"); },
         {S("Шаблон заголовка класса диалога: недопустимая вставка \"%d\" в строке 1 (допустимы только \"%s\" и \"%%\")"_w)}},
    };
    // Each failure leaves the output as it found it: missing, or holding a
    // previous result and the user's own files.
    for (const auto& c : cases) {
        // Each case runs twice: once with no output directory, and once over a previous result and
        // a user's file.
        for (bool bPrevious : {false, true}) {
            // Rebuilds the templates and resets the input, since the previous round deleted the
            // templates and a case may have changed the input.
            SetUp();
            if (bPrevious) {
                WriteFile(m_output / "DialogDlg.h", "previous result");
                WriteFile(m_output / "keep.txt", "the user's own file");
            }
            const auto before = Snapshot(m_output);
            // Reset each round because "tools missing" changes m_tools.
            m_tools = kTools;
            c.change(m_input);
            CNotifyRecorder recorder;
            EXPECT_FALSE(CompileErt(m_input, m_tools)) << c.name;
            EXPECT_EQ(recorder.m_messages, c.messages) << c.name;
            EXPECT_EQ(Snapshot(m_output), before) << c.name;
            // A failure must not create the output directory where there was none.
            EXPECT_EQ(fs::exists(m_output), bPrevious) << c.name;
            fs::remove_all(m_output);
            // Both directories are removed so the next SetUp starts fresh.
            fs::remove_all(m_templates);
        }
    }
}

TEST_F(ErtCompile, RealExternalProcessingsBecomeProjects)
{
    const fs::path corpus = fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus" / "ert";
    if (!fs::is_directory(corpus))
        GTEST_SKIP() << "no corpus at " << corpus;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        // Only lower-case .ert files count, since the comparison is case-sensitive.
        if (entry.path().extension() != ".ert")
            continue;
        ++count;
        m_input.strErt = entry.path().string();
        CNotifyRecorder recorder;
        EXPECT_TRUE(CompileErt(m_input, kTools)) << entry.path();
        EXPECT_EQ(recorder.m_messages, std::vector<std::string>{S("Компиляция выполнена успешно!"_w)})
            << entry.path();
        for (const char* name : {"Dialog.rc", "Resource.h", "DialogDlg.h", "DialogDlg.cpp"})
            EXPECT_GT(fs::file_size(m_output / name), 100u) << entry.path() << " " << name;
        // Removed so each file is compiled into an empty output.
        fs::remove_all(m_output);
    }
    EXPECT_GT(count, 0);
}
