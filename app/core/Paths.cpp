/*
 * Splits backslash-separated path texts and picks the template folder, falling back from the typed
 * text to folders beside the program.
 */
#include "Paths.h"

#include <system_error>

#include "Utf8.h"

// Walks the backslashes from the first to the last, keeping the text before
// the latest one found.
std::string GetPathDirectory(const std::string& path)
{
    std::string directory;
    // For "a\b\c" the loop stops at both backslashes and keeps "a\b"; a path whose only backslash
    // leads gives an empty result.
    for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1))
        directory = path.substr(0, pos);
    return directory;
}

std::string GetPathFileName(const std::string& path)
{
    const size_t pos = path.rfind('\\');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string TemplateFolder(const std::string& fieldText, const std::filesystem::path& programDir)
{
    // Only the untouched default is resolved; without a program directory there is nothing to fall
    // back to.
    if (fieldText != kDefaultTemplateFolder || programDir.empty())
        return fieldText;
    std::error_code ec;
    if (std::filesystem::is_directory(PathFromUtf8(fieldText), ec))
        return fieldText;
    for (const std::filesystem::path& folder :
        {programDir / kDefaultTemplateFolder, (programDir / ZANDOR_TEMPLATES_DIR).lexically_normal()})
        if (std::filesystem::is_directory(folder, ec))
            return Utf8Of(folder);
    return fieldText;
}
