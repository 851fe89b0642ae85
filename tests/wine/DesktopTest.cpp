// zandor.exe's windows under Wine, driven by window_driver.exe as a person
// would use them: the compile dialog against the Linux program's ert
// compile, its message boxes and remembered fields, and the translator
// window against the Linux translator. Each test leaves pictures of the
// windows it saw in build/windows/screenshots.
#include <gtest/gtest.h>

#include <iostream>

#include "tooltest/ToolRun.h"
#include "support/ErtProject.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"
#include "wine/LinuxZandor.h"
#include "CommandLine.h"
#include "CompileFields.h"
#include "Cp1251.h"
#include "ErtCompile.h"
#include "LargeModule.h"
#include "MessageText.h"
#include "SampleModule.h"
#include "SourceTranslation.h"
#include "UnicodeText.h"
#include "Version.h"

namespace {

using namespace tooltest;
using Script = std::vector<std::vector<std::string>>;

const fs::path kErtFixtures = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert";

// Windows' numbers of the messages the tests send the panes.
constexpr int kEmSetSel = 0x00B1;
constexpr int kWmChar = 0x0102;
constexpr int kWmCut = 0x0300;
constexpr int kWmPaste = 0x0302;
constexpr int kWmUndo = 0x0304;

// The driver's marks for line ends and tabs in texts.
std::string Marked(const std::string& text)
{
    std::string marked;
    for (char c : text)
        marked += c == '\n' ? std::string("↵") : c == '\t' ? std::string("⇥") : std::string(1, c);
    return marked;
}

// Source lines as the box shows them: tabs to stops of four columns.
std::string Expanded(const std::string& text)
{
    std::string expanded;
    size_t nColumn = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\t') {
            expanded.append(4 - nColumn % 4, ' ');
            nColumn += 4 - nColumn % 4;
            continue;
        }
        expanded += text[i];
        // A column per character: UTF-8 continuation bytes take none.
        if (text[i] == '\n')
            nColumn = 0;
        else if ((text[i] & 0xC0) != 0x80)
            ++nColumn;
    }
    return expanded;
}

std::string Shot(const std::string& name)
{
    const fs::path shots = fs::path(ZANDOR_BIN_DIR).parent_path() / "screenshots";
    fs::create_directories(shots);
    return Arg(shots / (name + ".png"));
}

class Desktop : public ::testing::Test {
protected:
    // The display itself is set for every Wine test (WineEnvironment.cpp).
    void SetUp() override
    {
        if (ReadFile(ZANDOR_WINE_PREFIX ".display").empty())
            GTEST_SKIP() << "no X display for the windows: " << ReadFile(ZANDOR_WINE_PREFIX ".no-display");
    }

    // Runs the script in the work directory with the driver and zandor.exe
    // of binDir, and gives what the driver told.
    std::string Drive(const Script& script, const fs::path& binDir = BinDir())
    {
        std::string text;
        for (const auto& line : script) {
            for (size_t i = 0; i < line.size(); ++i)
                text += (i ? "\t" : "") + line[i];
            text += "\n";
        }
        WriteFile(m_work.Path() / "script.txt", text);
        CTempDir logs;
        CProcessOptions options;
        options.workDir = m_work.Path();
        options.stdoutPath = logs.Path() / "out";
        options.stderrPath = logs.Path() / "err";
        options.timeLimit = std::chrono::minutes(3);
        const CProcessResult result = RunProcess(
            ZANDOR_WINE, {Arg(binDir / "window_driver.exe"), Arg(m_work.Path() / "script.txt")}, options);
        EXPECT_EQ(result.end, CProcessResult::kExited);
        return UnixLines(ReadFile(options.stdoutPath));
    }

    // The commands that fill the compile dialog's fields, in the order of
    // kCompileFields.
    static Script Fill(const std::vector<std::string>& texts)
    {
        Script fill;
        for (size_t i = 0; i < texts.size(); ++i)
            fill.push_back({"set", std::to_string(kCompileFields[i].nEdit), texts[i]});
        return fill;
    }

    CTempDir m_work;
};

