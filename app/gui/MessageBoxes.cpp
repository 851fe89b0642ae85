/*
 * Shows the program's modal message boxes; without a parent, the active window owns them.
 * ShowMessageBox sends a core box naming an output directory to the success box with its open
 * button, and every other box to ShowMessage with the icon the core chose.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

#include "Utf8.h"

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        const QString& details, const QString& source)
{
    QMessageBox box(icon, QStringLiteral("Zandor"), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    // The main text never renders markup.
    box.setTextFormat(Qt::PlainText);
    // Rich text is used only when source lines exist; both parts are escaped, and the pre block
    // keeps the lines' layout.
    if (source.isEmpty()) {
        box.setInformativeText(details);
    } else {
        box.setInformativeText(QStringLiteral("<p>%1</p><pre>%2</pre>")
                                   .arg(details.toHtmlEscaped(), source.toHtmlEscaped()));
    }
    return QMessageBox::StandardButton(box.exec());
}

void ShowTranslateErrorText(QWidget* parent, const QString& file, const std::string& errorText)
{
    ShowMessageBox(parent, TranslateErrorMessage(errorText, file.toStdString()));
}

void ShowMessageBox(QWidget* parent, const SMessageBox& box)
{
    const QString text = QString::fromStdString(box.strText);
    const QString details = QString::fromStdString(box.strDetails);
    if (!box.openable.empty()) {
        ShowCompileSuccess(parent, text, details, box.openable);
        return;
    }
    // box.icon indexes this table: 0 critical, 1 warning, 2 information.
    static constexpr QMessageBox::Icon kIcons[] = {QMessageBox::Critical, QMessageBox::Warning,
                                                   QMessageBox::Information};
    ShowMessage(parent, kIcons[box.icon], text, details, QString::fromStdString(box.strSource));
}

void ShowCompileSuccess(QWidget* parent, const QString& text, const QString& details,
                        const std::filesystem::path& output)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zandor"), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setInformativeText(details);
    QPushButton* open = box.addButton(QStringLiteral("Открыть каталог"), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("buttonOpenOutput"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // The folder opens only after the box closes, and only when the extra button, not OK, closed
    // it.
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(Utf8Of(output))));
}
