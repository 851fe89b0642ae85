/*
 * Formats translator errors the way compilers do: a file:line:column header, then the source line
 * and a caret under the error byte.
 */
#include "Diagnostic.h"

#include <algorithm>

#include "Cp1251.h"
#include "ErrorLocation.h"

namespace {

// The translator's message: the source up to the error, "<?>", what follows,
// "...", a line feed and the reason.
constexpr std::string_view kContextEnd = "...\n";

} // namespace

std::string CompilerDiagnostic(const std::string& file, const std::string& source, size_t offset,
                               const std::string& message)
{
    return file + ":" + LineAndColumn(source, std::min(offset, source.size())) + ": " + ToUtf8("ошибка: "_w) +
           ToUtf8(message) + "\n" + LineWithCaret(source, offset);
}

std::string LineWithCaret(const std::string& source, size_t offset)
{
    offset = std::min(offset, source.size());
    // The line begins after the last line feed before offset; when there is none, rfind gives npos
    // and npos + 1 wraps to 0.
    const size_t lineStart = offset == 0 ? 0 : source.rfind('\n', offset - 1) + 1;
    const size_t lineEnd = std::min(source.find('\n', offset), source.size());
    std::string line, caret;
    for (size_t i = lineStart; i < lineEnd; ++i) {
        if (source[i] == '\r')
            continue;
        line += source[i];
        if (i < offset)
            caret += source[i] == '\t' ? '\t' : ' ';
    }
    return ToUtf8(line) + "\n" + caret + "^\n";
}

std::string ErrorReason(const std::string& translatorMessage)
{
    // The last "...\n" marks where the context ends; a message without it is returned whole.
    const size_t at = translatorMessage.rfind(kContextEnd);
    return at == std::string::npos ? translatorMessage : translatorMessage.substr(at + kContextEnd.size());
}
