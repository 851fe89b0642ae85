#include "WinText.h"

#include "UnicodeText.h"

std::wstring WideOf(std::string_view cp1251)
{
    return std::wstring(WideView(Utf16Of(cp1251)));
}

std::wstring WideOfUtf8(std::string_view utf8)
{
    return std::wstring(WideView(Utf16FromUtf8(utf8)));
}

std::string Utf8OfWide(std::wstring_view text)
{
    return Utf8FromUtf16(Utf16View(text));
}

std::wstring WindowText(HWND window)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return text;
}

void SetWindowTextView(HWND window, std::wstring_view text)
{
    SetWindowTextW(window, std::wstring(text).c_str());
}

std::wstring FileDialogFilter(std::string_view filter)
{
    std::wstring wide = WideOf(filter);
    for (wchar_t& c : wide)
        if (c == L'|')
            c = L'\0';
    return wide;
}

std::wstring CrLfLines(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (wchar_t c : text) {
        if (c == L'\n')
            out += L'\r';
        out += c;
    }
    return out;
}

std::wstring LfLines(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            // A rich edit control ends its paragraphs in a lone CR.
            out += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}
