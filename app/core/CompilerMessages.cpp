#include "CompilerMessages.h"

#include <algorithm>
#include <string_view>

#include "Diagnostic.h"
#include "ErrorLocation.h"

namespace {

// The number at the front of text, moving text past it; -1 when none.
int ReadNumber(std::string_view& text)
{
    size_t n = 0;
    int value = 0;
    while (n < text.size() && n < 9 && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n == 0)
        return -1;
    text.remove_prefix(n);
    return value;
}

// Where the place of the file named cpp ends in a line of messages, after
// "cpp:" or a path ending in it; 0 when the line names no place in it.
size_t PlaceStart(std::string_view line, const std::string& cpp)
{
    const size_t at = line.find(cpp + ":");
    if (at == std::string_view::npos || (at > 0 && line[at - 1] != '/' && line[at - 1] != '\\') ||
        line.substr(0, at).find(' ') != std::string_view::npos)
        return 0;
    return at + cpp.size() + 1;
}

// One line of messages told at the 1C place, or as it is.
std::string AtSource(std::string_view line, const std::string& cpp, const CLineMap& map, const std::string& file,
                     const std::string& text)
{
    const size_t start = PlaceStart(line, cpp);
    if (start == 0)
        return std::string(line) + "\n";
    std::string_view rest = line.substr(start);
    const int nCppLine = ReadNumber(rest);
    if (nCppLine < 0)
        return file + ":" + std::string(rest) + "\n";
    int nCppColumn = 1;
    if (rest.starts_with(':') && rest.size() > 1 && rest[1] >= '0' && rest[1] <= '9') {
        rest.remove_prefix(1);
        nCppColumn = ReadNumber(rest);
    }
    const SLineMark place = map.PlaceOf(nCppLine, nCppColumn);
    if (place.nLine == 0)
        return std::string(line) + "\n";
    const size_t offset = OffsetOf(text, {size_t(place.nLine), size_t(place.nColumn)});
    return file + ":" + LineAndColumn(text, offset) + std::string(rest) + "\n" + LineWithCaret(text, offset);
}

} // namespace

std::string MessagesAtSource(const std::string& messages, const std::string& cpp, const CLineMap& map,
                             const std::string& file, const std::string& text)
{
    std::string told;
    for (size_t start = 0; start < messages.size();) {
        const size_t nl = std::min(messages.find('\n', start), messages.size());
        told += AtSource(std::string_view(messages).substr(start, nl - start), cpp, map, file, text);
        start = nl + 1;
    }
    return told;
}

bool MessagesName(const std::string& messages, const std::string& cpp)
{
    for (size_t start = 0; start < messages.size();) {
        const size_t nl = std::min(messages.find('\n', start), messages.size());
        if (PlaceStart(std::string_view(messages).substr(start, nl - start), cpp) != 0)
            return true;
        start = nl + 1;
    }
    return false;
}
