// One translation of the translator window's text, as a plain function so
// that it can run away from the window's thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class ETranslateMode { kModule, kDialog };

struct STranslation {
    bool bOk = false;
    std::string strResult;  // the generated text (Windows-1251), lines ending in "\n"
    std::vector<int> lineOf; // of a module: the 1C line of each line of the result, 0 for none
    // On failure: the message (Windows-1251), and where the source went
    // wrong (line and column from 1, the column in characters; 0 when there
    // is no place) with the lines before it and a caret under it.
    std::string strMessage;
    int nLine = 0;
    int nColumn = 0;
    std::string strExcerpt;
};

// Translates the text of an editor (lines ending in "\n") with a fresh
// translator or form converter, on any thread. Source errors come back in
// the result, nothing is shown.
STranslation TranslateSource(std::u16string_view source, ETranslateMode mode);

// A failure as the window tells it: "LINE:COLUMN: MESSAGE", the message
// alone when it has no place (Windows-1251).
std::string ErrorText(const STranslation& translation);

// The characters [from, to) of line (from 0) that an error at column (from
// 1) marks: the name that starts there, else the one character, else none
// at the end of the line.
struct SSpan {
    std::size_t from = 0;
    std::size_t to = 0;
};
SSpan ErrorSpanInLine(std::u16string_view line, int nColumn);
