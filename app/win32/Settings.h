// The program's settings where Windows programs keep them: the registry,
// HKEY_CURRENT_USER\Software\Orvane\Zandor, a key per section and a string
// value per setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The stored text, or nothing when the value has never been stored.
std::optional<std::wstring> ReadSettingText(std::string_view section, std::string_view key);
void WriteSettingText(std::string_view section, std::string_view key, std::wstring_view text);
