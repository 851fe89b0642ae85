// The debug log of the command-line run: source errors, appended.
#pragma once

#include <filesystem>
#include <string>

// Zandor/debug.txt in the user's state directory; empty when there is none.
std::filesystem::path DebugLogPath();

// Appends text unchanged (Windows-1251, no line end added); a log that
// cannot be written is silently skipped.
void DebugLog(const std::string& text);
