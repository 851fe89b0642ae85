// Reads a dialog back from a compiled resource file (.res): the template a
// DIALOG statement compiles to, with its caption, font face and each
// control's identifier and text, in UTF-8. Written from the published
// layout of .res entries and of DLGTEMPLATE and DLGITEMTEMPLATE.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Utf8.h"

struct SCompiledDialog {
    struct SItem {
        int nId;
        std::string text;
        bool operator==(const SItem&) const = default;
    };
    std::string caption;
    std::string face;
    std::vector<SItem> items;
};

namespace compiled_dialog {

// Little-endian words from a byte run; reading past its end throws.
class CReader {
public:
    CReader(std::string_view bytes, size_t at) : m_bytes(bytes), m_at(at) {}
    uint16_t Word()
    {
        Need(2);
        const uint16_t v = uint16_t((unsigned char)m_bytes[m_at] | (unsigned char)m_bytes[m_at + 1] << 8);
        m_at += 2;
        return v;
    }
    uint32_t Dword()
    {
        const uint32_t low = Word();
        return low | uint32_t(Word()) << 16;
    }
    void Skip(size_t n)
    {
        Need(n);
        m_at += n;
    }
    // To the next multiple of four from base.
    void Align(size_t base) { Skip((4 - (m_at - base) % 4) % 4); }
    size_t At() const { return m_at; }
    // A text of UTF-16 units up to the zero one, as UTF-8.
    std::string Text()
    {
        std::string text;
        for (char32_t c = Word(); c != 0; c = Word()) {
            if (c >= 0xD800 && c < 0xDC00)
                c = 0x10000 + ((c - 0xD800) << 10) + (Word() - 0xDC00);
            AppendUtf8(text, c);
        }
        return text;
    }
    // A name or number: nothing, 0xFFFF and a number ("#n"), or a text.
    std::string NameOrNumber()
    {
        Need(2);
        const uint16_t first = uint16_t((unsigned char)m_bytes[m_at] | (unsigned char)m_bytes[m_at + 1] << 8);
        if (first == 0) {
            m_at += 2;
            return "";
        }
        if (first == 0xFFFF) {
            m_at += 2;
            return "#" + std::to_string(Word());
        }
        return Text();
    }

private:
    void Need(size_t n) const
    {
        if (m_at + n > m_bytes.size())
            throw std::out_of_range("the resource file is cut short");
    }
    std::string_view m_bytes;
    size_t m_at;
};

constexpr uint16_t kDialogType = 5;
constexpr uint32_t kSetFont = 0x40;

inline SCompiledDialog ReadTemplate(std::string_view res, size_t start)
{
    CReader r(res, start);
    SCompiledDialog dialog;
    const uint32_t style = r.Dword();
    if (style == 0xFFFF0001u)
        throw std::invalid_argument("an extended dialog template");
    r.Dword(); // extended style
    const uint16_t nItems = r.Word();
    r.Skip(8); // x, y, cx, cy
    r.NameOrNumber(); // menu
    r.NameOrNumber(); // class
    dialog.caption = r.Text();
    if (style & kSetFont) {
        r.Word(); // point size
        dialog.face = r.Text();
    }
    for (uint16_t i = 0; i < nItems; ++i) {
        r.Align(start);
        r.Skip(8 + 8); // style, extended style, x, y, cx, cy
        const int nId = r.Word();
        r.NameOrNumber(); // class
        const std::string text = r.NameOrNumber();
        r.Skip(r.Word()); // creation data
        dialog.items.push_back({nId, text});
    }
    return dialog;
}

} // namespace compiled_dialog

// The first dialog of a .res file's bytes; none when the file holds none or
// is cut short.
inline std::optional<SCompiledDialog> ReadCompiledDialog(std::string_view res)
{
    using compiled_dialog::CReader;
    try {
        for (size_t at = 0; at < res.size();) {
            CReader r(res, at);
            const uint32_t nData = r.Dword();
            const uint32_t nHeader = r.Dword();
            const std::string type = r.NameOrNumber();
            if (type == "#" + std::to_string(compiled_dialog::kDialogType))
                return compiled_dialog::ReadTemplate(res, at + nHeader);
            at += nHeader + nData;
            at += (4 - at % 4) % 4;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}
