// Template files are user files: they are never given to printf-style
// formatting, whose behaviour on a wrong template is undefined.
#include "TemplateFill.h"

#include "Cp1251.h"

namespace {

// Counts the line breaks before pos, starting from 1, to give the 1-based line that an error
// message names.
int LineOf(std::string_view text, std::size_t pos)
{
    int line = 1;
    for (std::size_t i = 0; i < pos; ++i)
        line += text[i] == '\n';
    return line;
}

} // namespace

std::string CheckPlaceholders(std::string_view format, std::size_t nValues)
{
    std::size_t nFound = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        // A '%' at the very end reads '\0' as next, which is reported with the '%' alone.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (next == 's')
            ++nFound;
        else if (next != '%')
            return std::string("недопустимая вставка \""_w) + std::string(format.substr(i, next ? 2 : 1)) +
                   std::string("\" в строке "_w) + std::to_string(LineOf(format, i)) +
                   std::string(" (допустимы только \"%s\" и \"%%\")"_w);
        // Skips the character after the percent sign, so "%%s" is a literal percent followed by
        // 's' and counts no placeholder.
        ++i;
    }
    // Both too few and too many "%s" are reported, after the scan has found no unknown
    // placeholder.
    if (nFound != nValues)
        return std::string("ожидается вставок \"%s\": "_w) + std::to_string(nValues) +
               std::string(", найдено: "_w) + std::to_string(nFound);
    return {};
}

std::string FillPlaceholders(std::string_view format, const std::vector<std::string>& values,
                             std::vector<std::size_t>* starts)
{
    std::string out;
    std::size_t nextValue = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone '%' at the end is copied as it stands.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        ++i;
        if (format[i] == 's' && nextValue < values.size()) {
            // Records the offset in out where this value begins, before the value is appended.
            if (starts)
                starts->push_back(out.size());
            out += values[nextValue++];
        } else if (format[i] == '%')
            out += '%';
    }
    return out;
}
