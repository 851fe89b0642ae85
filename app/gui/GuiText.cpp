#include "GuiText.h"

#include <QPlainTextEdit>
#include <QStringList>

#include "System.h"
#include "UnicodeText.h"

QString ToQString(std::string_view text)
{
    return QtString(Utf16Of(text));
}

QString QtString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

std::u16string_view Utf16View(const QString& text)
{
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

bool FromQString(const QString& text, std::string& out, qsizetype* bad)
{
    std::size_t at = 0;
    if (Cp1251Of(Utf16View(text), out, &at))
        return true;
    if (bad)
        *bad = qsizetype(at);
    return false;
}

bool GetEditText(const QPlainTextEdit& edit, std::string& out, qsizetype* bad)
{
    QString text = edit.toPlainText();
    if (!FromQString(text, out, bad))
        return false;
    out = WithCrLf(out);
    return true;
}

void SetEditText(QPlainTextEdit& edit, std::string_view text)
{
    QString shown = ToQString(text);
    // CR CR LF is a soft break to a Windows edit control; Qt would show two.
    shown.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    edit.setPlainText(shown);
}

void LoadGuiResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(zandor);
        return true;
    }();
    (void)loaded;
}

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList lines;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // Qt separates the patterns of a line by blanks, the system's dialogs by ";".
        const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && pattern.isEmpty())
            break;
        // Qt takes the patterns from the last parentheses of a line; most
        // descriptions already end with them.
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        lines << (description.endsWith(shown) ? description : description + QLatin1Char(' ') + shown);
    }
    return lines.join(QStringLiteral(";;"));
}
