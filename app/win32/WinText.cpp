/*
 * Converts between the core's texts (Windows-1251, UTF-8, UTF-16) and the wchar_t strings of the W
 * functions. It also handles small Win32 chores: window text, file-dialog filters and structures,
 * line ends, the program icon and the screen's work area.
 */
#include "WinText.h"

#include <tuple>

#include "UnicodeText.h"
#include "resource.h"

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
    // The length may count more than is copied, so the string is cut to what GetWindowTextW
    // reports; the extra character holds its closing zero.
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
    // "Text|*.txt||" becomes "Text\0*.txt\0\0".
    for (wchar_t& c : wide)
        if (c == L'|')
            c = L'\0';
    return wide;
}

std::wstring CrLfLines(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    // Each LF gets a CR before it: "a\nb" becomes "a\r\nb".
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
            // A lone CR too, as an old Mac text or a rich edit control has it.
            out += L'\n';
            // A CR LF pair gives one LF: "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

OPENFILENAMEW FileDialog(HWND owner, const std::wstring& filter, std::wstring& file)
{
    // Resizing keeps a name already in file and pads with zeros; nMaxFile counts characters. The
    // structure points into filter and file, so both must outlive the dialog call.
    file.resize(32768);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = DWORD(file.size());
    return dialog;
}

void SetProgramIcon(HWND window)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const auto& [nKind, nWidth, nHeight] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                                std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
        const HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME), IMAGE_ICON,
                                       GetSystemMetrics(nWidth), GetSystemMetrics(nHeight), 0);
        SendMessageW(window, WM_SETICON, nKind, reinterpret_cast<LPARAM>(icon));
    }
}

RECT WorkArea(HWND window)
{
    MONITORINFO info{sizeof info, {}, {}, 0};
    // The nearest monitor is taken even when the window lies off every screen; rcWork leaves out
    // the taskbar.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}
