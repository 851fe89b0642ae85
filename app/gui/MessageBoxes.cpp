#include "MessageBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QUrl>

#include "GuiText.h"

QMessageBox::StandardButton ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        const QString& details, const QString& source)
{
    QMessageBox box(icon, QStringLiteral("Zandor"), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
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
    const QString text = ToQString(errorText);
    const qsizetype messageAt = text.lastIndexOf(QStringLiteral("...\n"));
    const qsizetype markAt = messageAt < 0 ? -1 : text.lastIndexOf(QStringLiteral("<?>"), messageAt);
    if (markAt < 0) {
        ShowMessage(parent, QMessageBox::Critical, text);
        return;
    }
    const QString message = text.mid(messageAt + 4);
    QString before = text.left(markAt);
    QString after = text.mid(markAt + 3, messageAt - markAt - 3);
    before.remove(QLatin1Char('\r'));
    after.remove(QLatin1Char('\r'));
    after = after.left(after.indexOf(QLatin1Char('\n')));

    constexpr int kLinesBefore = 2;
    QStringList lines = before.split(QLatin1Char('\n'));
    const QString current = lines.takeLast();
    lines = lines.mid(qMax(0, lines.size() - kLinesBefore));
    QString caret;
    for (QChar c : current)
        caret += c == QLatin1Char('\t') ? c : QLatin1Char(' ');
    lines << current + after << caret + QLatin1Char('^');
    ShowMessage(parent, QMessageBox::Critical, file.isEmpty() ? message : file + QStringLiteral(": ") + message,
                QString(), lines.join(QLatin1Char('\n')));
}

void ShowCompileSuccess(QWidget* parent, const QString& text, const QString& output)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Zandor"), text, QMessageBox::Ok,
                    parent ? parent : QApplication::activeWindow());
    box.setInformativeText(QStringLiteral("Проект записан в каталог %1").arg(QDir::toNativeSeparators(output)));
    QPushButton* open = box.addButton(QStringLiteral("Открыть каталог"), QMessageBox::ActionRole);
    open->setObjectName(QStringLiteral("buttonOpenOutput"));
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    if (box.clickedButton() == open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(output));
}
