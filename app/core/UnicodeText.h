// The edge between our Windows-1251 texts and the UTF-16 of the window
// layers (Qt's QString, the W functions of Windows), and the encodings of
// the text files the desktop programs open and save.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Each byte as its character; the one unassigned byte (0x98) keeps its value
// rather than vanishing.
std::u16string Utf16Of(std::string_view text);

// Windows-1251 bytes of text into out. When a character has no byte in the
// code page, returns false and sets *bad to its position in text; out is
// then unusable.
bool Cp1251Of(std::u16string_view text, std::string& out, std::size_t* bad = nullptr);

// UTF-8 and UTF-16 of the same characters; a broken sequence or a lone
// surrogate becomes U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view text);

// UTF-8 (a byte-order mark dropped) when the bytes are valid UTF-8 and hold
// more than ASCII; Windows-1251 otherwise. Line ends become "\n".
std::u16string DecodeSourceText(std::string_view bytes);

// The text as Windows-1251 bytes, or as UTF-8 when bUtf8; in Windows-1251
// false when a character has no byte there.
bool EncodeText(std::u16string_view text, bool bUtf8, std::string& out);

// A character of a 1C name as the translator reads names: Latin and
// Cyrillic letters of the code page's main range, Ё, digits and "_".
constexpr bool IsOneCNameChar(char16_t u)
{
    return u == '_' || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
           (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}
