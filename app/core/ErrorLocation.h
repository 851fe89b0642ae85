// Where a source error lies, told GCC-style as LINE:COLUMN.
#pragma once

#include <cstddef>
#include <string>

struct SSourcePlace {
    std::size_t nLine = 1;   // from 1
    std::size_t nColumn = 1; // from 1, in bytes
};

SSourcePlace PlaceOf(const std::string& source, std::size_t offset);

// The offset of a place; a place past its line's end is at that end, one
// past the text's last line at the text's end.
std::size_t OffsetOf(const std::string& source, SSourcePlace place);

// "LINE:COLUMN" of offset, both counted from 1; a column counts bytes.
std::string LineAndColumn(const std::string& source, std::size_t offset);

// The line of offset with up to two lines before it, each behind its number,
// and a caret under the column; line ends are "\n".
std::string SourceExcerpt(const std::string& source, std::size_t offset);
