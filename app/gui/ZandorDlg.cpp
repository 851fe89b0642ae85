/*
 * The translator dialog keeps a source pane (edit1000) and a result pane (edit1003) in step, with
 * two radio buttons choosing module or dialog translation. Every edit or mode change bumps
 * m_nEdits and restarts a single-shot timer. When it fires, StartTranslation runs TranslateSource
 * on a worker thread, and OnTranslationDone shows the result only if nothing was edited since that
 * run began. The Translate button instead translates on the GUI thread and reports failures in
 * message boxes. Show writes a good result through SetResult, which keeps m_strShown equal to the
 * result pane's text, and keeps m_lineOf for the line marks between panes. The source text is read
 * from the settings on construction and written back in done.
 */
#include "ZandorDlg.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QTextBlock>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include "AboutDlg.h"
#include "CodeEditor.h"
#include "Cp1251.h"
#include "FileFunctions.h"
#include "GuiText.h"
#include "MessageBoxes.h"
#include "Paths.h"
#include "SampleModule.h"
#include "SourceFiles.h"
#include "Settings.h"
#include "StatusLine.h"
#include "SyntaxHighlighters.h"
#include "System.h"
#include "UnicodeText.h"
#include "Utf8.h"
#include "ui_ZandorDlg.h"

namespace {

QString SettingName(std::string_view name)
{
    // Each byte of the name becomes one character, read as Latin-1.
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

} // namespace

CZandorDlg::CZandorDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CZandorDlg>())
{
    // Loaded first: the form is built next, and the window icon below is read from a resource
    // path.
    LoadGuiResources();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/zandor.png")));

    auto* menuBar = new QMenuBar(this);
    QMenu* file = menuBar->addMenu(QStringLiteral("&Файл"));
    QAction* open = file->addAction(QStringLiteral("&Открыть..."), this, &CZandorDlg::OnOpen);
    open->setObjectName(QStringLiteral("actionOpen"));
    open->setShortcut(QKeySequence::Open);
    m_saveAction = file->addAction(QStringLiteral("&Сохранить C++..."), this, &CZandorDlg::OnSave);
    m_saveAction->setObjectName(QStringLiteral("actionSave"));
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setEnabled(false); // until there is a translation
    // A dialog has no portable window menu: the About item lives in Help.
    QMenu* help = menuBar->addMenu(QStringLiteral("&Help"));
    QAction* about = help->addAction(QStringLiteral("&About Zandor..."), this, &CZandorDlg::OnAbout);
    about->setObjectName(QStringLiteral("actionAbout"));
    // The form built by setupUi must have a top-level layout, since layout() is used here
    // unchecked to hold the menu bar.
    layout()->setMenuBar(menuBar);

    // Read-only, yet the keyboard selects and copies as in any editor.
    m_ui->edit1003->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // No pointer to either highlighter is kept; each is handed the document it colours.
    new COneCHighlighter(m_ui->edit1000->document());
    new CCppHighlighter(m_ui->edit1003->document());

    // A debounce: every edit restarts the timer. With keystrokes 100 ms apart, no translation
    // starts until 300 ms after the last one.
    m_typingTimer.setSingleShot(true);
    m_typingTimer.setInterval(kTypingPauseMs);
    connect(&m_typingTimer, &QTimer::timeout, this, &CZandorDlg::StartTranslation);
    connect(&m_watcher, &QFutureWatcher<STranslation>::finished, this, &CZandorDlg::OnTranslationDone);
    // m_nEdits lets OnTranslationDone tell whether the text changed while a background run was
    // busy.
    const auto edited = [this] {
        ++m_nEdits;
        m_typingTimer.start();
    };
    connect(m_ui->edit1000, &QPlainTextEdit::textChanged, this, edited);
    connect(m_ui->radio1005, &QRadioButton::toggled, this, edited);
    connect(m_ui->button1004, &QPushButton::clicked, this, &CZandorDlg::OnTranslate);
    connect(m_ui->statusLine, &CStatusLine::clicked, this, &CZandorDlg::GoToError);
    connect(m_ui->edit1000, &QPlainTextEdit::cursorPositionChanged, this, &CZandorDlg::MarkFromSource);
    connect(m_ui->edit1003, &QPlainTextEdit::cursorPositionChanged, this, &CZandorDlg::MarkFromResult);

    m_toolDirectory = ProgramDirectory();
    // The mode change here and the text set below both pass through the edited handler, so the
    // first translation comes from the timer once the event loop runs.
    m_ui->radio1005->setChecked(true);
    const QString stored = ReadSettingText(SettingName(kTranslatorSection), SettingName(kSourceKey), QString());
    // The test is isNull, not isEmpty: only the null QString() default brings in the sample
    // module.
    if (stored.isNull())
        SetEditText(*m_ui->edit1000, WithCrLf(kSampleModule));
    else
        m_ui->edit1000->setPlainText(stored);
}

