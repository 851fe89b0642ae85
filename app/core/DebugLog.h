// The debug log of the command-line run: source errors, appended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Zandor/debug.txt in the user's state directory; empty when there is none.
std::filesystem::path DebugLogPath();

// A log that would grow past this many bytes is first moved aside to
// debug.txt.1 (replacing the one there), and a new one begins.
inline constexpr std::uintmax_t kDebugLogLimit = 1 << 20;

// Appends text (Windows-1251) as one entry: the local time, a blank, the
// text in UTF-8 and a line feed when it has none. A log that cannot be
// written is silently skipped.
void DebugLog(const std::string& text);
