// The way back from generated C++ to the 1C text: the 1C line of each C++
// line, the 1C place of each piece of C++, and "#line" directives made of
// them, so that compilers and debuggers name the 1C text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A piece of C++ and the 1C place it was read from; lines and columns
// count from 1, columns in bytes of the text as written.
struct SLineMark {
    int nCppLine;
    int nCppColumn;
    int nLine;
    int nColumn;
    bool bVerbatim; // the C++ is the 1C text as written, to the line's end
};

struct CLineMap {
    // The 1C line of each C++ line, C++ line 1 first; 0 for a line that no
    // 1C line made (the header block).
    std::vector<int> lines;

    // The 1C place of a C++ place: that of the last piece starting at or
    // before it on or above its line, inside a verbatim piece the place
    // itself; line 0 when there is none.
    SLineMark PlaceOf(int nCppLine, int nCppColumn) const;

    // What PlaceOf reads, kept as the translator leaves it: the places are
    // worked out only when asked for.
    struct SMark {
        uint32_t nOut; // where a piece of C++ starts
        int nPos;      // where in the text read it was read from
    };
    std::vector<SMark> marks;           // in C++ order
    std::vector<uint32_t> cppLineStarts;
    std::vector<int> sourceLineStarts;  // of the text read
    int nLastPos = 0;                   // the last position of the text read on one of its lines
    std::vector<std::pair<int, int>> cppLineShifts; // of the "//cpp:" pass: line start, marker column
    std::vector<int> verbatimPos;       // where the text of each "_CPP" line starts
};

// cpp with "#line N \"FILE\"" before each line whose 1C line (lineOf, C++
// line 1 first; 0: a line of the C++ file itself) is not the one the lines
// before lead to, where a directive cannot change what the C++ means:
// never inside a block comment or a raw string literal, nor after a line
// that a backslash continues. The directives name sourceFile, or ownFile to
// go back to the C++ file's own lines. Both names are UTF-8 and are
// written as ASCII escapes.
std::string WithLineDirectives(std::string_view cpp, const std::vector<int>& lineOf, std::string_view sourceFile,
                               std::string_view ownFile);
