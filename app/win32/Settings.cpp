/*
 * Stores the program's settings as per-user registry strings under HKEY_CURRENT_USER, with one
 * subkey per section and one REG_SZ value per key, widening the UTF-8 names for the W functions.
 * Reading asks the size first and then reads into a buffer of that size.
 */
#include "Settings.h"

#include <windows.h>

#include "WinText.h"

namespace {

std::wstring SectionKey(std::string_view section)
{
    return L"Software\\Orvane\\Zandor\\" + WideOfUtf8(section);
}

} // namespace

std::optional<std::wstring> ReadSettingText(std::string_view section, std::string_view key)
{
    const std::wstring name = WideOfUtf8(key);
    DWORD size = 0;
    // A first call without a buffer only asks the size in bytes; a missing key or value, or one
    // that is not a string, gives nothing.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    // One character more than the bytes give, for an odd byte count or a missing closing zero.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    // In: the buffer's capacity in bytes; out: the bytes written.
    size = DWORD(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                     text.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

void WriteSettingText(std::string_view section, std::string_view key, std::wstring_view text)
{
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &handle, nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring value(text);
    // The size counts the closing zero, as REG_SZ data carries it.
    RegSetValueExW(handle, WideOfUtf8(key).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   DWORD((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
}
