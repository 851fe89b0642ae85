#include "Cp1251.h"

#include "Utf8.h"

std::string ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char b : text) {
        const char32_t c = cp1251::ToUnicode(b);
        // The one byte the code page leaves undefined.
        AppendUtf8(out, c == 0 && b != 0 ? 0xFFFD : c);
    }
    return out;
}

std::string FromUtf8(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = cp1251::DecodeUtf8(text, i);
        const int b = cp1251::FromUnicode(c);
        // A byte that starts no valid sequence is shown as it came.
        out += b < 0 ? (i - start == 1 ? text[start] : '?') : char(b);
    }
    return out;
}
