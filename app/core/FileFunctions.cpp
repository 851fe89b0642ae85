#include "FileFunctions.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "Cp1251.h"
#include "Notify.h"
#include "System.h"
#include "SystemError.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// Name length in characters, as the user counts them (UTF-8 on disk).
std::size_t NameLength(const std::string& name)
{
    std::size_t n = 0;
    for (unsigned char c : name)
        n += (c & 0xC0) != 0x80;
    return n;
}

bool EndsWithExe(const std::string& name)
{
    return name.size() >= 3 && name.compare(name.size() - 3, 3, "exe") == 0;
}

void CopyTree(const fs::path& source, const fs::path& target, const fs::path& root, const std::vector<fs::path>& skip)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec)))
        fs::create_directory(target, ec);

    fs::directory_iterator it(source, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const fs::path name = entry.path().filename();
        const std::string nameText = Utf8Of(name);
        if (NameLength(nameText) <= 2)
            continue;
        const fs::path from = source / name;
        const fs::path to = target / name;
        std::error_code stateError;
        const bool isLink = entry.is_symlink(stateError);
        if (entry.is_directory(stateError)) {
            // The output directory may lie inside the template directory:
            // copying it would feed the copy into itself.
            std::error_code sameError;
            if (fs::equivalent(from, root, sameError))
                continue;
            if (isLink) {
                // A link is copied as a link, never followed: a link to a
                // parent would otherwise make the copy endless.
                std::error_code linkError;
                fs::remove(to, linkError);
                fs::copy_symlink(from, to, linkError);
                if (linkError)
                    Notify("Error N " + std::to_string(linkError.value()));
                continue;
            }
            CopyTree(from, to, root, skip);
            continue;
        }
        if (EndsWithExe(nameText) || std::find(skip.begin(), skip.end(), to) != skip.end())
            continue;
        std::error_code copyError;
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, copyError);
        if (copyError)
            Notify("Error N " + std::to_string(copyError.value()));
    }
}

} // namespace

std::string PathText(const fs::path& path)
{
    return FromUtf8(Utf8Of(path));
}

std::string WriteErrorText(const fs::path& path)
{
    return std::string("Ошибка записи файла "_w) + PathText(path) + ": " + FromUtf8(SystemErrorText(errno));
}

bool IsSeparator(char c)
{
    return c == '/' || c == char(fs::path::preferred_separator);
}

std::string StripTrailingSlashes(std::string path)
{
    const std::size_t nLength = path.size();
    while (path.size() > 1 && IsSeparator(path.back()))
        path.pop_back();
    // A drive alone ("C:") is the current directory of that drive, not its root.
    const fs::path stripped = PathFromUtf8(path);
    if (path.size() < nLength && stripped.has_root_name() && stripped.relative_path().empty())
        path += char(fs::path::preferred_separator);
    return path;
}

bool MakeDirectories(const fs::path& dir, std::string& why)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!ec && fs::is_directory(dir, ec))
        return true;
    std::error_code typeError;
    const fs::file_status status = fs::status(PathFromUtf8(StripTrailingSlashes(Utf8Of(dir))), typeError);
    if (fs::exists(status) && !fs::is_directory(status))
        why = std::string("это файл, а не каталог"_w);
    else
        why = FromUtf8(SystemErrorText(ec ? ec : std::make_error_code(std::errc::not_a_directory)));
    return false;
}

bool FileExists(const fs::path& path, bool bReport)
{
    // The path is looked up as a name in its directory: one that ends in a
    // separator names nothing, so an empty file name after a directory is
    // missing.
    const std::string text = Utf8Of(path);
    std::error_code ec;
    if (!text.empty() && !IsSeparator(text.back()) && fs::exists(path, ec))
        return true;
    if (bReport)
        Notify(std::string("Файл не найден: "_w) + PathText(path));
    return false;
}

std::string ReadWholeFile(const fs::path& path, bool bBlankStart, const std::string& shownName)
{
    const std::string shown = shownName.empty() ? PathText(path) : shownName;
    if (!FileExists(path, false)) {
        Notify(std::string("Файл не найден: "_w) + shown);
        return {};
    }
    // A directory is found but is no file to read.
    std::error_code dirError;
    std::ifstream file;
    if (!fs::is_directory(path, dirError))
        file.open(path, std::ios::binary);
    if (!file.is_open()) {
        Notify(std::string("Ошибка открытия файла "_w) + shown);
        return {};
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec || size == 0) {
        Notify(std::string("Ошибка открытия файла (неправильный размер) "_w) + shown);
        return {};
    }
    std::string text(size, '\0');
    if (!file.read(text.data(), std::streamsize(size))) {
        // A short read would hand on bytes that are not in the file.
        Notify(std::string("Ошибка открытия файла "_w) + shown);
        return {};
    }
    if (bBlankStart && size >= 2)
        text[0] = text[1] = ' ';
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

bool WriteTextFile(const fs::path& path, const std::string& text)
{
    return ReplaceFile(path, TextModeLines(text), "zandor");
}

void CopyDirectoryTree(const fs::path& source, const fs::path& target, const std::vector<fs::path>& skip)
{
    if (source.empty() || target.empty())
        return;
    const fs::path to = PathFromUtf8(StripTrailingSlashes(Utf8Of(target)));
    const fs::path from = PathFromUtf8(StripTrailingSlashes(Utf8Of(source)));
    CopyTree(from, to, to, skip);
}