Script operator+(Script a, const Script& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Enter in a field compiles; the success box names the output directory;
// the project is the Linux program's with CR LF in the generated files.
TEST_F(Desktop, TheCompileDialogCompilesAsTheLinuxProgram)
{
    const fs::path templates = m_work.Path() / "Шаблоны";
    MakeTemplates(templates);
    std::vector<fs::path> erts{m_work.Path() / "Обработки" / "Форма.ert"};
    fs::create_directories(erts[0].parent_path());
    fs::copy_file(kErtFixtures / "form.ert", erts[0]);
    if (fs::exists(Corpus() / "ert"))
        for (const CCorpusFile& file : CorpusFiles({"ert"}))
            erts.push_back(file.path);

    Script script{{"start"}, {"window", "Компиляция ert-файлов"}};
    std::string expected = "window Компиляция ert-файлов\n";
    for (size_t i = 0; i < erts.size(); ++i) {
        const fs::path output = m_work.Path() / ("Проект " + std::to_string(i));
        script = script + Fill({Arg(erts[i]), Arg(templates), "Dialog.rc", "Resource.h", "DialogDlg.cpp",
                                "DialogDlg.h", Arg(output)});
        if (i == 0)
            script.push_back({"shot", Shot("windows-compile-dialog")});
        // Enter once the last compile has ended, as a person would see it.
        script = script + Script{{"wait-enabled", "1009"}, {"key", "1020", "13"}, {"box"}};
        if (i == 0)
            script.push_back({"shot", Shot("windows-compile-success")});
        script = script + Script{{"click", "1"}, {"window", "Компиляция ert-файлов"}};
        expected += "box\n  1041: Компиляция выполнена успешно!\n  1042: Проект записан в каталог " + Arg(output) +
                    "\n  1044: Открыть каталог\n  1: OK\nwindow Компиляция ert-файлов\n";
    }
    script = script + Script{{"click", "2"}, {"wait-exit"}};
    expected += "exit 0\n";
    EXPECT_EQ(Drive(script), expected);

    for (size_t i = 0; i < erts.size(); ++i) {
        SCOPED_TRACE(erts[i].string());
        const fs::path linux = m_work.Path() / ("Linux " + std::to_string(i));
        const CRun run = RunLinuxZandor(
            {"--ert", erts[i].string(), "--templates", templates.string() + "/", "-o", linux.string()}, m_work.Path());
        ASSERT_EQ(run.nStatus, 0) << run.err;
        std::map<std::string, std::string> project = Snapshot(linux);
        for (auto& [name, text] : project)
            if (name == "Dialog.rc" || name == "Resource.h" || name == "DialogDlg.h" || name == "DialogDlg.cpp")
                text = WindowsLines(text);
        EXPECT_EQ(Snapshot(m_work.Path() / ("Проект " + std::to_string(i))), project);
    }
}

// A source error in the .ert: its place, message and lines in the box, as
// the Linux program tells them, and the output directory as it was. Escape
// leaves the dialog.
TEST_F(Desktop, ASourceErrorIsToldInABoxAndTheOutputStaysAsItWas)
{
    const fs::path templates = m_work.Path() / "Шаблоны";
    MakeTemplates(templates);
    const fs::path ert = m_work.Path() / "Ошибка.ert";
    fs::copy_file(kErtFixtures / "badmodule.ert", ert);
    const fs::path output = m_work.Path() / "Проект";
    WriteFile(output / "keep.txt", "mine");

    // What the Linux program's message box shows for the same compile.
    std::string told;
    {
        CNotifyRecorder recorder;
        SErtCompileInput input{ert.string(), "Dialog.rc", "Resource.h", "DialogDlg.cpp", "DialogDlg.h",
                               output.string(), templates.string()};
        EXPECT_FALSE(CompileErt(input, ZANDOR_LINUX_BIN_DIR));
        ASSERT_EQ(recorder.m_messages.size(), 1u);
        told = recorder.m_messages[0];
    }
    SMessageBox box = MessageOf(told, {ert.string(), output});
    ASSERT_EQ(box.strText.find(ert.string()), 0u) << box.strText;
    ASSERT_FALSE(box.strSource.empty());
    box.strText.replace(0, ert.string().size(), Arg(ert));

    const std::string said = Drive(Script{{"start"}, {"window", "Компиляция ert-файлов"}} +
                                   Fill({Arg(ert), Arg(templates), "Dialog.rc", "Resource.h", "DialogDlg.cpp",
                                         "DialogDlg.h", Arg(output)}) +
                                   Script{{"click", "1009"},
                                          {"box"},
                                          {"shot", Shot("windows-compile-error")},
                                          {"click", "1"},
                                          {"window", "Компиляция ert-файлов"},
                                          {"wait-enabled", "2"},
                                          {"key", "1008", "27"},
                                          {"wait-exit"}});
    EXPECT_EQ(said, "window Компиляция ert-файлов\nbox\n  1041: " + box.strText + "\n  1043: " + Marked(Expanded(box.strSource)) +
                        "\n  1: OK\nwindow Компиляция ert-файлов\nexit 0\n");
    EXPECT_EQ(Listing(output), std::vector<std::string>{"keep.txt"});
}

// Cancel stores every field, an empty one too, and the next start shows
// them; the registry holds them where Windows programs keep settings.
TEST_F(Desktop, CancelKeepsTheFieldsForTheNextStart)
{
    const std::vector<std::string> texts{"Z:\\Обработки\\Отчёт.ert", "Мои шаблоны", "Диалог.rc", "Ресурсы.h",
                                         "Модуль.cpp", "Модуль.h", ""};
    Script script = Script{{"start"}, {"window", "Компиляция ert-файлов"}} + Fill(texts) +
                    Script{{"click", "2"}, {"wait-exit"}};
    std::string expected = "window Компиляция ert-файлов\nexit 0\n";
    for (size_t i = 0; i < texts.size(); ++i) {
        script.push_back({"reg", "Data", std::string(kCompileFields[i].key)});
        expected += "reg Data " + std::string(kCompileFields[i].key) + ": " + texts[i] + "\n";
    }
    script = script + Script{{"start"}, {"window", "Компиляция ert-файлов"}};
    expected += "window Компиляция ert-файлов\n";
    for (size_t i = 0; i < texts.size(); ++i) {
        script.push_back({"text", std::to_string(kCompileFields[i].nEdit)});
        expected += "text " + std::to_string(kCompileFields[i].nEdit) + ": " + texts[i] + "\n";
    }
    script = script + Script{{"click", "2"}, {"wait-exit"}};
    expected += "exit 0\n";
    EXPECT_EQ(Drive(script), expected);
}

// "Вручную..." leads to the translator window; a module typed there becomes
// the C++ of the Linux translator, an error is told in the status line, and
// the About box names the version.
TEST_F(Desktop, TheTranslatorWindowTranslatesAsTheLinuxTranslator)
{
    const std::string module = ToUtf8(kSampleModule);
    const STranslation translation = TranslateSource(Utf16FromUtf8(module), ETranslateMode::kModule);
    ASSERT_TRUE(translation.bOk);
    WriteFile(m_work.Path() / "expected.cpp", ToUtf8(translation.strResult));
    const std::string typo = "Б = (2;";
    const STranslation error = TranslateSource(Utf16FromUtf8(module + typo), ETranslateMode::kModule);
    ASSERT_FALSE(error.bOk);
    const std::string status =
        std::to_string(error.nLine) + ":" + std::to_string(error.nColumn) + ": " + ToUtf8(error.strMessage);

    const std::string said = Drive({{"start"},
                                    {"window", "Компиляция ert-файлов"},
                                    {"click", "1"},
                                    {"window", "Zandor"},
                                    {"checked", "1005"},
                                    {"set", "1000", ""},
                                    {"type", "1000", Marked(module)},
                                    {"wait-text", "1003", "@" + Arg(m_work.Path() / "expected.cpp")},
                                    {"shot", Shot("windows-translator-window")},
                                    {"type", "1000", typo},
                                    {"wait-text", "1002", status},
                                    {"shot", Shot("windows-translator-error")},
                                    {"command", "32773"},
                                    {"window", "О программе Zandor"},
                                    {"text", "1030"},
                                    {"shot", Shot("windows-about-box")},
                                    {"click", "1"},
                                    {"window", "Zandor"},
                                    {"close"},
                                    {"wait-exit"}});
    EXPECT_EQ(said, "window Компиляция ert-файлов\nwindow Zandor\nchecked 1005: 1\ntext 1003 as expected\n"
                    "text 1002 as expected\nwindow О программе Zandor\ntext 1030: Zandor Version " +
                        std::string(kVersion) + "\nwindow Zandor\nexit 0\n");
}

// The panes are views of their own that answer the edit control's
// messages: typed characters, Backspace, a selection typed over, undo step
// by step (characters typed in a row are one step), cut and paste of lines.
// The result pane takes no edit.
TEST_F(Desktop, TheSourcePaneEditsAsAnEditControl)
{
    const std::string module = ToUtf8(kSampleModule);
    const STranslation translation = TranslateSource(Utf16FromUtf8(module), ETranslateMode::kModule);
    ASSERT_TRUE(translation.bOk);
    WriteFile(m_work.Path() / "expected.cpp", ToUtf8(translation.strResult));
    const std::string wmChar = std::to_string(kWmChar);
    const std::string setSel = std::to_string(kEmSetSel);
    const std::string undo = std::to_string(kWmUndo);
    const struct {
        Script steps;
        std::string text; // of the source pane after the steps
    } kEdits[] = {
        {{{"set", "1000", ""}, {"type", "1000", "Аб⇥в"}}, "Аб⇥в"},
        {{{"send", "1000", wmChar, "8", "1"}}, "Аб⇥"},
        {{{"send", "1000", setSel, "0", "1"}, {"type", "1000", "Яю"}}, "Яюб⇥"},
        {{{"send", "1000", undo, "0", "0"}}, "Аб⇥"},
        {{{"send", "1000", undo, "0", "0"}}, "Аб⇥в"},
        {{{"send", "1000", undo, "0", "0"}}, ""},
        {{{"type", "1000", "x↵y"}}, "x↵y"},
        {{{"send", "1000", setSel, "0", "-1"}, {"send", "1000", std::to_string(kWmCut), "0", "0"}}, ""},
        {{{"send", "1000", std::to_string(kWmPaste), "0", "0"},
          {"send", "1000", std::to_string(kWmPaste), "0", "0"}},
         "x↵yx↵y"},
        // Offsets count a line end as two characters, as the edit control's.
        {{{"send", "1000", setSel, "1", "4"}, {"type", "1000", "-"}}, "x-x↵y"},
    };
    Script script{{"start"}, {"window", "Компиляция ert-файлов"}, {"click", "1"}, {"window", "Zandor"}};
    std::string expected = "window Компиляция ert-файлов\nwindow Zandor\n";
    for (const auto& edit : kEdits) {
        script.insert(script.end(), edit.steps.begin(), edit.steps.end());
        script.push_back({"text", "1000"});
        expected += "text 1000: " + edit.text + "\n";
    }
    script = script + Script{{"set", "1000", ""},
                             {"type", "1000", Marked(module)},
                             {"wait-text", "1003", "@" + Arg(m_work.Path() / "expected.cpp")},
                             {"send", "1003", setSel, "0", "-1"},
                             {"type", "1003", "z"},
                             {"send", "1003", std::to_string(kWmPaste), "0", "0"},
                             {"send", "1003", undo, "0", "0"},
                             {"wait-text", "1003", "@" + Arg(m_work.Path() / "expected.cpp")},
                             {"set", "1000", ""},
                             {"close"},
                             {"wait-exit"}};
    expected += "text 1003 as expected\ntext 1003 as expected\nexit 0\n";
    EXPECT_EQ(Drive(script), expected);
}

// A module of a megabyte pasted into the source pane is translated as a
// small one is; how long the paste took and the longest the window kept a
// message waiting are figures in the log, not limits. (Pasted: Wine passes
// no text of that size in a WM_SETTEXT from another program.)
TEST_F(Desktop, AModuleOfAMegabytePastedIsTranslated)
{
    const std::string module = ToUtf8(large_module::Module(1 << 20, false));
    const STranslation translation = TranslateSource(Utf16FromUtf8(module), ETranslateMode::kModule);
    ASSERT_TRUE(translation.bOk);
    WriteFile(m_work.Path() / "module.1s", module);
    WriteFile(m_work.Path() / "expected.cpp", ToUtf8(translation.strResult));
    const std::string said = Drive({{"start"},
                                    {"window", "Компиляция ert-файлов"},
                                    {"click", "1"},
                                    {"window", "Zandor"},
                                    {"set", "1000", ""},
                                    {"paste", "1000", "@" + Arg(m_work.Path() / "module.1s")},
                                    {"responsive", "3000"},
                                    {"wait-text", "1003", "@" + Arg(m_work.Path() / "expected.cpp")},
                                    {"type", "1000", "Перем Новая;↵"},
                                    {"responsive", "2000"},
                                    {"set", "1000", ""},
                                    {"close"},
                                    {"wait-exit"}});
    std::cout << said;
    EXPECT_NE(said.find("text 1003 as expected\n"), std::string::npos) << said;
    EXPECT_NE(said.find("exit 0\n"), std::string::npos) << said;
}

// The 32-bit build, made beside the 64-bit one, where Wine runs 32-bit
// programs (Debian's wine32, and a kernel that runs 32-bit programs at all;
// elsewhere its programs are read, not run: WindowsFolder's tests): the
// same windows, the same project.
TEST_F(Desktop, The32BitBuildCompilesAsThe64BitOne)
{
    const fs::path x86 = ZANDOR_WINDOWS_X86_BIN_DIR;
    if (!fs::exists(x86 / "window_driver.exe"))
        GTEST_SKIP() << "no 32-bit build in " << x86;
    CTempDir logs;
    CProcessOptions options;
    options.stdoutPath = logs.Path() / "out";
    options.stderrPath = options.stdoutPath;
    const CProcessResult version = RunProcess(ZANDOR_WINE, {Arg(x86 / "zandor.com"), "--version"}, options);
    if (version.end != CProcessResult::kExited || version.nStatus != 0)
        GTEST_SKIP() << "Wine runs no 32-bit program here (no wine32, or a kernel without 32-bit support): "
                     << ReadFile(options.stdoutPath);
    const fs::path templates = m_work.Path() / "Шаблоны";
    MakeTemplates(templates);
    const fs::path ert = m_work.Path() / "Форма.ert";
    fs::copy_file(kErtFixtures / "form.ert", ert);
    std::map<std::string, std::string> projects[2];
    for (const fs::path& bin : {BinDir(), x86}) {
        SCOPED_TRACE(bin.string());
        const fs::path output = m_work.Path() / bin.parent_path().filename();
        EXPECT_EQ(Drive(Script{{"start"}, {"window", "Компиляция ert-файлов"}} +
                            Fill({Arg(ert), Arg(templates), "Dialog.rc", "Resource.h", "DialogDlg.cpp",
                                  "DialogDlg.h", Arg(output)}) +
                            Script{{"click", "1009"}, {"box"}, {"click", "1"}, {"window", "Компиляция ert-файлов"},
                                   {"click", "2"}, {"wait-exit"}},
                        bin),
                  "window Компиляция ert-файлов\nbox\n  1041: Компиляция выполнена успешно!\n"
                  "  1042: Проект записан в каталог " + Arg(output) +
                      "\n  1044: Открыть каталог\n  1: OK\nwindow Компиляция ert-файлов\nexit 0\n");
        projects[bin == x86] = Snapshot(output);
    }
    EXPECT_EQ(projects[1], projects[0]);
    EXPECT_EQ(projects[0].count("DialogDlg.cpp"), 1u);
}

// The template field's default finds the template set of the zip beside
// the program when the current folder has none.
TEST_F(Desktop, TheDefaultTemplateFolderIsTheOneOfTheZip)
{
    const fs::path package = m_work.Path() / "Zandor";
    fs::copy(ZANDOR_WINDOWS_PACKAGE_DIR, package, fs::copy_options::recursive);
    fs::copy_file(BinDir() / "window_driver.exe", package / "window_driver.exe");
    ASSERT_TRUE(fs::is_directory(package / "templates"));
    EXPECT_EQ(Drive({{"start"},
                     {"window", "Компиляция ert-файлов"},
                     {"set", "1022", "Template"},
                     {"click", "2"},
                     {"wait-exit"},
                     {"start"},
                     {"window", "Компиляция ert-файлов"},
                     {"text", "1022"},
                     {"click", "2"},
                     {"wait-exit"}},
                    package),
              "window Компиляция ert-файлов\nexit 0\nwindow Компиляция ert-файлов\ntext 1022: " +
                  Arg(package / "templates") + "\nexit 0\n");
}

// A file dropped on zandor.exe in Explorer starts it with one argument and
// no console: the usage comes in a box instead of nowhere.
TEST_F(Desktop, WithoutAConsoleTheCommandLineAnswersInABox)
{
    std::string usage;
    {
        CNotifyRecorder recorder;
        ShowUsage();
        ASSERT_EQ(recorder.m_messages.size(), 1u);
        usage = ToUtf8(recorder.m_messages[0]);
    }
    EXPECT_EQ(Drive({{"start", Arg(m_work.Path() / "Отчёт.md")}, {"box"}, {"click", "1"}, {"wait-exit"}}),
              "box\n  1041: " + Marked(usage) + "\n  1: OK\nexit 2\n");
}

} // namespace
