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
#include "Extraction.h"
#include "FileFunctions.h"
#include "GuiText.h"
#include "MessageBoxes.h"
#include "Paths.h"
#include "SampleModule.h"
#include "Settings.h"
#include "StatusLine.h"
#include "SyntaxHighlighters.h"
#include "System.h"
#include "TextFiles.h"
#include "WholeFile.h"
#include "ui_ZandorDlg.h"

namespace {

const QString kSection = QStringLiteral("Translator");
const QString kSourceKey = QStringLiteral("Source");

// A source file larger than this is no module anyone types in.
constexpr qint64 kMaxSourceFile = 64 << 20;

const QString kSourceFilter = QStringLiteral("Модули и диалоги 1С (*.1s *.txt *.prm *.frm);;"
                                             "Внешние обработки и конфигурации 1С (*.ert *.md);;Все файлы (*)");
const QString kCp1251Filter = QStringLiteral("C++ в Windows-1251 (*.cpp *.h *.rc)");
const QString kUtf8Filter = QStringLiteral("C++ в UTF-8 (*.cpp *.h *.rc)");

bool IsContainer(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("ert") || suffix == QLatin1String("md");
}

// The module text of a 1C container, as the command line reads it; empty
// after telling the user why when there is none.
std::string ReadContainerModule(const QString& path, const std::filesystem::path& toolDirectory)
{
    const std::filesystem::path container = std::filesystem::absolute(path.toStdString());
    CExtraction extraction({toolDirectory}, kToolTimeLimit,
                           {"Не удалось запустить "_w, "Не дождались окончания программы "_w});
    std::string text;
    if (!extraction.Ok()) {
        ShowMessage(nullptr, QMessageBox::Critical, QStringLiteral("Не удалось создать временный каталог"),
                    QString::fromStdString(extraction.Why()));
        return text;
    }
    if (!extraction.ExtractModule(container))
        return text;
    if (extraction.Has(kModuleText))
        ReadWhole(extraction.PathOf(kModuleText), text);
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty())
        ShowMessage(nullptr, QMessageBox::Warning, QStringLiteral("В файле %1 нет текста модуля").arg(path),
                    ToQString(extraction.Said()));
    return text;
}

} // namespace

CZandorDlg::CZandorDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CZandorDlg>())
{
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
    layout()->setMenuBar(menuBar);

    // Read-only, yet the keyboard selects and copies as in any editor.
    m_ui->edit1003->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    new COneCHighlighter(m_ui->edit1000->document());
    new CCppHighlighter(m_ui->edit1003->document());

    m_typingTimer.setSingleShot(true);
    m_typingTimer.setInterval(kTypingPauseMs);
    connect(&m_typingTimer, &QTimer::timeout, this, &CZandorDlg::StartTranslation);
    connect(&m_watcher, &QFutureWatcher<STranslation>::finished, this, &CZandorDlg::OnTranslationDone);
    const auto edited = [this] {
        ++m_nEdits;
        m_typingTimer.start();
    };
    connect(m_ui->edit1000, &QPlainTextEdit::textChanged, this, edited);
    connect(m_ui->radio1005, &QRadioButton::toggled, this, edited);
    connect(m_ui->button1004, &QPushButton::clicked, this, &CZandorDlg::OnTranslate);
    connect(m_ui->statusLine, &CStatusLine::clicked, this, &CZandorDlg::GoToError);

    m_toolDirectory = ProgramDirectory();
    m_ui->radio1005->setChecked(true);
    const QString stored = ReadSettingText(kSection, kSourceKey, QString());
    if (stored.isNull())
        SetEditText(*m_ui->edit1000, WithCrLf(kSampleModule));
    else
        m_ui->edit1000->setPlainText(stored);
}

CZandorDlg::~CZandorDlg()
{
    m_watcher.waitForFinished();
}

void CZandorDlg::done(int result)
{
    // Closing the window, Escape included, must not lose what was typed.
    WriteSettingText(kSection, kSourceKey, m_ui->edit1000->toPlainText());
    QDialog::done(result);
}

ETranslateMode CZandorDlg::Mode() const
{
    return m_ui->radio1006->isChecked() ? ETranslateMode::kDialog : ETranslateMode::kModule;
}