CZandorDlg::~CZandorDlg()
{
    // Blocks until a background translation ends, so m_watcher is not destroyed while its future
    // still runs.
    m_watcher.waitForFinished();
}

void CZandorDlg::done(int result)
{
    // Closing the window, Escape included, must not lose what was typed.
    WriteSettingText(SettingName(kTranslatorSection), SettingName(kSourceKey), m_ui->edit1000->toPlainText());
    QDialog::done(result);
}

ETranslateMode CZandorDlg::Mode() const
{
    // Any state other than radio1006 checked, including neither button checked, counts as module
    // mode.
    return m_ui->radio1006->isChecked() ? ETranslateMode::kDialog : ETranslateMode::kModule;
}

void CZandorDlg::OnTranslate()
{
    // With neither mode chosen, the button does nothing.
    if (!m_ui->radio1005->isChecked() && !m_ui->radio1006->isChecked())
        return;
    // A pending pause-triggered run is cancelled and a running one is waited out, so this run on
    // the GUI thread does not overlap a worker.
    m_typingTimer.stop();
    m_watcher.waitForFinished();
    const QString source = m_ui->edit1000->toPlainText();
    const STranslation translation = TranslateSource(Utf16View(source), Mode());
    Show(translation);
    if (translation.bOk)
        return;
    if (translation.nLine == 0) {
        ShowMessage(this, QMessageBox::Warning, ToQString(translation.strMessage));
        return;
    }
    // Show has just marked the error span, so GoToError puts the caret at its start before the box
    // appears.
    GoToError();
    ShowMessage(this, QMessageBox::Critical, QStringLiteral("Ошибка!"), ToQString(ErrorText(translation)),
                ToQString(translation.strExcerpt));
}

// Typing went quiet: translate what is there now, away from the GUI thread.
// One translation runs at a time; the latest request waits for it, and the
// ones between are dropped.
void CZandorDlg::StartTranslation()
{
    // A run is busy: the flag makes OnTranslationDone discard its result and start again on the
    // current text. For example, job A starts on edit 1, edit 2 comes and its pause ends while A
    // still runs, A finishes, and job B starts with m_nJobEdits 2.
    if (m_watcher.isRunning()) {
        m_bRestart = true;
        return;
    }
    // The edit count this run will be checked against when it finishes.
    m_nJobEdits = m_nEdits;
    const QString source = m_ui->edit1000->toPlainText();
    // The text is copied into a std::u16string and the mode taken by value, so the worker never
    // reads the widgets.
    m_watcher.setFuture(QtConcurrent::run([text = std::u16string(Utf16View(source)), mode = Mode()] {
        return TranslateSource(text, mode);
    }));
}

void CZandorDlg::OnTranslationDone()
{
    if (m_bRestart) {
        m_bRestart = false;
        StartTranslation();
        return;
    }
    // A result of older text would mark errors in the wrong places; the
    // newer text is on its way.
    if (m_nJobEdits == m_nEdits)
        Show(m_watcher.result());
}

void CZandorDlg::Show(const STranslation& translation)
{
    auto* source = m_ui->edit1000;
    auto* result = m_ui->edit1003;
    if (translation.bOk) {
        // Only a good translation replaces the result text and m_lineOf, which must describe the
        // same lines.
        SetResult(ToQString(translation.strResult));
        m_lineOf = translation.lineOf;
        // The marks follow whichever pane's cursor moved last, redrawn for the new line mapping.
        if (m_bMarksFromResult)
            MarkFromResult();
        else
            MarkFromSource();
        result->SetStale(false);
        source->ClearError();
        m_ui->statusLine->ShowNormal(QString());
        // Saving is possible only while the result pane holds a current, good translation.
        m_saveAction->setEnabled(true);
        emit translationShown();
        return;
    }
    // The last good translation stays, greyed, so the text does not jump
    // while a line is half typed.
    result->SetStale(true);
    m_saveAction->setEnabled(false);
    if (translation.nLine == 0) {
        source->ClearError();
        m_ui->statusLine->ShowError(ToQString(translation.strMessage));
        emit translationShown();
        return;
    }
    // nLine counts from 1 while blocks count from 0.
    const QTextBlock block = source->document()->findBlockByNumber(translation.nLine - 1);
    const QString line = block.text();
    // The span is relative to the line. Adding the block's position gives document positions: a
    // block at 120 with span {4, 9} marks 124 to 129.
    const SSpan span = ErrorSpanInLine(Utf16View(line), translation.nColumn);
    source->MarkError(block.position() + int(span.from), block.position() + int(span.to));
    m_ui->statusLine->ShowError(ToQString(ErrorText(translation)));
    emit translationShown();
}

