/*
 * Reads the text the translator window opens. A plain file is checked, read whole and decoded. The
 * module of an .ert or .md container is taken out through CExtraction, cut at its first NUL,
 * converted to UTF-16 and its line ends collapsed. Each failure comes back as an SOpenedSource
 * that carries the message box to show instead of the text.
 */
#include "SourceFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "Cp1251.h"
#include "Extraction.h"
#include "FileFunctions.h"
#include "System.h"
#include "UnicodeText.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

const std::string_view kSourceFilter =
    "Модули и диалоги 1С (*.1s *.txt *.prm *.frm)|*.1s;*.txt;*.prm;*.frm|"
    "Внешние обработки и конфигурации 1С (*.ert *.md)|*.ert;*.md|Все файлы (*)|*||"_w;
const std::string_view kCp1251Filter = "C++ в Windows-1251 (*.cpp *.h *.rc)|*.cpp;*.h;*.rc||"_w;
const std::string_view kUtf8Filter = "C++ в UTF-8 (*.cpp *.h *.rc)|*.cpp;*.h;*.rc||"_w;

namespace {

SOpenedSource Failure(SMessageBox::EIcon icon, const std::string& text, const std::string& details)
{
    SOpenedSource failure;
    failure.failure = {icon, text, details, {}, {}};
    return failure;
}

// The module text of a container, as the command line reads it.
SOpenedSource ReadContainerModule(const fs::path& path, const fs::path& toolDirectory)
{
    const fs::path container = fs::absolute(path);
    CExtraction extraction({toolDirectory}, kToolTimeLimit,
                           {"Не удалось запустить "_w, "Не дождались окончания программы "_w});
    if (!extraction.Ok())
        return Failure(SMessageBox::kError, ToUtf8("Не удалось создать временный каталог"_w), extraction.Why());
    std::string text;
    // A failed extraction returns bOk false with an empty failure, leaving the telling to the
    // tools.
    if (!extraction.ExtractModule(container))
        return {};
    if (extraction.Has(kModuleText))
        ReadWhole(extraction.PathOf(kModuleText), text);
    // With no NUL, find gives npos and the whole text is kept.
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty())
        return Failure(SMessageBox::kWarning,
                       ToUtf8("В файле "_w) + Utf8Of(path) + ToUtf8(" нет текста модуля"_w), ToUtf8(extraction.Said()));
    SOpenedSource opened;
    opened.bOk = opened.bContainer = true;
    opened.text = Utf16Of(text);
    // CR CR LF is a soft break to a Windows edit control, one line end here.
    std::size_t to = 0;
    // Compacts in place, which works because to never passes from. A CR is dropped when CR LF or
    // CR CR LF begins at it, so "a\r\r\nb" becomes "a\nb".
    for (std::size_t from = 0; from < opened.text.size(); ++from) {
        const std::u16string_view rest = std::u16string_view(opened.text).substr(from);
        if (rest.starts_with(u"\r\n") || rest.starts_with(u"\r\r\n"))
            continue;
        opened.text[to++] = opened.text[from];
    }
    opened.text.resize(to);
    return opened;
}

} // namespace

bool IsContainer(const fs::path& path)
{
    std::string suffix = Utf8Of(path.extension());
    // tolower works byte by byte, so only ASCII letters fold, which is enough for ".MD" or ".Ert".
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return suffix == ".ert" || suffix == ".md";
}

SOpenedSource ReadSourceFile(const fs::path& path, const fs::path& toolDirectory)
{
    if (IsContainer(path))
        return ReadContainerModule(path, toolDirectory);
    const std::string cannot = ToUtf8("Не удалось открыть файл "_w) + Utf8Of(path);
    std::error_code ec;
    // A directory is reported as such before file_size is tried on it.
    if (fs::is_directory(path, ec))
        return Failure(SMessageBox::kError, cannot, std::make_error_code(std::errc::is_a_directory).message());
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return Failure(SMessageBox::kError, cannot, ec.message());
    // The limit is 64 MiB. The check comes before the read, so a huge file is never loaded.
    if (size > kMaxSourceFile)
        return Failure(SMessageBox::kError,
                       ToUtf8("Файл "_w) + Utf8Of(path) + ToUtf8(" слишком велик для модуля"_w), {});
    std::string bytes;
    // Cleared so that a failure which leaves errno at zero is reported as EIO instead.
    errno = 0;
    if (!ReadWhole(path, bytes))
        return Failure(SMessageBox::kError, cannot, std::strerror(errno ? errno : EIO));
    SOpenedSource opened;
    opened.bOk = true;
    opened.text = DecodeSourceText(bytes);
    return opened;
}
