// Texts of the tests: a Windows-1251 literal ("…"_w) as a string, so that
// texts can be joined, and a name as line directives write it.
#pragma once

#include <string>
#include <string_view>

inline std::string S(std::string_view v)
{
    return std::string(v);
}

// A name as a line directive writes it: bytes beyond ASCII as octal escapes.
inline std::string Escaped(const std::string& utf8)
{
    std::string escaped;
    for (unsigned char c : utf8) {
        if (c < 0x80) {
            escaped += char(c);
            continue;
        }
        escaped += '\\';
        escaped += char('0' + (c >> 6));
        escaped += char('0' + ((c >> 3) & 7));
        escaped += char('0' + (c & 7));
    }
    return escaped;
}