// Replaces only the part of the result that changed, so a keystroke in a
// large module costs the few lines it touched, and the view stays put.
void CZandorDlg::SetResult(const QString& text)
{
    // The invariant is that m_strShown equals the result pane's document. Anything else writing to
    // edit1003 would make these offsets wrong.
    const QString& old = m_strShown;
    const qsizetype common = qMin(old.size(), text.size());
    const qsizetype prefix = std::mismatch(old.begin(), old.begin() + common, text.begin()).first - old.begin();
    // The suffix search is limited to what the prefix left, so the two never overlap. With old
    // "abcXdef" and new "abcYZdef", the prefix is 3 and the suffix 3 ("def"), so only position 3
    // to 4 is replaced, with "YZ". With old "aa" and new "aaa", the prefix is 2 and the suffix 0,
    // and "a" is inserted at 2.
    const qsizetype suffix =
        std::mismatch(old.rbegin(), old.rbegin() + (common - prefix), text.rbegin()).first - old.rbegin();
    QTextCursor cursor(m_ui->edit1003->document());
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(old.size() - suffix), QTextCursor::KeepAnchor);
    // The pane's own cursor may move with the text: that is no move of the user's.
    m_bSettingResult = true;
    cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
    m_bSettingResult = false;
    m_strShown = text;
}

void CZandorDlg::MarkFromSource()
{
    m_bMarksFromResult = false;
    // A 1-based line number, the same numbering as m_lineOf's values.
    const int line = m_ui->edit1000->textCursor().blockNumber() + 1;
    QList<int> made;
    for (std::size_t i = 0; i < m_lineOf.size(); ++i)
        if (m_lineOf[i] == line)
            made.append(int(i));
    m_ui->edit1003->MarkLines(made);
    m_ui->edit1000->MarkLines({});
}

void CZandorDlg::MarkFromResult()
{
    if (m_bSettingResult)
        return;
    m_bMarksFromResult = true;
    const std::size_t block = std::size_t(m_ui->edit1003->textCursor().blockNumber());
    // A result line past m_lineOf, or mapped to 0, has no source line, and the source marks are
    // cleared.
    const int line = block < m_lineOf.size() ? m_lineOf[block] : 0;
    m_ui->edit1000->MarkLines(line > 0 ? QList<int>{line - 1} : QList<int>{});
    m_ui->edit1003->MarkLines({});
}

void CZandorDlg::GoToError()
{
    const QTextCursor span = m_ui->edit1000->ErrorSpan();
    // A null cursor means no error is marked in the source pane.
    if (span.isNull())
        return;
    QTextCursor cursor = m_ui->edit1000->textCursor();
    // The caret goes to the start of the error span without selecting it.
    cursor.setPosition(span.selectionStart());
    m_ui->edit1000->setTextCursor(cursor);
    m_ui->edit1000->ensureCursorVisible();
    m_ui->edit1000->setFocus();
}

void CZandorDlg::SetToolDirectory(const std::filesystem::path& directory)
{
    m_toolDirectory = directory;
}

bool CZandorDlg::OpenSource(const QString& path)
{
    // toStdString yields UTF-8, which PathFromUtf8 turns into a filesystem path.
    const std::filesystem::path file = PathFromUtf8(path.toStdString());
    const bool bContainer = IsContainer(file);
    // The wait cursor is shown only for container files, and it is restored before any message box
    // appears.
    if (bContainer)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const SOpenedSource opened = ReadSourceFile(file, m_toolDirectory);
    if (bContainer)
        QApplication::restoreOverrideCursor();
    if (!opened.bOk) {
        // A failure with empty text returns false without telling the user anything.
        if (!opened.failure.strText.empty())
            ShowMessageBox(this, opened.failure);
        return false;
    }
    // A container's text is read as a module, so module mode is chosen before the text goes in.
    if (opened.bContainer)
        m_ui->radio1005->setChecked(true);
    // setPlainText fires textChanged, which schedules the translation through the timer.
    m_ui->edit1000->setPlainText(QtString(opened.text));
    return true;
}

bool CZandorDlg::SaveResult(const QString& path, bool bUtf8)
{
    std::string bytes;
    // m_strShown is the result pane's text, so after a failed translation this writes the greyed
    // older result.
    EncodeText(Utf16View(m_strShown), bUtf8, bytes);
    return WriteTextFile(PathFromUtf8(path.toStdString()), bytes);
}

void CZandorDlg::OnOpen()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Открыть"), QString(), QtFileFilter(ToQString(kSourceFilter)));
    // An empty path means the user cancelled the dialog.
    if (!path.isEmpty())
        OpenSource(path);
}

void CZandorDlg::OnSave()
{
    const QString cp1251 = QtFileFilter(ToQString(kCp1251Filter));
    const QString utf8 = QtFileFilter(ToQString(kUtf8Filter));
    // Passing the filter in preselects Windows-1251. After the dialog it holds the filter the user
    // chose, so UTF-8 is used only when that one was picked.
    QString filter = cp1251;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить C++"), QString(),
                                                      cp1251 + QStringLiteral(";;") + utf8, &filter);
    if (!path.isEmpty())
        SaveResult(path, filter == utf8);
}

void CZandorDlg::OnAbout()
{
    CAboutDlg about(this);
    // Modal: exec returns only once the About box closes.
    about.exec();
}
