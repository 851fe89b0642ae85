// A source error told the way compilers tell them, so that editors jump to
// it: "FILE:LINE:COLUMN: ошибка: MESSAGE", the source line, a caret.
#pragma once

#include <cstddef>
#include <string>

// The three lines in UTF-8, each ending in a line feed. file is UTF-8;
// source (the text the offset counts in) and message are Windows-1251.
// The source line keeps its tabs and loses its carriage returns; the caret
// line repeats the tabs so that the caret stands under the column.
std::string CompilerDiagnostic(const std::string& file, const std::string& source, size_t offset,
                               const std::string& message);

// The last two of those lines: the source line of offset and the caret.
std::string LineWithCaret(const std::string& source, size_t offset);

// The message of a translator error without the source context before it.
std::string ErrorReason(const std::string& translatorMessage);
