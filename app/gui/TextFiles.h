// The texts of the translator window's files: 1C sources read in either of
// their usual encodings, C++ written in the one chosen.
#pragma once

#include <QByteArray>
#include <QString>

// UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8 and hold
// more than ASCII; Windows-1251 otherwise. Line ends become "\n".
QString DecodeSourceText(const QByteArray& bytes);

// The text as Windows-1251 bytes, or as UTF-8 when bUtf8; in Windows-1251
// false when a character has no byte there.
bool EncodeText(const QString& text, bool bUtf8, QByteArray& out);
