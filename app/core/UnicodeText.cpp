/*
 * Converts between Windows-1251 bytes, UTF-8 and UTF-16 for the editors. DecodeSourceText picks
 * UTF-8 or Windows-1251 for a file's bytes and turns CR LF into LF. EncodeText writes UTF-16 back
 * in either encoding.
 */
#include "UnicodeText.h"

#include <algorithm>

#include "Cp1251.h"
#include "SourceText.h"
#include "Utf8.h"

std::u16string Utf16Of(std::string_view text)
{
    std::u16string result(text.size(), u'\0');
    std::transform(text.begin(), text.end(), result.begin(), [](char c) {
        const char32_t u = cp1251::ToUnicode((unsigned char)c);
        // A byte ToUnicode maps to 0 keeps its own value as a code unit; Cp1251Of maps U+0098 back
        // to 0x98 so that byte survives a round trip.
        return u ? char16_t(u) : char16_t((unsigned char)c);
    });
    return result;
}

bool Cp1251Of(std::u16string_view text, std::string& out, std::size_t* bad)
{
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        const int b = u == 0x98 ? 0x98 : cp1251::FromUnicode(u);
        if (b < 0) {
            if (bad)
                *bad = i;
            return false;
        }
        out[i] = char(b);
    }
    return true;
}

std::u16string Utf16FromUtf8(std::string_view utf8)
{
    std::u16string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        long c = DecodeUtf8Strict(utf8, i);
        // An invalid byte becomes U+FFFD and only that byte is skipped.
        if (c < 0) {
            c = 0xFFFD;
            ++i;
        }
        // Beyond the BMP a surrogate pair is built; U+1F600 gives 0xF600, so 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            result += char16_t(0xD800 + ((c - 0x10000) >> 10));
            result += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            result += char16_t(c);
        }
    }
    return result;
}

std::string Utf8FromUtf16(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate followed by a low one is joined; any other unit is encoded alone.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        AppendUtf8(result, c);
    }
    return result;
}

std::u16string DecodeSourceText(std::string_view bytes)
{
    // Pure ASCII is read as Windows-1251, which leaves it the same; UTF-8 needs every sequence to
    // decode.
    const bool bAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (unsigned char)c < 0x80; });
    bool bUtf8 = !bAscii;
    for (std::size_t i = 0; bUtf8 && i < bytes.size();)
        bUtf8 = DecodeUtf8Strict(bytes, i) >= 0;
    std::u16string text = bUtf8 ? Utf16FromUtf8(bytes) : Utf16Of(bytes);
    // A leading U+FEFF is dropped only from UTF-8 text.
    if (bUtf8 && !text.empty() && text.front() == u'\xFEFF')
        text.erase(0, 1);
    // CR LF into LF in place.
    std::size_t to = 0;
    // A lone CR is kept; only a CR directly before LF is removed.
    for (std::size_t from = 0; from < text.size(); ++from)
        if (!(text[from] == u'\r' && from + 1 < text.size() && text[from + 1] == u'\n'))
            text[to++] = text[from];
    text.resize(to);
    return text;
}

bool EncodeText(std::u16string_view text, bool bUtf8, std::string& out)
{
    if (bUtf8) {
        out = Utf8FromUtf16(text);
        return true;
    }
    // False when a character has no Windows-1251 byte.
    return Cp1251Of(text, out);
}
