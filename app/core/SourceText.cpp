/*
 * Recognises UTF-8 module text and brings it to Windows-1251 in place, telling the first character
 * it could not carry over. DecodeUtf8Strict reads one well-formed sequence at a time. LooksUtf8
 * uses it to accept a text without a byte order mark only when every sequence decodes and one is
 * Cyrillic. ToWindows1251 then decodes again and maps each code point through cp1251::FromUnicode.
 */
#include "SourceText.h"

#include <cstdio>
#include <string_view>

#include "Cp1251.h"

long DecodeUtf8Strict(std::string_view text, size_t& i)
{
    const unsigned char b = (unsigned char)text[i];
    if (b < 0x80) {
        ++i;
        return b;
    }
    // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above only
    // values beyond U+10FFFF, so they count as no lead.
    const int extra = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
    // The sequence needs bytes i..i+extra, so i + extra must stay below the size; a truncated tail
    // fails here.
    if (extra < 0 || i + size_t(extra) >= text.size())
        return -1;
    // The mask keeps the lead's payload bits (0x1F, 0x0F, 0x07); e.g. D0 90 gives 0x10 << 6 | 0x10
    // = 0x410.
    long c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char t = (unsigned char)text[i + size_t(k)];
        if ((t & 0xC0) != 0x80)
            return -1;
        c = c << 6 | (t & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are no characters.
    static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return -1;
    // i moves only on success, which callers rely on to resync.
    i += size_t(extra) + 1;
    return c;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool LooksUtf8(std::string_view text)
{
    bool bCyrillic = false;
    for (size_t i = 0; i < text.size();) {
        const long c = DecodeUtf8Strict(text, i);
        if (c < 0)
            return false;
        // U+0400..U+04FF is the Cyrillic block; a pure ASCII text is left as it is.
        bCyrillic = bCyrillic || (c >= 0x400 && c <= 0x4FF);
    }
    return bCyrillic;
}

} // namespace

bool ToWindows1251(std::string& text, SSourceProblem& problem)
{
    std::string_view in = text;
    // After a byte order mark the text is converted even when broken, so bad sequences become "?".
    const bool bMark = in.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (bMark)
        in.remove_prefix(kByteOrderMark.size());
    else if (!LooksUtf8(in))
        return true;
    std::string out;
    out.reserve(in.size());
    bool bOk = true;
    for (size_t i = 0; i < in.size();) {
        const size_t start = i;
        const long c = DecodeUtf8Strict(in, i);
        const int b = c < 0 ? -1 : cp1251::FromUnicode(char32_t(c));
        if (b >= 0) {
            out += char(b);
            continue;
        }
        if (bOk) {
            bOk = false;
            // The offset is the byte in the converted text where the "?" is about to go.
            problem.offset = out.size();
            char code[16] = "";
            if (c >= 0)
                std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            problem.message = c < 0 ? std::string("неверная последовательность UTF-8"_w)
                                    : std::string("символ "_w) + code + std::string(" не представим в Windows-1251"_w);
        }
        out += '?';
        // A broken sequence leaves i unchanged, so stepping one byte keeps the loop moving and
        // resyncs on the next byte.
        if (c < 0)
            i = start + 1;
    }
    text = std::move(out);
    return bOk;
}
