/*
 * Decodes the bytes of a source file into text and encodes text back into bytes. UTF-8 decoding is
 * tried only for input with a byte at or above 0x80, and anything else goes through ToQString.
 */
#include "TextFiles.h"

#include <QStringDecoder>

#include <algorithm>

#include "GuiText.h"

QString DecodeSourceText(const QByteArray& bytes)
{
    QString text;
    const bool bAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    QStringDecoder utf8(QStringDecoder::Utf8);
    if (!bAscii)
        text = utf8(bytes);
    // Pure ASCII skips the UTF-8 decoder. Input the decoder rejects falls back as well, so every
    // input yields some text.
    if (bAscii || utf8.hasError())
        text = ToQString(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool EncodeText(const QString& text, bool bUtf8, QByteArray& out)
{
    if (bUtf8) {
        out = text.toUtf8();
        return true;
    }
    std::string bytes;
    // Fails when FromQString cannot represent the text, and leaves out untouched in that case.
    if (!FromQString(text, bytes))
        return false;
    out = QByteArray(bytes.data(), qsizetype(bytes.size()));
    return true;
}
