/*
 * Drives the ert compile dialog through its widgets, found by object name. The tests cover the
 * defaults on a first start, fields stored in settings and shown again by the next dialog, and
 * browsing into a field. They also cover pressing Compile and how success and errors reach the
 * user as message boxes. Modal file dialogs and message boxes are handled by an action queued
 * before the blocking call that opens them. The fixture sends settings into a temporary directory
 * and restores the working directory after each test, since compiling and browsing change it;
 * CompileRuns adds templates, tools and an .ert file there for whole compiles.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "CompileErtDlg.h"
#include "Cp1251.h"
#include "GuiText.h"
#include "MessageBoxSink.h"
#include "MessageBoxes.h"
#include "Notify.h"
#include "support/ErtProject.h"
#include "support/Files.h"
#include "support/MessageBoxSeen.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The object name of a field's line edit, the key under which the dialog stores its text, and the
// text it shows on a first start.
struct SField {
    const char* edit;
    const char* key;
    const char* defaultText;
};

const SField kFields[] = {
    {"edit1008", "m_FileErt", ""},
    {"edit1022", "m_Template", "Template"},
    {"edit1010", "m_Resource", "Dialog.rc"},
    {"edit1012", "m_ResourceH", "Resource.h"},
    {"edit1014", "m_ModuleCPP", "DialogDlg.cpp"},
    {"edit1016", "m_ModuleH", "DialogDlg.h"},
    {"edit1020", "m_Proekt", "OUT"},
};

QLineEdit* Field(QWidget& dialog, const char* name)
{
    // Looks the widget up by object name; a missing one is recorded as a test failure and comes
    // back as nullptr.
    auto* edit = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit;
}

QPushButton* Button(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

// Settings live in a directory of the test; the working directory is put
// back, since "Compile" and folder browsing change it.
class CompileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        // Native user settings go to the test's own new directory, so the user's settings stay
        // untouched and every dialog in a test starts with no stored values.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString((m_dir.Path() / "settings").string()));
    }
    void TearDown() override { fs::current_path(m_cwd); }

    CTempDir m_dir;
    // Initialised when the fixture is built, before any test changes the working directory.
    fs::path m_cwd = fs::current_path();
};

// Runs action on the next modal dialog that opens.
void OnNextModal(std::function<void(QWidget*)> action)
{
    // A zero timer fires only from an event loop, so the action runs once the modal dialog's own
    // loop is going. It must be queued before the call that opens the dialog, because that call
    // blocks until the dialog closes.
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        action(modal);
    });
}

} // namespace

TEST_F(CompileDialog, FirstStartShowsTheDefaults)
{
    CCompileErtDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Компиляция ert-файлов"));
    for (const SField& f : kFields)
        EXPECT_EQ(Field(dialog, f.edit)->text(), QString::fromUtf8(f.defaultText)) << f.edit;
}

// A first start away from the program's folder finds the template set
// installed with the program, and shows which folder it is; a folder
// Template in the current directory is still the one meant.
TEST_F(CompileDialog, TheDefaultTemplateFolderFallsBackOnTheInstalledSet)
{
    // installed lies under share/.../templates beside bin, and bin is passed to the dialog as its
    // second argument.
    const fs::path bin = m_dir.Path() / "root" / "bin";
    const fs::path installed = m_dir.Path() / "root" / "share" / "zandor" / "templates";
    fs::create_directories(bin);
    fs::create_directories(installed);
    // With the temporary directory as the working directory and no Template folder in it yet, the
    // dialog falls back on the installed set and shows its full path.
    fs::current_path(m_dir.Path());
    {
        CCompileErtDlg dialog(nullptr, bin);
        EXPECT_EQ(Field(dialog, "edit1022")->text(), QString::fromStdString(installed.string()));
    }
    fs::create_directory(m_dir.Path() / "Template");
    CCompileErtDlg dialog(nullptr, bin);
    EXPECT_EQ(Field(dialog, "edit1022")->text(), QStringLiteral("Template"));
}

TEST_F(CompileDialog, FieldsComeBackHoweverTheDialogEnded)
{
    // Cancel and OK both store the fields. Cancel runs first, so the OK round also shows that
    // values stored earlier are overwritten.
    const struct {
        const char* button;
        int result;
    } endings[] = {{"button2", QDialog::Rejected}, {"button1", QDialog::Accepted}};
    for (const auto& ending : endings) {
        {
            CCompileErtDlg dialog;
            for (const SField& f : kFields)
                Field(dialog, f.edit)->setText(QStringLiteral("/путь/") + QLatin1String(ending.button) +
                                               QLatin1String(f.key));
            Field(dialog, "edit1022")->clear(); // stored empty, so no default next time
            // 3000 characters are more than are stored: the next dialog shows only the first 2047.
            Field(dialog, "edit1008")->setText(QString(3000, QLatin1Char('e')));
            QTest::mouseClick(Button(dialog, ending.button), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), ending.result);
        }
        CCompileErtDlg again;
        EXPECT_EQ(Field(again, "edit1008")->text(), QString(2047, QLatin1Char('e')));
        EXPECT_EQ(Field(again, "edit1022")->text(), QString());
        for (const SField& f : kFields) {
            // The two fields checked above are skipped; every other field must come back with this
            // round's text.
            if (f.key != std::string_view("m_FileErt") && f.key != std::string_view("m_Template")) {
                EXPECT_EQ(Field(again, f.edit)->text(),
                          QStringLiteral("/путь/") + QLatin1String(ending.button) + QLatin1String(f.key));
            }
        }
        // Reading the settings directly checks that the output folder is stored under
        // Data/m_Proekt, not only shown again.
        QSettings settings(QStringLiteral("Orvane"), QStringLiteral("Zandor"));
        EXPECT_EQ(settings.value(QStringLiteral("Data/m_Proekt")).toString(),
                  QStringLiteral("/путь/") + QLatin1String(ending.button) + QStringLiteral("m_Proekt"));
    }
}

TEST_F(CompileDialog, EnterInAFieldStartsCompile)
{
    CCompileErtDlg dialog;
    const fs::path out = m_dir.Path() / "out";
    const fs::path templates = m_dir.Path() / "no-templates";
    Field(dialog, "edit1020")->setText(QString::fromStdString(out.string()));
    Field(dialog, "edit1022")->setText(QString::fromStdString(templates.string()));
    // The dialog is shown so that isVisible afterwards tells whether the compile closed it.
    dialog.show();
    CNotifyRecorder recorder;
    // Return in a field other than the file field starts the compile. The missing template folder
    // makes it report Dialog.rc as not found, with no output directory made.
    QTest::keyClick(Field(dialog, "edit1016"), Qt::Key_Return);
    EXPECT_EQ(recorder.m_messages,
              std::vector<std::string>{S("Файл не найден: "_w) + (templates / "Dialog.rc").string()});
    EXPECT_TRUE(dialog.isVisible()); // "Compile" keeps the dialog open
    EXPECT_EQ(fs::current_path(), m_cwd);
    EXPECT_FALSE(fs::exists(out));
}

// Qt separates the patterns of a line by blanks, where the system's filters
// have ";".
TEST(QtFileFilter, PairsBecomeQtFilterLines)
{
    // A description that already holds its pattern in parentheses is kept as it is. Several pairs
    // are joined by ";;", and a null filter gives a null string.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Внешние обработки 1С (*.ert)|*.ert||"), QStringLiteral("Внешние обработки 1С (*.ert)")},
        {QStringLiteral("Файл ресурсов с++(*.rc)|*.rc||"), QStringLiteral("Файл ресурсов с++(*.rc)")},
        {QStringLiteral("Texts|*.txt;*.1s|All|*||"), QStringLiteral("Texts (*.txt *.1s);;All (*)")},
        {QString(), QString()},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(QtFileFilter(filter), expected) << filter.toStdString();
}

TEST_F(CompileDialog, BrowsingAFileOffersTheFieldWithoutQuotes)
{
    const fs::path folder = m_dir.Path() / "forms";
    WriteFile(folder / "a.ert", "x");
    WriteFile(folder / "b.ert", "y");
    const QString a = QString::fromStdString((folder / "a.ert").string());
    const QString b = QString::fromStdString((folder / "b.ert").string());

    // With bFullPath the chosen file enters the field as a full path, without it as a bare file
    // name; a rejected dialog leaves the field as it was, quotes included.
    const struct {
        bool bFullPath;
        bool bAccept;
        QString result;
    } cases[] = {
        {true, true, b},
        {false, true, QStringLiteral("b.ert")},
        {true, false, QLatin1Char('"') + a + QLatin1Char('"')},
    };
    for (const auto& c : cases) {
        CCompileErtDlg dialog;
        QLineEdit* field = Field(dialog, "edit1008");
        field->setText(QLatin1Char('"') + a + QLatin1Char('"'));
        QString offered;
        OnNextModal([&](QWidget* modal) {
            auto* files = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(files, nullptr);
            // On opening, the dialog's selected file is the field's path with its quotes removed.
            offered = files->selectedFiles().value(0);
            if (c.bAccept) {
                files->selectFile(b);
                QMetaObject::invokeMethod(files, "accept");
            } else {
                files->reject();
            }
        });
        // The second argument picks a file rather than a folder dialog (see the folder test), the
        // third is a filter in the pairs form QtFileFilter takes, and the fourth is bFullPath.
        dialog.BrowseIntoField(field, false, QStringLiteral("Внешние обработки 1С (*.ert)|*.ert||"), c.bFullPath);
        EXPECT_EQ(offered, a);
        EXPECT_EQ(field->text(), c.result);
    }
}

TEST_F(CompileDialog, BrowsingAFolderStartsInTheFieldsDirectory)
{
    const fs::path folder = m_dir.Path() / "proj";
    fs::create_directories(folder / "inner");
    CCompileErtDlg dialog;
    QLineEdit* field = Field(dialog, "edit1020");
    field->setText(QString::fromStdString(folder.string()));
    QString title, start;
    OnNextModal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        title = files->windowTitle();
        start = files->directory().absolutePath();
        files->setDirectory(QString::fromStdString((folder / "inner").string()));
        QMetaObject::invokeMethod(files, "accept");
    });
    // In folder mode the text argument becomes the dialog's title instead of a filter.
    dialog.BrowseIntoField(field, true, QStringLiteral("Каталог проекта"), false);
    EXPECT_EQ(title, QStringLiteral("Каталог проекта"));
    // The folder dialog opens in the folder the field names, and choosing another folder does not
    // change the working directory.
    EXPECT_EQ(start, QString::fromStdString(folder.string()));
    EXPECT_EQ(fs::current_path(), m_cwd);
    EXPECT_EQ(field->text(), QString::fromStdString((folder / "inner").string()));
}

TEST_F(CompileDialog, SuccessNamesTheOutputDirectoryAndOffersToOpenIt)
{
    // Templates with their placeholders, and the tools beside them, where
    // the workflow looks first.
    const fs::path templates = m_dir.Path() / "Template";
    // Each template holds as many "%s" as its fill expects: one for the script and the header,
    // three for the dialog class header, seven for the module.
    WriteFile(templates / "Dialog.rc", "%s");
    WriteFile(templates / "Resource.h", "%s");
    WriteFile(templates / "DialogDlg.h", "%s%s%s");
    WriteFile(templates / "DialogDlg.cpp", "%s%s%s%s%s%s%s");
    for (const char* tool : {"stgpick", "infrax"})
        fs::create_symlink(fs::path(ZANDOR_BIN_DIR) / tool, templates / tool);

    CCompileErtDlg dialog;
    Field(dialog, "edit1008")->setText(QStringLiteral(ZANDOR_TESTS_DIR "/fixtures/ert/form.ert"));
    Field(dialog, "edit1022")->setText(QString::fromStdString(templates.string()));
    // The output field is relative, so the working directory is set first; the informative text
    // must then name the absolute folder it resolved to.
    fs::current_path(m_dir.Path());
    Field(dialog, "edit1020")->setText(QStringLiteral("OUT"));
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text, informative, open;
    OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        text = box->text();
        informative = box->informativeText();
        // open stays empty when the box has no button with that object name, and the check below
        // then fails.
        if (auto* button = box->findChild<QPushButton*>(QStringLiteral("buttonOpenOutput")))
            open = button->text();
        box->accept();
    });
    // The notify sink is swapped around the click so that the success notice shows as a message
    // box here, and the earlier sink is put back afterwards for other tests.
    const NotifySink previous = SetNotifySink({});
    InstallMessageBoxSink();
    QTest::mouseClick(Button(dialog, "button1009"), Qt::LeftButton);
    SetNotifySink(previous);
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(text, QStringLiteral("Компиляция выполнена успешно!"));
    EXPECT_EQ(informative, QStringLiteral("Проект записан в каталог ") + QString::fromStdString((m_dir.Path() / "OUT").string()));
    EXPECT_EQ(open, QStringLiteral("Открыть каталог"));
    EXPECT_TRUE(fs::exists(m_dir.Path() / "OUT" / "DialogDlg.cpp"));
}

TEST_F(CompileDialog, TheHeaderTemplateHasALabelOfItsOwn)
{
    CCompileErtDlg dialog;
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("labelModuleH"))->text(),
              QStringLiteral("Заголовок диалога C++ (*.h)"));
}

// A translator error text as a box: the message and the file on top, the
// last lines before the error with a caret under it below, in a monospace block.
TEST(MessageBoxes, TranslateErrorTextPutsTheMessageOnTop)
{
    // Source lines with <?> marking the error, then the message after the last line break. The box
    // keeps the lines up to the marked one, drops <?> and the line after it, and turns CRLF into
    // LF. The caret goes under the marker: after the tab, "А = (2" is six characters, so the caret
    // line is a tab, six spaces and ^.
    const std::string error = S("Перем А;\r\n\tА = (2<?>;\r\nБ = 1;...\nОжидается символ ')'"_w);
    SBox box;
    CloseNextMessageBox(box);
    ShowTranslateErrorText(nullptr, QStringLiteral("/data/Отчет.ert"), error);
    ASSERT_TRUE(box.bSeen);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("/data/Отчет.ert: Ожидается символ ')'"));
    EXPECT_EQ(box.informative.toStdString(),
              QStringLiteral("<p></p><pre>Перем А;\n\tА = (2;\n\t      ^</pre>").toStdString());
}

// The program's sink: every told text is a failure; source lines after an
// empty line go below the message, as they are laid out.
TEST(MessageBoxes, TheSinkShowsAnErrorWithItsSourceBelow)
{
    const struct {
        std::string told;
        QString text;
        QString informative;
    } cases[] = {
        {S("Файл не найден: Template/Dialog.rc"_w), QStringLiteral("Файл не найден: Template/Dialog.rc"), QString()},
        {S("a.ert:2:3: Ожидается слово\n\n1 | x\n2 | A <\n  |   ^\n"_w),
         QStringLiteral("a.ert:2:3: Ожидается слово"), QStringLiteral("<p></p><pre>1 | x\n2 | A &lt;\n  |   ^\n</pre>")},
    };
    const NotifySink previous = SetNotifySink({});
    InstallMessageBoxSink();
    for (const auto& c : cases) {
        SBox box;
        CloseNextMessageBox(box);
        Notify(c.told);
        ASSERT_TRUE(box.bSeen);
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.text.toStdString(), c.text.toStdString());
        EXPECT_EQ(box.informative.toStdString(), c.informative.toStdString());
    }
    SetNotifySink(previous);
}

namespace {

// A working directory as a user keeps one: the templates, with the tools
// beside them, and the .ert file; the dialog is given relative paths.
class CompileRuns : public CompileDialog {
protected:
    void SetUp() override
    {
        CompileDialog::SetUp();
        const fs::path templates = m_dir.Path() / "Template";
        MakeTemplates(templates);
        for (const char* tool : {"stgpick", "infrax"}) {
            // Here the tools are shell scripts that exec the built programs by absolute path, and
            // owner_all makes them executable.
            WriteFile(templates / tool,
                      "#!/bin/sh\nexec '" + (fs::path(ZANDOR_BIN_DIR) / tool).string() + "' \"$@\"\n");
            fs::permissions(templates / tool, fs::perms::owner_all);
        }
        fs::copy_file(fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert" / "form.ert", m_dir.Path() / "form.ert");
        fs::current_path(m_dir.Path());
    }

    // Presses "Compile" with these entries and gives what it said.
    std::vector<std::string> Compile(CCompileErtDlg& dialog, const char* ert, const char* output)
    {
        Field(dialog, "edit1008")->setText(QString::fromUtf8(ert));
        Field(dialog, "edit1020")->setText(QString::fromUtf8(output));
        // The recorder collects every notification made during the click, so the returned list is
        // everything the compile reported.
        CNotifyRecorder recorder;
        QTest::mouseClick(Button(dialog, "button1009"), Qt::LeftButton);
        return recorder.m_messages;
    }

    const std::vector<std::string> kSuccess{S("Компиляция выполнена успешно!"_w)};
};

} // namespace

TEST_F(CompileRuns, TwoCompilesInARowWithRelativePaths)
{
    CCompileErtDlg dialog;
    EXPECT_EQ(Compile(dialog, "form.ert", "OUT"), kSuccess);
    const auto first = Snapshot(m_dir.Path() / "OUT");
    // A second compile into the same folder must succeed and leave the output and the working
    // directory unchanged. No OUT folder inside OUT means the relative output path was resolved
    // only against the starting directory.
    EXPECT_EQ(Compile(dialog, "form.ert", "OUT"), kSuccess);
    EXPECT_EQ(fs::current_path(), m_dir.Path());
    EXPECT_EQ(Snapshot(m_dir.Path() / "OUT"), first);
    EXPECT_TRUE(first.count("DialogDlg.cpp") && first.count("res/app.rc2"));
    EXPECT_FALSE(first.count("OUT/"));
}

TEST_F(CompileRuns, BadTemplateKeepsThePreviousOutput)
{
    CCompileErtDlg dialog;
    ASSERT_EQ(Compile(dialog, "form.ert", "OUT"), kSuccess);
    const auto good = Snapshot(m_dir.Path() / "OUT");
    // The broken class header holds one "%s" where three are expected, and the extra resource file
    // changes too. The unchanged snapshot after the failure therefore shows no output file was
    // rewritten, even ones the failing template does not touch.
    WriteFile(m_dir.Path() / "Template" / "DialogDlg.h", "class CDialogDlg { %s };\n");
    WriteFile(m_dir.Path() / "Template" / "res" / "app.rc2", "// changed extra resources\n");
    EXPECT_EQ(Compile(dialog, "form.ert", "OUT"),
              std::vector<std::string>{S("Шаблон заголовка класса диалога: ожидается вставок \"%s\": 3, найдено: 1"_w)});
    EXPECT_EQ(Snapshot(m_dir.Path() / "OUT"), good);
}

TEST_F(CompileRuns, MissingErtMakesNoDirectory)
{
    CCompileErtDlg dialog;
    // The missing input is reported with its absolute path, and the output path's parent folder
    // new is not created.
    EXPECT_EQ(Compile(dialog, "none.ert", "new/OUT"),
              std::vector<std::string>{S("Файл не найден: "_w) + (m_dir.Path() / "none.ert").string()});
    EXPECT_FALSE(fs::exists(m_dir.Path() / "new"));
}

TEST_F(CompileRuns, NestedOutputPathIsMade)
{
    CCompileErtDlg dialog;
    EXPECT_EQ(Compile(dialog, "form.ert", "a/b/c"), kSuccess);
    EXPECT_TRUE(fs::is_regular_file(m_dir.Path() / "a" / "b" / "c" / "DialogDlg.cpp"));
    EXPECT_EQ(fs::current_path(), m_dir.Path());
}
