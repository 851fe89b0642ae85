// A compiler's messages about generated C++ told at the 1C places the C++
// came from, the way the translator's own errors are told.
#pragma once

#include <string>

#include "LineMap.h"

// messages with each "CPP:LINE:COLUMN: " of the C++ file named cpp (by a
// path or by its name alone: the compiler names the file as it was given,
// which a wrapper may have changed) made "FILE:LINE:COLUMN: " of the 1C
// text, followed by that 1C line and a caret under the column, and each
// "CPP: " made "FILE: "; the rest as the compiler wrote it. map is the
// C++'s line map, text the 1C text it was read from (Windows-1251);
// messages, cpp and file are UTF-8.
std::string MessagesAtSource(const std::string& messages, const std::string& cpp, const CLineMap& map,
                             const std::string& file, const std::string& text);

// Whether messages say anything about the C++ file named cpp.
bool MessagesName(const std::string& messages, const std::string& cpp);
