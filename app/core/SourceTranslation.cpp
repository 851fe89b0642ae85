/*
 * Runs one translation of the editor's text into C++ or a dialog script. TranslateSource brings
 * the UTF-16 text to Windows-1251 and restores CR LF line ends. It then runs a fresh
 * CModuleTranslator or CFormConverter and turns a thrown CTranslateError into an STranslation,
 * with line, column and excerpt from Failure. ShownText takes the CRs back out of the result.
 * ErrorText and ErrorSpanInLine render a failure for the window.
 */
#include "SourceTranslation.h"

#include <algorithm>
#include <cstdio>

#include "Cp1251.h"
#include "Diagnostic.h"
#include "ErrorLocation.h"
#include "FormConverter.h"
#include "ModuleTranslator.h"
#include "System.h"
#include "UnicodeText.h"

namespace {

// The generated text with lines ending in "\n" only; a CR CR LF is one
// soft break to a Windows edit control.
std::string ShownText(const std::string& text)
{
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR that starts CR LF or CR CR LF is dropped and a lone CR kept; "a\r\r\nb" becomes
        // "a\nb".
        if (text[i] == '\r' && (text.compare(i, 2, "\r\n") == 0 || text.compare(i, 3, "\r\r\n") == 0))
            continue;
        shown += text[i];
    }
    return shown;
}

STranslation Failure(const std::string& source, int nPos, std::string message)
{
    STranslation failure;
    failure.strMessage = std::move(message);
    // Without a position nLine stays 0, so ErrorText shows the message alone.
    if (nPos == CModuleTranslator::kNoPosition)
        return failure;
    const std::size_t offset = std::size_t(nPos);
    // nPos must index the same text passed as source, or line and column land elsewhere.
    const SSourcePlace place = PlaceOf(source, offset);
    failure.nLine = int(place.nLine);
    failure.nColumn = int(place.nColumn);
    failure.strExcerpt = SourceExcerpt(source, offset);
    return failure;
}

} // namespace

STranslation TranslateSource(std::u16string_view source, ETranslateMode mode)
{
    std::string text;
    std::size_t bad = 0;
    // bad receives the index of the first character Windows-1251 lacks.
    if (!Cp1251Of(source, text, &bad)) {
        std::string known;
        // The text before that character is converted, so a position at its end names the line and
        // column of the bad character.
        Cp1251Of(source.substr(0, bad), known);
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(source[bad]));
        return Failure(known, int(known.size()),
                       std::string("Символ "_w) + code +
                           std::string(" не входит в кодировку Windows-1251: перевод не выполнен"_w));
    }
    // The translator reads what a Windows edit control hands over.
    text = WithCrLf(text);

    STranslation translation;
    if (mode == ETranslateMode::kModule) {
        CModuleTranslator translator;
        translator.m_bMarkLines = true;
        try {
            translation.strResult = ShownText(translator.TranslateModule(text, ""));
            translation.lineOf = std::move(translator.m_lineMap.lines);
        } catch (CTranslateError*) {
            // The position is resolved against the translator's own SourceText(), the text it
            // read.
            return Failure(translator.SourceText(), CTranslateError::GetPosition(),
                           ErrorReason(CTranslateError::GetMessage()));
        }
    } else {
        CFormConverter converter;
        try {
            translation.strResult = ShownText(converter.ConvertDialog(text));
        } catch (CTranslateError*) {
            return Failure(converter.SourceText(), CTranslateError::GetPosition(),
                           ErrorReason(CTranslateError::GetMessage()));
        }
        // Any text converts to an empty script: say what is missing instead.
        if (converter.m_nDialogCount == 0) {
            translation.strResult.clear();
            translation.strMessage = std::string(
                "В тексте нет описания диалога: ожидается запись {\"Frame\", ...} внутри {\"Dialogs\", ...}"_w);
            return translation;
        }
    }
    translation.bOk = true;
    return translation;
}

std::string ErrorText(const STranslation& translation)
{
    if (translation.nLine == 0)
        return translation.strMessage;
    return std::to_string(translation.nLine) + ":" + std::to_string(translation.nColumn) + ": " +
           translation.strMessage;
}

SSpan ErrorSpanInLine(std::u16string_view line, int nColumn)
{
    SSpan span;
    // The column from 1 becomes an index from 0, clamped to the line; for u"x = Foo(1)" at column
    // 5, from is 4 and to stops at 7 after "Foo".
    span.from = std::min(std::size_t(std::max(nColumn, 1) - 1), line.size());
    span.to = span.from;
    while (span.to < line.size() && IsOneCNameChar(line[span.to]))
        ++span.to;
    // A character that starts no name is marked on its own; at the line's end the span stays
    // empty.
    if (span.to == span.from && span.from < line.size())
        ++span.to;
    return span;
}
