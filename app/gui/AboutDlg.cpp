/*
 * Fills the About box built from its form with the version line and a link to the program's web
 * address.
 */
#include "AboutDlg.h"

#include "Version.h"
#include "ui_AboutDlg.h"

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CAboutDlg>())
{
    m_ui->setupUi(this);
    const QString version = QString::fromLatin1(kVersion.data(), qsizetype(kVersion.size()));
    m_ui->labelVersion->setText(QStringLiteral("Zandor Version ") + version);
    const QString address = QString::fromLatin1(kWebAddress.data(), qsizetype(kWebAddress.size()));
    // The address is both the link's target and its text.
    m_ui->labelAddress->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
}

CAboutDlg::~CAboutDlg() = default;
