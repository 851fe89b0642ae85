/*
 * Turns a text told through Notify into what a message box shows. MessageOf picks the case: a
 * compile's success with an output directory, the translator's current error, a message with
 * source lines after an empty line, or a plain error. TranslateErrorMessage splits the
 * translator's error at its last "...\n" and the "<?>" before it.
 */
#include "MessageText.h"

#include <vector>

#include "Cp1251.h"
#include "ModuleTranslator.h"
#include "Utf8.h"

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    // Starts with one empty line, so even an empty text yields one line and the later back() and
    // front() have an element.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    return lines;
}

} // namespace

SMessageBox MessageOf(const std::string& told, const SCompileContext& compile)
{
    if (told == "Компиляция выполнена успешно!"_w && !compile.output.empty()) {
        std::filesystem::path output = compile.output;
        return {SMessageBox::kInformation, ToUtf8(told),
                ToUtf8("Проект записан в каталог "_w) + Utf8Of(output.make_preferred()), {}, compile.output};
    }
    if (told == CTranslateError::GetMessage())
        return TranslateErrorMessage(told, compile.strErt);
    const std::size_t source = told.find("\n\n");
    // A text that begins with an empty line has no message before it and is shown whole.
    if (source != std::string::npos && source > 0)
        return {SMessageBox::kError, ToUtf8(told.substr(0, source)), {}, ToUtf8(told.substr(source + 2)), {}};
    return {SMessageBox::kError, ToUtf8(told), {}, {}, {}};
}

SMessageBox TranslateErrorMessage(const std::string& errorText, const std::string& file)
{
    const std::size_t messageAt = errorText.rfind("...\n");
    const std::size_t markAt = messageAt == std::string::npos ? messageAt : errorText.rfind("<?>", messageAt);
    if (markAt == std::string::npos)
        return {SMessageBox::kError, ToUtf8(errorText), {}, {}, {}};
    const std::string message = ToUtf8(errorText.substr(messageAt + 4));
    std::vector<std::string> before = Lines(errorText.substr(0, markAt));
    const std::vector<std::string> after = Lines(errorText.substr(markAt + 3, messageAt - markAt - 3));

    constexpr std::size_t kLinesBefore = 2;
    const std::string current = before.back();
    before.pop_back();
    std::string source;
    for (std::size_t i = before.size() > kLinesBefore ? before.size() - kLinesBefore : 0; i < before.size(); ++i)
        source += before[i] + "\n";
    std::string caret;
    // Tabs are kept so that the caret lines up under the tab-expanded source.
    for (char c : current)
        caret += c == '\t' ? '\t' : ' ';
    source += current + after.front() + "\n" + caret + "^";
    return {SMessageBox::kError, file.empty() ? message : file + ": " + message, {}, ToUtf8(source), {}};
}
