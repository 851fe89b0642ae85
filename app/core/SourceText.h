// Module texts as their authors keep them: Windows-1251, or UTF-8 from a
// modern editor, recognised and brought to Windows-1251 on reading.
#pragma once

#include <cstddef>
#include <string>

struct SSourceProblem {
    size_t offset = 0;   // in the converted text, where the character stands
    std::string message; // Windows-1251
};

// Converts text in place when it is UTF-8: it starts with a byte order mark
// (dropped), or it is valid UTF-8 holding a Cyrillic letter. A character
// Windows-1251 lacks, or a broken sequence after a byte order mark, becomes
// "?" and the first one is told in problem; false then.
bool ToWindows1251(std::string& text, SSourceProblem& problem);
