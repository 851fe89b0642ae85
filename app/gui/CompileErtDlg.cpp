#include "CompileErtDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>

#include "Cp1251.h"
#include "ErtCompile.h"
#include "GuiText.h"
#include "MessageBoxSink.h"
#include "Paths.h"
#include "Settings.h"
#include "ui_CompileErtDlg.h"

namespace {

const QString kSection = QStringLiteral("Data");

// Settings hold at most this many characters of a field.
constexpr qsizetype kMaxFieldText = 2047;

using UiDlg = Ui::CCompileErtDlg;

// The fields of the dialog, each once: what loading, saving, browsing and
// compiling need to know of it.
struct SField {
    QLineEdit* UiDlg::*edit;
    QPushButton* UiDlg::*browse;
    const char* key;         // in the settings section
    const char* defaultText; // before anything is stored
    bool bFolder;            // browsing picks a folder, else an existing file
    const char* browseText;  // the file filter ("description|pattern||"), or the folder dialog's title
    bool bFullPath;          // a chosen file is entered with its path, else by name alone
    std::string SErtCompileInput::*input;
};

const SField kFields[] = {
    {&UiDlg::edit1008, &UiDlg::button1007, "m_FileErt", "", false,
     "Внешние обработки 1С (*.ert)|*.ert||", true, &SErtCompileInput::strErt},
    {&UiDlg::edit1022, &UiDlg::button1023, "m_Template", kDefaultTemplateFolder, true, "Каталог шаблона",
     false, &SErtCompileInput::strTemplate},
    {&UiDlg::edit1010, &UiDlg::button1011, "m_Resource", kResourceTemplate, false,
     "Файл ресурсов с++(*.rc)|*.rc||", false, &SErtCompileInput::strResource},
    {&UiDlg::edit1012, &UiDlg::button1013, "m_ResourceH", kResourceHeaderTemplate, false,
     "Файл заголовок ресурсов с++(*.h)|*.h||", false, &SErtCompileInput::strResourceH},
    {&UiDlg::edit1014, &UiDlg::button1015, "m_ModuleCPP", kDialogSourceTemplate, false,
     "Файл модуля с++(*.cpp)|*.cpp||", false, &SErtCompileInput::strModuleCpp},
    {&UiDlg::edit1016, &UiDlg::button1017, "m_ModuleH", kDialogHeaderTemplate, false,
     "Файл заголовка модуля с++(*.h)|*.h||", false, &SErtCompileInput::strModuleH},
    {&UiDlg::edit1020, &UiDlg::button1021, "m_Proekt", "OUT", true, "Каталог проекта", false,
     &SErtCompileInput::strOutput},
};

QString StripQuotes(QString text)
{
    while (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    return text;
}

} // namespace

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString& pattern = parts[i + 1];
        if (description.isEmpty() && pattern.isEmpty())
            break;
        // Qt takes the patterns from the last parentheses of a line; most
        // descriptions already end with them.
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        lines << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
    }
    return lines.join(QStringLiteral(";;"));
}

CCompileErtDlg::CCompileErtDlg(QWidget* parent, std::filesystem::path programDir)
    : QDialog(parent), m_ui(std::make_unique<Ui::CCompileErtDlg>()), m_programDir(std::move(programDir))
{
    LoadGuiResources();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/zandor.png")));

    connect(m_ui->button1009, &QPushButton::clicked, this, &CCompileErtDlg::OnCompile);
    connect(m_ui->button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->button2, &QPushButton::clicked, this, &QDialog::reject);

    for (const SField& f : kFields) {
        QLineEdit* field = m_ui.get()->*f.edit;
        connect(m_ui.get()->*f.browse, &QPushButton::clicked, this,
                [this, field, &f] {
                    BrowseIntoField(field, f.bFolder, QString::fromUtf8(f.browseText), f.bFullPath);
                });
        const QString text = ReadSettingText(kSection, QLatin1String(f.key), QString::fromUtf8(f.defaultText));
        if (!text.isEmpty())
            field->setText(text);
    }
    ResolveTemplateField();
}

// A first start from anywhere but the program's folder finds the installed
// templates, and shows which it found.
void CCompileErtDlg::ResolveTemplateField()
{
    const std::string text = m_ui->edit1022->text().toStdString();
    const std::string folder = TemplateFolder(text, m_programDir);
    if (folder != text)
        m_ui->edit1022->setText(QDir::toNativeSeparators(QString::fromStdString(folder)));
}

CCompileErtDlg::~CCompileErtDlg() = default;

void CCompileErtDlg::done(int result)
{
    for (const SField& f : kFields)
        WriteSettingText(kSection, QLatin1String(f.key), (m_ui.get()->*f.edit)->text().left(kMaxFieldText));
    QDialog::done(result);
}

void CCompileErtDlg::BrowseIntoField(QLineEdit* field, bool bFolder, const QString& text, bool bFullPath)
{
    const QString current = StripQuotes(field->text());
    if (bFolder) {
        // Starts in the folder typed; the current directory stays, so that
        // relative entries keep their meaning.
        const QString folder =
            QFileDialog::getExistingDirectory(this, text, QFileInfo(current).absoluteFilePath());
        if (!folder.isEmpty())
            field->setText(QDir::toNativeSeparators(folder));
        return;
    }

    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFileFilter(text));
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (!current.isEmpty()) {
        const QFileInfo info(current);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    field->setText(bFullPath ? chosen : QFileInfo(chosen).fileName());
}

// The program's message boxes name the .ert before a source error in it and
// the output directory in the success box.
void CCompileErtDlg::OnCompile()
{
    ResolveTemplateField();
    SErtCompileInput input;
    for (const SField& f : kFields)
        input.*f.input = (m_ui.get()->*f.edit)->text().toStdString();
    // Resolved before the workflow runs, against the directory it starts in.
    const QString output = QDir::cleanPath(QDir::current().absoluteFilePath(StripQuotes(m_ui->edit1020->text())));
    SetCompileContext(StripQuotes(m_ui->edit1008->text()), output);
    CompileErt(input, m_programDir);
    SetCompileContext(QString(), QString());
}
