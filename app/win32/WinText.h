// Texts at the W functions: the UTF-16 of app/core as wchar_t, and the
// text of a window.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <windows.h>
#include <commdlg.h>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the W functions take UTF-16");

inline std::wstring_view WideView(std::u16string_view text)
{
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

inline std::u16string_view Utf16View(std::wstring_view text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// Windows-1251 and UTF-8 texts of app/core as UTF-16.
std::wstring WideOf(std::string_view cp1251);
std::wstring WideOfUtf8(std::string_view utf8);
std::string Utf8OfWide(std::wstring_view text);

// The text of a window or control, and a new one for it.
std::wstring WindowText(HWND window);
void SetWindowTextView(HWND window, std::wstring_view text);

// A filter of the form "description|pattern|...||" (Windows-1251) as the
// file dialogs want it: the parts separated by zeros, two at the end.
std::wstring FileDialogFilter(std::string_view filter);

// A file dialog over owner with the filter (as FileDialogFilter makes it),
// starting with the name in file, which receives the chosen path.
OPENFILENAMEW FileDialog(HWND owner, const std::wstring& filter, std::wstring& file);

// The program's icon, large and small, on a window.
void SetProgramIcon(HWND window);

// The work area of the screen that holds most of window.
RECT WorkArea(HWND window);

// Tab stops of the texts the windows show in columns: every four columns.
// The column after the character c that stands at nColumn.
inline constexpr int kTabColumns = 4;
constexpr int NextColumn(int nColumn, wchar_t c)
{
    return c == L'\t' ? (nColumn / kTabColumns + 1) * kTabColumns : nColumn + 1;
}

// The line ends of an edit control ("\r\n") and of app/core ("\n").
std::wstring CrLfLines(std::wstring_view text);
std::wstring LfLines(std::wstring_view text);
