// The colouring of the translator window's panes, shared by both desktop
// programs: the tokens of a line of 1C and of a line of the C++ Zandor
// makes of it, and the one look of each kind of token. A line is read with
// the state the line before it left, so that a window colours only the
// lines it shows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

enum class ESyntax { kKeyword, kBuiltin, kString, kDate, kNumber, kComment, kCppLine, kRuntimeName };

struct SSyntaxLook {
    ESyntax kind;
    std::uint32_t rgb; // 0xRRGGBB
    bool bBold;
    bool bItalic;
};

const SSyntaxLook& SyntaxLook(ESyntax kind);

// Characters [nFrom, nFrom + nLength) of a line are a token of a kind.
struct SSyntaxSpan {
    int nFrom;
    int nLength;
    ESyntax kind;
};

// The state before the first line, and after a line that leaves nothing open.
inline constexpr int kSyntaxLineStart = -1;

// A reader of one kind of line: appends the tokens of line to spans and
// returns the state it leaves for the next line.
using SyntaxColourer = int (*)(std::u16string_view line, int nPrevious, std::vector<SSyntaxSpan>& spans);

// 1C: keywords and built-in names in both languages, strings (which may run
// over several lines), dates, numbers, comments, and "//cpp:" lines. Appends
// the tokens of line to spans; returns the state it leaves for the next line.
int ColourOneCLine(std::u16string_view line, int nPrevious, std::vector<SSyntaxSpan>& spans);

// Generated C++: keywords, strings, comments (block comments over lines),
// and the names the runtime library lends the generated code (_S, _D,
// DEFAULT, Method, Attribute).
int ColourCppLine(std::u16string_view line, int nPrevious, std::vector<SSyntaxSpan>& spans);
