/*
 * Converts between byte offsets and 1-based line and column places in a source text, and builds
 * numbered excerpts with a caret for error reports. Offsets past the end are clamped to it.
 * Columns count bytes, so a multibyte character takes more than one column. The excerpt and the
 * caret line both read the place that PlaceOf gives.
 */
#include "ErrorLocation.h"

#include <algorithm>

SSourcePlace PlaceOf(const std::string& source, std::size_t offset)
{
    offset = std::min(offset, source.size());
    const std::size_t line = 1 + std::size_t(std::count(source.begin(), source.begin() + long(offset), '\n'));
    const std::size_t lineEnd = offset == 0 ? std::string::npos : source.rfind('\n', offset - 1);
    return {line, offset - (lineEnd == std::string::npos ? 0 : lineEnd + 1) + 1};
}

std::size_t OffsetOf(const std::string& source, SSourcePlace place)
{
    std::size_t start = 0;
    for (std::size_t line = 1; line < place.nLine; ++line) {
        const std::size_t nl = source.find('\n', start);
        if (nl == std::string::npos)
            return source.size();
        start = nl + 1;
    }
    const std::size_t end = std::min(source.find('\n', start), source.size());
    // A column of 0 is taken as 1.
    return std::min(start + (place.nColumn > 0 ? place.nColumn - 1 : 0), end);
}

std::string LineAndColumn(const std::string& source, std::size_t offset)
{
    const SSourcePlace place = PlaceOf(source, offset);
    return std::to_string(place.nLine) + ":" + std::to_string(place.nColumn);
}

std::string SourceExcerpt(const std::string& source, std::size_t offset)
{
    constexpr std::size_t kLinesBefore = 2;
    const SSourcePlace place = PlaceOf(source, offset);
    const std::size_t first = place.nLine > kLinesBefore ? place.nLine - kLinesBefore : 1;
    // The error line's number is the widest of those shown, so its width right-aligns every number
    // and the caret row's gutter.
    const std::string width = std::to_string(place.nLine);

    std::string out;
    std::string errorLine;
    std::size_t start = 0;
    for (std::size_t line = 1; line <= place.nLine && start <= source.size(); ++line) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        std::string text = source.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (line >= first) {
            const std::string number = std::to_string(line);
            out += std::string(width.size() - number.size(), ' ') + number + " | " + text + "\n";
        }
        errorLine = text;
        start = end + 1;
    }
    // Tabs stay tabs under the line, so the caret lines up however they are shown.
    std::string pad;
    for (std::size_t i = 0; i + 1 < place.nColumn && i < errorLine.size(); ++i)
        pad += errorLine[i] == '\t' ? '\t' : ' ';
    out += std::string(width.size(), ' ') + " | " + pad + "^\n";
    return out;
}