void CZandorDlg::OnTranslate()
{
    if (!m_ui->radio1005->isChecked() && !m_ui->radio1006->isChecked())
        return;
    m_typingTimer.stop();
    m_watcher.waitForFinished();
    const STranslation translation = TranslateSource(m_ui->edit1000->toPlainText(), Mode());
    Show(translation);
    if (translation.bOk)
        return;
    if (translation.nLine == 0) {
        ShowMessage(this, QMessageBox::Warning, translation.strMessage);
        return;
    }
    GoToError();
    ShowMessage(this, QMessageBox::Critical, QStringLiteral("Ошибка!"),
                QStringLiteral("%1:%2: %3").arg(translation.nLine).arg(translation.nColumn).arg(translation.strMessage),
                translation.strExcerpt);
}

// Typing went quiet: translate what is there now, away from the GUI thread.
// One translation runs at a time; the latest request waits for it, and the
// ones between are dropped.
void CZandorDlg::StartTranslation()
{
    if (m_watcher.isRunning()) {
        m_bRestart = true;
        return;
    }
    m_nJobEdits = m_nEdits;
    m_watcher.setFuture(QtConcurrent::run(TranslateSource, m_ui->edit1000->toPlainText(), Mode()));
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
        SetResult(translation.strResult);
        result->SetStale(false);
        source->ClearError();
        m_ui->statusLine->ShowNormal(QString());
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
        m_ui->statusLine->ShowError(translation.strMessage);
        emit translationShown();
        return;
    }
    const QTextBlock block = source->document()->findBlockByNumber(translation.nLine - 1);
    const int from = block.position() + qMin(translation.nColumn - 1, qMax(0, block.length() - 1));
    int to = from;
    const QString text = block.text();
    for (int i = from - block.position(); i < text.size() && IsOneCNameChar(text[i]); ++i)
        ++to;
    if (to == from && from - block.position() < text.size())
        ++to;
    source->MarkError(from, to);
    m_ui->statusLine->ShowError(
        QStringLiteral("%1:%2: %3").arg(translation.nLine).arg(translation.nColumn).arg(translation.strMessage));
    emit translationShown();
}

// Replaces only the part of the result that changed, so a keystroke in a
// large module costs the few lines it touched, and the view stays put.
void CZandorDlg::SetResult(const QString& text)
{
    const QString& old = m_strShown;
    const qsizetype common = qMin(old.size(), text.size());
    const qsizetype prefix = std::mismatch(old.begin(), old.begin() + common, text.begin()).first - old.begin();
    const qsizetype suffix =
        std::mismatch(old.rbegin(), old.rbegin() + (common - prefix), text.rbegin()).first - old.rbegin();
    QTextCursor cursor(m_ui->edit1003->document());
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(old.size() - suffix), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
    m_strShown = text;
}

void CZandorDlg::GoToError()
{
    const QTextCursor span = m_ui->edit1000->ErrorSpan();
    if (span.isNull())
        return;
    QTextCursor cursor = m_ui->edit1000->textCursor();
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
    if (IsContainer(path)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const std::string module = ReadContainerModule(path, m_toolDirectory);
        QApplication::restoreOverrideCursor();
        if (module.empty())
            return false;
        m_ui->radio1005->setChecked(true);
        SetEditText(*m_ui->edit1000, module);
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("Не удалось открыть файл %1").arg(path),
                    file.errorString());
        return false;
    }
    if (file.size() > kMaxSourceFile) {
        ShowMessage(this, QMessageBox::Critical, QStringLiteral("Файл %1 слишком велик для модуля").arg(path));
        return false;
    }
    m_ui->edit1000->setPlainText(DecodeSourceText(file.readAll()));
    return true;
}

bool CZandorDlg::SaveResult(const QString& path, bool bUtf8)
{
    QByteArray bytes;
    EncodeText(m_strShown, bUtf8, bytes);
    return WriteTextFile(path.toStdString(), std::string(bytes.constData(), std::size_t(bytes.size())));
}

void CZandorDlg::OnOpen()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Открыть"), QString(), kSourceFilter);
    if (!path.isEmpty())
        OpenSource(path);
}

void CZandorDlg::OnSave()
{
    QString filter = kCp1251Filter;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить C++"), QString(),
                                                      kCp1251Filter + QStringLiteral(";;") + kUtf8Filter, &filter);
    if (!path.isEmpty())
        SaveResult(path, filter == kUtf8Filter);
}

void CZandorDlg::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}
