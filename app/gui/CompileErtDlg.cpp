#include "CompileErtDlg.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>

#include "CompileFields.h"
#include "GuiText.h"
#include "MessageBoxSink.h"
#include "Paths.h"
#include "Settings.h"
#include "ui_CompileErtDlg.h"

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The field of the dialog with this control id.
QLineEdit* Edit(const QDialog& dialog, int nId)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(nId));
}

} // namespace

CCompileErtDlg::CCompileErtDlg(QWidget* parent, std::filesystem::path programDir)
    : QDialog(parent), m_ui(std::make_unique<Ui::CCompileErtDlg>()), m_programDir(std::move(programDir))
{
    LoadGuiResources();
    m_ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/zandor.png")));

    connect(m_ui->button1009, &QPushButton::clicked, this, &CCompileErtDlg::OnCompile);
    connect(m_ui->button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->button2, &QPushButton::clicked, this, &QDialog::reject);

    for (const SCompileField& f : kCompileFields) {
        QLineEdit* field = Edit(*this, f.nEdit);
        connect(findChild<QPushButton*>(QStringLiteral("button%1").arg(f.nBrowse)), &QPushButton::clicked, this,
                [this, field, &f] { BrowseIntoField(field, f.bFolder, ToQString(f.browseText), f.bFullPath); });
        const QString text = ReadSettingText(Latin1(kSettingsSection), Latin1(f.key), Latin1(f.defaultText));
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
    for (const SCompileField& f : kCompileFields)
        WriteSettingText(Latin1(kSettingsSection), Latin1(f.key), Edit(*this, f.nEdit)->text().left(kMaxFieldText));
    QDialog::done(result);
}

void CCompileErtDlg::BrowseIntoField(QLineEdit* field, bool bFolder, const QString& text, bool bFullPath)
{
    const QString current = QString::fromStdString(StripQuotes(field->text().toStdString()));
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
    std::string texts[std::size(kCompileFields)];
    for (std::size_t i = 0; i < std::size(kCompileFields); ++i)
        texts[i] = Edit(*this, kCompileFields[i].nEdit)->text().toStdString();
    const SErtCompileInput input = CompileInputOf(texts);
    // Resolved before the workflow runs, against the directory it starts in.
    SetCompileContext({StripQuotes(input.strErt), CompileOutputDirectory(input)});
    CompileErt(input, m_programDir);
    SetCompileContext({});
}
