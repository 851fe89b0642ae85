// Module texts as their authors keep them: Windows-1251, or UTF-8 from a
// modern editor, recognised and brought to Windows-1251 on reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct SSourceProblem {
    size_t offset = 0;   // in the converted text, where the character stands
    std::string message; // Windows-1251
};

// Converts text in place when it is UTF-8: it starts with a byte order mark
// (dropped), or it is valid UTF-8 holding a Cyrillic letter. A character
// Windows-1251 lacks, or a broken sequence after a byte order mark, becomes
// "?" and the first one is told in problem; false then.
bool ToWindows1251(std::string& text, SSourceProblem& problem);

// The code point of the well-formed UTF-8 sequence at text[i] (advancing
// i), or -1 (i unchanged) when there is none: no overlong form, surrogate
// or value beyond Unicode.
long DecodeUtf8Strict(std::string_view text, size_t& i);
