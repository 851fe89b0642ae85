#include "SourceTranslation.h"

#include <cstdio>

#include "Cp1251.h"
#include "Diagnostic.h"
#include "ErrorLocation.h"
#include "FormConverter.h"
#include "GuiText.h"
#include "ModuleTranslator.h"
#include "System.h"

namespace {

// Of an error text, the fixed message after the quoted source.
QString FixedMessage(const std::string& text)
{
    return ToQString(ErrorReason(text));
}

// The generated text with lines ending in "\n" only; a CR CR LF is one
// soft break to a Windows edit control.
QString ShownText(const std::string& text)
{
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\r\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

STranslation Failure(const std::string& source, int nPos, QString message)
{
    STranslation failure;
    failure.strMessage = std::move(message);
    if (nPos == CModuleTranslator::kNoPosition)
        return failure;
    const std::size_t offset = std::size_t(nPos);
    const SSourcePlace place = PlaceOf(source, offset);
    failure.nLine = int(place.nLine);
    failure.nColumn = int(place.nColumn);
    failure.strExcerpt = ToQString(SourceExcerpt(source, offset));
    return failure;
}

} // namespace

STranslation TranslateSource(const QString& source, ETranslateMode mode)
{
    std::string text;
    qsizetype bad = 0;
    if (!FromQString(source, text, &bad)) {
        std::string known;
        FromQString(source.left(bad), known);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(source[bad].unicode()));
        return Failure(known, int(known.size()),
                       QStringLiteral("Символ %1 не входит в кодировку Windows-1251: перевод не выполнен")
                           .arg(QLatin1String(code)));
    }
    // The translator reads what a Windows edit control hands over.
    text = WithCrLf(text);

    STranslation translation;
    if (mode == ETranslateMode::kModule) {
        CModuleTranslator translator;
        try {
            translation.strResult = ShownText(translator.TranslateModule(text, ""));
        } catch (CTranslateError*) {
            return Failure(translator.SourceText(), CTranslateError::GetPosition(),
                           FixedMessage(CTranslateError::GetMessage()));
        }
    } else {
        CFormConverter converter;
        try {
            translation.strResult = ShownText(converter.ConvertDialog(text));
        } catch (CTranslateError*) {
            return Failure(converter.SourceText(), CTranslateError::GetPosition(),
                           FixedMessage(CTranslateError::GetMessage()));
        }
        // Any text converts to an empty script: say what is missing instead.
        if (converter.m_nDialogCount == 0) {
            translation.strResult.clear();
            translation.strMessage = QStringLiteral(
                "В тексте нет описания диалога: ожидается запись {\"Frame\", ...} внутри {\"Dialogs\", ...}");
            return translation;
        }
    }
    translation.bOk = true;
    return translation;
}
