/*
 * Drives CZandorDlg the way a user would. Its widgets are found by object name, text is typed as
 * key events, buttons are clicked, and the tests wait on translationShown for the translation that
 * follows a typing pause. Results are compared with expected files or with CModuleTranslator's own
 * output given CR LF line ends. The fixture points the user-scope native QSettings at a temporary
 * directory, so each test starts without stored settings, and text saved on close can be read back
 * by a new dialog within the same test. The tests cover translating, error marks, line links
 * between the panes, read-only output, opening and saving in both encodings, ERT containers and
 * the about box.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include "CodeEditor.h"
#include "Cp1251.h"
#include "GuiText.h"
#include "ModuleTranslator.h"
#include "StatusLine.h"
#include "System.h"
#include "Version.h"
#include "ZandorDlg.h"
#include "support/Files.h"
#include "support/MessageBoxSeen.h"
#include "support/NotifyRecorder.h"
#include "support/Text.h"

namespace {

template <class T>
T* Child(QWidget& dialog, const char* name)
{
    // A missing child is recorded as a failure that names it, and the possibly null pointer is
    // still returned to the caller.
    auto* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

CCodeEditor* Source(QWidget& dialog)
{
    return Child<CCodeEditor>(dialog, "edit1000");
}

CCodeEditor* ResultPane(QWidget& dialog)
{
    return Child<CCodeEditor>(dialog, "edit1003");
}

QString Status(QWidget& dialog)
{
    return Child<CStatusLine>(dialog, "statusLine")->text();
}

std::string Result(QWidget& dialog)
{
    std::string text;
    // The text comes back through GetEditText, so it is Windows-1251 bytes with CR LF line ends,
    // as the editor helpers test requires.
    EXPECT_TRUE(GetEditText(*ResultPane(dialog), text));
    return text;
}

// Types text as key presses; QTest::keyClicks knows Latin letters only.
void Type(QWidget* widget, const QString& text)
{
    // Each QChar goes out as its own click with Key_unknown and the character as the event text,
    // so Cyrillic letters reach the widget as typed text.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void Translate(QWidget& dialog)
{
    QTest::mouseClick(Child<QPushButton>(dialog, "button1004"), Qt::LeftButton);
}

// Waits until the translation after the typing pause is shown.
bool WaitForLiveTranslation(CZandorDlg& dialog)
{
    // The spy is made before waiting so that an emission during the wait is caught. The wait gives
    // up after 10000 ms and returns false.
    QSignalSpy shown(&dialog, &CZandorDlg::translationShown);
    return shown.wait(10000);
}

// What the translator itself makes of a module typed in the window, with
// the line ends of a Windows edit control.
std::string ModuleCpp(const QString& typed)
{
    std::string source;
    EXPECT_TRUE(FromQString(typed, source));
    CModuleTranslator translator;
    // CR LF is added to the source before translating, and again to the result, so the text
    // matches what the result pane hands back.
    return WithCrLf(translator.TranslateModule(WithCrLf(source), ""));
}

// Each test starts as the first start: no stored settings.
class TranslatorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The temporary directory exists for the whole test, and the settings path points into it
        // before any dialog is made and reads its stored state.
        ASSERT_TRUE(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    }

    QTemporaryDir m_settings;
};

} // namespace

TEST_F(TranslatorWindow, SampleModuleBecomesCppWithCrLfLineEnds)
{
    CZandorDlg dialog;
    // On a first start the module mode radio button is the one chosen, and the source holds a
    // sample module with 14 line breaks.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "radio1005")->isChecked());
    EXPECT_EQ(Source(dialog)->toPlainText().count(QLatin1Char('\n')), 14);
    CNotifyRecorder recorder;
    Translate(dialog);
    // The translation the translator tests check in, with the line ends of
    // a Windows edit control.
    const std::string expected = WithCrLf(ReadFile(ZANDOR_TESTS_DIR "/translator/data/sample_module.cpp.expected"));
    // Stops here if the expected file gave no text, so that an empty expectation cannot stand in
    // for a real comparison.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(Result(dialog), expected);
    EXPECT_TRUE(recorder.m_messages.empty());
}

TEST_F(TranslatorWindow, DialogModeGivesTheResourceScript)
{
    CZandorDlg dialog;
    // radio1006 switches to dialog description mode, which yields a resource script instead of
    // C++.
    Child<QRadioButton>(dialog, "radio1006")->setChecked(true);
    Source(dialog)
        ->setPlainText(QStringLiteral(
            "{\"Dialogs\",\n{\"Frame\",{\"8\",\"0\",\"0\",\"0\",\"400\",\"0\",\"0\",\"0\",\"204\",\"1\",\"2\",\"1\","
            "\"34\",\"Arial\",\"100\",\"50\",\"Окно\",\"\",\"\",\"0\",\"\",}},\n{\"Controls\",\n"
            "{\"Имя\",\"1CEDIT\",\"1342177280\",\"5\",\"5\",\"60\",\"12\",\"0\",\"0\",\"4153\",\"\",\"\",\"Имя\","
            "\"-1\",\"N\",\"0\",\"0\",\"0\",\"0\",\"16384\",\"\",\"\",\"\",\"0\",\"-11\",\"0\",\"0\",\"0\",\"0\",\"0\","
            "\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"MS Sans Serif\",\"-1\",\"-1\",\"0\",\"Основной\",\"\"}}}"));
    Translate(dialog);
    // The rule line is 77 slashes. The control's name appears in Latin letters in its IDC_
    // identifier.
    EXPECT_EQ(Result(dialog),
              FromUtf8("//Zandor generated resource script.\r\n//\r\n\r\n" + std::string(77, '/') +
                       "\r\n//\r\n// Dialog\r\n//\r\n\r\n"
                       "IDD_1CDIALOG1 DIALOG DISCARDABLE  0, 0, 100, 50\r\n"
                       "\t\tSTYLE DS_MODALFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_CAPTION | WS_SYSMENU\r\n"
                       "\t\tCAPTION \"Окно\"\r\n"
                       "\t\tFONT 4, \"Arial\"\r\n"
                       "\t\tBEGIN\r\n"
                       "EDITTEXT IDC_Imya,5,5,60,12,ES_AUTOHSCROLL | ES_NUMBER |  WS_DISABLED \r\n"
                       "\t\t\tEND\r\n"));
}

TEST_F(TranslatorWindow, TypingTranslatesWithoutTheButton)
{
    CZandorDlg dialog;
    // The dialog is shown so that a live translation of the sample module starts by itself, and
    // the first wait consumes it before the source is cleared.
    dialog.show();
    ASSERT_TRUE(WaitForLiveTranslation(dialog)); // the sample module
    Source(dialog)->clear();
    Source(dialog)->setFocus();
    CNotifyRecorder recorder;
    Type(Source(dialog), QStringLiteral("Сумма = 1;"));
    ASSERT_TRUE(WaitForLiveTranslation(dialog));
    EXPECT_EQ(Result(dialog), ModuleCpp(QStringLiteral("Сумма = 1;")));
    EXPECT_EQ(Status(dialog), QString());
    EXPECT_FALSE(ResultPane(dialog)->IsStale());

    // The mode counts too: the same text as a dialog description is none.
    Child<QRadioButton>(dialog, "radio1006")->setChecked(true);
    ASSERT_TRUE(WaitForLiveTranslation(dialog));
    EXPECT_TRUE(Status(dialog).startsWith(QStringLiteral("В тексте нет описания диалога"))) << Status(dialog).toStdString();
    EXPECT_TRUE(recorder.m_messages.empty());
}

TEST_F(TranslatorWindow, AnErrorIsUnderlinedAndToldWithItsPlace)
{
    const struct {
        const char* radio;
        QString source;
        QString status;      // the status line
        QString underlined;  // the marked characters of the source
    } cases[] = {
        {"radio1005", QStringLiteral("Перем А;\nА = (2;\n"), QStringLiteral("2:7: Ожидается символ ')'"),
         QStringLiteral(";")},
        {"radio1005", QStringLiteral("Перем А;\nПроцедура П()\n\tА = 1 2;\nКонецПроцедуры\n"),
         QStringLiteral("3:9: Ожидается ключевое слово КОНЕЦПРОЦЕДУРЫ (ENDPROCEDURE)"), QStringLiteral(";")},
        // At the end of the text the last character is marked.
        {"radio1005", QStringLiteral("Если А Тогда\n\tБ = 1;\n"), QStringLiteral("2:8: Ожидается слово"),
         QStringLiteral(";")},
        // A "//cpp:" line shortens what the translator reads, not the lines.
        {"radio1005", QStringLiteral("Б = 1; //cpp: int x = 0;\nА = (2;\n"),
         QStringLiteral("2:7: Ожидается символ ')'"), QStringLiteral(";")},
        {"radio1005", QStringLiteral("А = 1;\nБ = \"中\";\n"),
         QStringLiteral("2:6: Символ U+4E2D не входит в кодировку Windows-1251: перевод не выполнен"),
         QStringLiteral("中")},
        {"radio1006", QStringLiteral("{\"Dialogs\",{\"Frame\",{\"8\"}}"), QStringLiteral("1:25: Ожидается символ ','"),
         QStringLiteral("}")},
    };
    // Each case gets a fresh dialog. Waiting once before setting the source makes good hold the
    // translation of the sample module, which an error must leave in place.
    for (const auto& c : cases) {
        CZandorDlg dialog;
        Child<QRadioButton>(dialog, c.radio)->setChecked(true);
        ASSERT_TRUE(WaitForLiveTranslation(dialog));
        const std::string good = Result(dialog);
        Source(dialog)->setPlainText(c.source);
        ASSERT_TRUE(WaitForLiveTranslation(dialog));
        // The status reads line:column with both counted from 1. In "А = (2;" the semicolon is
        // column 7.
        EXPECT_EQ(Status(dialog).toStdString(), c.status.toStdString());
        EXPECT_EQ(Source(dialog)->ErrorSpan().selectedText().toStdString(), c.underlined.toStdString()) << c.status.toStdString();
        ASSERT_EQ(Source(dialog)->extraSelections().size(), 1);
        EXPECT_EQ(Source(dialog)->extraSelections()[0].format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
        // The last good translation stays, greyed; the source is untouched.
        EXPECT_EQ(Result(dialog), good);
        EXPECT_TRUE(ResultPane(dialog)->IsStale());
        EXPECT_EQ(Source(dialog)->toPlainText(), c.source);

        // A click on the status line leads to the error.
        Source(dialog)->moveCursor(QTextCursor::End);
        QTest::mouseClick(Child<CStatusLine>(dialog, "statusLine"), Qt::LeftButton);
        EXPECT_EQ(Source(dialog)->textCursor().position(), Source(dialog)->ErrorSpan().selectionStart());
    }
}

TEST_F(TranslatorWindow, ButtonOnAnErrorSaysSoInABoxAndMovesTheCursor)
{
    CZandorDlg dialog;
    Source(dialog)->setPlainText(QStringLiteral("Перем А;\nА = (2;\n"));
    SBox box;
    // The box is modal and Translate blocks until it closes, so the closer is armed before the
    // click.
    CloseNextMessageBox(box);
    Translate(dialog);
    ASSERT_TRUE(box.bSeen);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Ошибка!"));
    // The informative text repeats the message and quotes the lines up to the error, with a caret
    // under column 7.
    EXPECT_EQ(box.informative.toStdString(), QStringLiteral("<p>2:7: Ожидается символ ')'</p>"
                                              "<pre>1 | Перем А;\n2 | А = (2;\n  |       ^\n</pre>").toStdString());
    // Position 15 is the semicolon: "Перем А;" plus its line break is 9 characters, and "А = (2"
    // adds 6 more.
    EXPECT_EQ(Source(dialog)->textCursor().position(), 15);
    EXPECT_EQ(Status(dialog), QStringLiteral("2:7: Ожидается символ ')'"));

    // Text without a dialog description is told as such, not as an empty script.
    Child<QRadioButton>(dialog, "radio1006")->setChecked(true);
    Source(dialog)->setPlainText(QStringLiteral("Сообщить(1);"));
    // The record is reset before reuse, so bSeen from the first box cannot pass this check.
    CloseNextMessageBox(box = {});
    Translate(dialog);
    ASSERT_TRUE(box.bSeen);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("В тексте нет описания диалога"))) << box.text.toStdString();
}

// The cursor on a 1C line marks the C++ lines made from it, and the cursor
// on a C++ line marks the 1C line it came from.
TEST_F(TranslatorWindow, CorrespondingLinesAreMarkedBothWays)
{
    CZandorDlg dialog;
    Source(dialog)->setPlainText(QStringLiteral("Процедура П()\n\tА = 1;\nКонецПроцедуры\nП();\n"));
    Translate(dialog);
    // After the header block's four lines: CValue A; | void P() | { | \tA=1; | } | void OnOpen0(void) | { | \tP(); | }
    ASSERT_EQ(ResultPane(dialog)->document()->findBlockByNumber(7).text(), QStringLiteral("\tA=1;"));
    const auto placeCursor = [](CCodeEditor* editor, int line) {
        editor->setTextCursor(QTextCursor(editor->document()->findBlockByNumber(line)));
    };
    const struct {
        int nSourceLine; // from 0
        QList<int> made;
    } fromSource[] = {{0, {5, 6}}, {1, {4, 7}}, {2, {8}}, {3, {9, 10, 11, 12}}, {4, {}}};
    for (const auto& c : fromSource) {
        placeCursor(Source(dialog), c.nSourceLine);
        EXPECT_EQ(ResultPane(dialog)->MarkedLines(), c.made) << c.nSourceLine;
        EXPECT_EQ(Source(dialog)->MarkedLines(), QList<int>());
    }
    const struct {
        int nCppLine; // from 0
        QList<int> from;
    } fromResult[] = {{0, {}}, {3, {}}, {4, {1}}, {7, {1}}, {8, {2}}, {11, {3}}};
    for (const auto& c : fromResult) {
        placeCursor(ResultPane(dialog), c.nCppLine);
        EXPECT_EQ(Source(dialog)->MarkedLines(), c.from) << c.nCppLine;
        EXPECT_EQ(ResultPane(dialog)->MarkedLines(), QList<int>());
    }
    // A new translation keeps the marks on the side the cursor was last moved.
    Translate(dialog);
    EXPECT_EQ(Source(dialog)->MarkedLines(), QList<int>{3});

    // A resource script has no lines of a module.
    placeCursor(Source(dialog), 1);
    ASSERT_EQ(ResultPane(dialog)->MarkedLines(), (QList<int>{4, 7}));
    Child<QRadioButton>(dialog, "radio1006")->setChecked(true);
    Source(dialog)->setPlainText(QStringLiteral(
        "{\"Dialogs\",\n{\"Frame\",{\"8\",\"0\",\"0\",\"0\",\"400\",\"0\",\"0\",\"0\",\"204\",\"1\",\"2\",\"1\","
        "\"34\",\"Arial\",\"100\",\"50\",\"Окно\",\"\",\"\",\"0\",\"\",}},\n{\"Controls\"}}"));
    ASSERT_TRUE(WaitForLiveTranslation(dialog));
    // The live translation must be current, not stale, before the absence of marks can show that a
    // resource script links no lines.
    ASSERT_FALSE(ResultPane(dialog)->IsStale());
    placeCursor(Source(dialog), 1);
    EXPECT_EQ(ResultPane(dialog)->MarkedLines(), QList<int>());
}

TEST_F(TranslatorWindow, TheResultPaneIsReadOnlyButSelectable)
{
    CZandorDlg dialog;
    // The dialog is shown so that focus and key clicks reach the result pane.
    dialog.show();
    Translate(dialog);
    CCodeEditor* result = ResultPane(dialog);
    const QString before = result->toPlainText();
    ASSERT_FALSE(before.isEmpty());
    EXPECT_TRUE(result->isReadOnly());
    EXPECT_TRUE(result->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    result->setFocus();
    // Typing, Return and Delete are each sent to the pane, and none of them may change its text.
    QTest::keyClicks(result, QStringLiteral("xyz"));
    QTest::keyClick(result, Qt::Key_Return);
    QTest::keyClick(result, Qt::Key_Delete);
    EXPECT_EQ(result->toPlainText(), before);
}

TEST_F(TranslatorWindow, OpenAndSaveKeepTheTextInEitherEncoding)
{
    const QString module = QStringLiteral("Перем Сумма;\nСумма = \"Учтено\";\n");
    std::string cp1251;
    ASSERT_TRUE(FromQString(module, cp1251));
    const std::string utf8 = module.toStdString();
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"cp1251.1s", cp1251},
        {"utf8.1s", utf8},
        {"bom.1s", "\xEF\xBB\xBF" + utf8},
        {"crlf.1s", WithCrLf(cp1251)},
    };
    QTemporaryDir dir;
    for (const auto& f : files) {
        CZandorDlg dialog;
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        WriteFile(path.toStdString(), f.bytes);
        ASSERT_TRUE(dialog.OpenSource(path));
        EXPECT_EQ(Source(dialog)->toPlainText(), module) << f.name;
        Translate(dialog);
        // Saved as the command line writes it: the translator's own text.
        CModuleTranslator translator;
        const std::string cpp = translator.TranslateModule(WithCrLf(cp1251), "");
        // With false the file holds the translator's bytes exactly as returned, with no CR LF
        // added. With true it holds the same text converted to UTF-8.
        ASSERT_TRUE(dialog.SaveResult(dir.filePath(QStringLiteral("out.cpp")), false));
        std::string saved = ReadFile(dir.filePath(QStringLiteral("out.cpp")).toStdString());
        EXPECT_EQ(saved, cpp) << f.name;
        ASSERT_TRUE(dialog.SaveResult(dir.filePath(QStringLiteral("out.utf8.cpp")), true));
        saved = ReadFile(dir.filePath(QStringLiteral("out.utf8.cpp")).toStdString());
        EXPECT_EQ(saved, ToQString(cpp).toStdString()) << f.name;
    }
}

TEST_F(TranslatorWindow, OpeningWhatIsNoFileTellsWhyAndKeepsTheText)
{
    QTemporaryDir dir;
    // A directory and a path with no file behind it must each fail with a critical box and leave
    // the source unchanged.
    for (const QString& path : {dir.path(), dir.filePath(QStringLiteral("missing.1s"))}) {
        CZandorDlg dialog;
        const QString before = Source(dialog)->toPlainText();
        SBox box;
        CloseNextMessageBox(box);
        EXPECT_FALSE(dialog.OpenSource(path));
        EXPECT_TRUE(box.bSeen);
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(Source(dialog)->toPlainText(), before);
    }
}

TEST_F(TranslatorWindow, OpeningAnErtShowsItsModule)
{
    CZandorDlg dialog;
    // The build's binary directory is given to the dialog before an ERT container is opened.
    dialog.SetToolDirectory(ZANDOR_BIN_DIR);
    Child<QRadioButton>(dialog, "radio1006")->setChecked(true);
    ASSERT_TRUE(dialog.OpenSource(QStringLiteral(ZANDOR_TESTS_DIR "/fixtures/ert/form.ert")));
    EXPECT_EQ(Source(dialog)->toPlainText(), QStringLiteral("Перем Счетчик;\nПроцедура Показать(Стр)\n"
                                                            "\tСчетчик = Счетчик + 1;\n\tСообщить(Стр);\n"
                                                            "КонецПроцедуры\n"));
    // Opening the container leaves the dialog in module mode, even though it was in dialog mode
    // before.
    EXPECT_TRUE(Child<QRadioButton>(dialog, "radio1005")->isChecked());

    // A container without a module says so and keeps what was there.
    const QString before = Source(dialog)->toPlainText();
    SBox box;
    CloseNextMessageBox(box);
    EXPECT_FALSE(dialog.OpenSource(QStringLiteral(ZANDOR_TESTS_DIR "/fixtures/ert/nomodule.ert")));
    EXPECT_TRUE(box.bSeen);
    // The message names the full path of the container.
    EXPECT_EQ(box.text.toStdString(),
              QStringLiteral("В файле " ZANDOR_TESTS_DIR "/fixtures/ert/nomodule.ert нет текста модуля").toStdString());
    EXPECT_EQ(Source(dialog)->toPlainText(), before);
}

TEST_F(TranslatorWindow, TheSourceSurvivesClosingTheWindow)
{
    const QString typed = QStringLiteral("Сообщить(\"не потеряется\");");
    {
        CZandorDlg dialog;
        dialog.show();
        Source(dialog)->clear();
        Source(dialog)->setFocus();
        Type(Source(dialog), typed);
        // Escape rejects the dialog. The scope then destroys it, and the settings directory keeps
        // the text for the next dialog.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    CZandorDlg again;
    // A new dialog made in the same test gets back the typed source and module mode.
    EXPECT_EQ(Source(again)->toPlainText(), typed);
    EXPECT_TRUE(Child<QRadioButton>(again, "radio1005")->isChecked());
}

TEST_F(TranslatorWindow, EnterInTheSourceIsANewLine)
{
    CZandorDlg dialog;
    dialog.show();
    auto* source = Source(dialog);
    source->clear();
    source->setFocus();
    QTest::keyClicks(source, QStringLiteral("A=1;"));
    // Return in the source adds a line break and does not trigger a button of the dialog.
    QTest::keyClick(source, Qt::Key_Return);
    EXPECT_EQ(source->toPlainText(), QStringLiteral("A=1;\n"));
}

TEST_F(TranslatorWindow, AboutBoxNamesVersionAndAddress)
{
    CZandorDlg dialog;
    QString title, version, address;
    // trigger blocks while the modal about box runs, so a zero-delay timer reads the box once its
    // event loop starts and then closes it with button1. The ASSERT_NE inside ends only the
    // lambda.
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        title = about->windowTitle();
        version = Child<QLabel>(*about, "labelVersion")->text();
        address = Child<QLabel>(*about, "labelAddress")->text();
        QTest::mouseClick(Child<QPushButton>(*about, "button1"), Qt::LeftButton);
    });
    QAction* action = dialog.findChild<QAction*>(QStringLiteral("actionAbout"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("&About Zandor..."));
    action->trigger();
    EXPECT_EQ(title, QStringLiteral("О программе Zandor"));
    // The version label is the fixed prefix followed by kVersion, taken as Latin-1 with its exact
    // length.
    EXPECT_EQ(version, QStringLiteral("Zandor Version ") + QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size())));
    EXPECT_TRUE(address.contains(QString::fromLatin1(kWebAddress.data(), qsizetype(kWebAddress.size()))));
}
