#include "BatchRun.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <exception>
#include <iterator>
#include <system_error>

#include "Cp1251.h"
#include "DebugLog.h"
#include "Diagnostic.h"
#include "ErrorLocation.h"
#include "Extraction.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "SignalCleanup.h"
#include "SourceText.h"
#include "SystemError.h"
#include "System.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// What a 1C source is called; an output so named is refused.
const std::string kSourceExtensions[] = {".md", ".ert", ".1s"};

constexpr SToolMessages kToolMessages = {"Не удалось запустить "_w, ""};

// The source error told as the debug log, the "Ошибка!" box and a
// SOURCE:LINE:COLUMN line, counted in the text the translator read (the
// module with its lines kept).
void ReportSourceError(const std::string& source, const std::string& readText)
{
    const std::string message = CTranslateError::GetMessage();
    DebugLog(message);
    Notify(std::string("Ошибка!"_w));
    Notify(FromUtf8(source) + ":" + LineAndColumn(readText, size_t(CTranslateError::GetPosition())) + ": " + message);
}

// Refuses an output that would destroy a source: the input itself, or a
// file that looks like a 1C source (the arguments given the wrong way round).
bool OutputIsSafe(const std::string& sourceName, const std::string& outputName)
{
    const fs::path source = PathFromUtf8(sourceName), output = PathFromUtf8(outputName);
    std::error_code ec, sourceError, outputError;
    const bool bSame = fs::exists(output, ec)
        ? fs::equivalent(source, output, ec)
        : fs::weakly_canonical(source, sourceError) == fs::weakly_canonical(output, outputError) && !sourceError &&
            !outputError;
    if (bSame) {
        Notify(std::string("Выходной файл совпадает с исходным: "_w) + FromUtf8(outputName));
        return false;
    }
    if (fs::is_directory(output, ec)) {
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(outputName) + ": " + FromUtf8(SystemErrorText(EISDIR)));
        return false;
    }
    std::string extension = fs::path(output).extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(std::begin(kSourceExtensions), std::end(kSourceExtensions), extension) !=
            std::end(kSourceExtensions) ||
        (fs::is_regular_file(output, ec) && FileIsCompound(output))) {
        Notify(std::string("Выходной файл "_w) + FromUtf8(outputName) +
               std::string(" похож на исходный файл 1С и не будет перезаписан; порядок аргументов: исходный файл, "
                           "затем выходной"_w));
        return false;
    }
    return true;
}

// The whole source into text when it is a readable regular file of a sane
// size; otherwise says why and gives false. Nothing is opened that could
// block (a FIFO) or is no file (a directory).
bool ReadSource(const std::string& sourceName, std::uintmax_t maxSize, std::string& text)
{
    const std::string prefix = std::string("Ошибка открытия файла "_w) + FromUtf8(sourceName) + ": ";
    const fs::path source = PathFromUtf8(sourceName);
    std::error_code ec;
    const fs::file_status status = fs::status(source, ec);
    if (ec) {
        Notify(prefix + FromUtf8(SystemErrorText(ec)));
        return false;
    }
    if (fs::is_directory(status)) {
        Notify(prefix + FromUtf8(SystemErrorText(EISDIR)));
        return false;
    }
    if (!fs::is_regular_file(status)) {
        Notify(prefix + std::string("это не обычный файл"_w));
        return false;
    }
    const std::uintmax_t size = fs::file_size(source, ec);
    if (!ec && size > maxSize) {
        Notify(prefix + std::string("файл больше "_w) + std::to_string(maxSize >> 20) + std::string(" МБ"_w));
        return false;
    }
    errno = 0;
    if (!ReadWhole(source, text)) {
        Notify(prefix + FromUtf8(SystemErrorText(errno ? errno : EIO)));
        return false;
    }
    return true;
}

} // namespace

bool ReadModuleText(const std::string& source, const CBatchSettings& settings, std::string& text, bool* pExtracted)
{
    if (!ReadSource(source, settings.maxSourceSize, text))
        return false;
    CExtraction extraction({settings.toolDir}, settings.timeLimit, kToolMessages);
    const bool bExtracted = IsCompoundFile(text);
    if (pExtracted)
        *pExtracted = bExtracted;
    if (bExtracted) {
        text.clear();
        if (!extraction.Ok()) {
            Notify(std::string("Не удалось создать временный каталог "_w) + FromUtf8(extraction.Why()));
            return false;
        }
        if (!extraction.ExtractModule(PathFromUtf8(source)))
            return false;
        ReadWhole(extraction.PathOf(kModuleText), text);
    } else if (SSourceProblem problem; !ToWindows1251(text, problem)) {
        std::string said = CompilerDiagnostic(source, text, problem.offset, problem.message);
        said.pop_back(); // Notify ends the lines itself
        Notify(FromUtf8(said));
        return false;
    }
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty()) {
        const std::string said = extraction.Said();
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(source) +
               std::string(": текст модуля пуст или не найден"_w) + (said.empty() ? "" : "\n" + said));
        return false;
    }
    return true;
}

int RunBatch(const std::string& source, const std::string& output, const CBatchSettings& settings)
{
    if (!OutputIsSafe(source, output))
        return 1;
    std::string text;
    if (!ReadModuleText(source, settings, text))
        return 1;

    // The new content goes to a hidden file beside the output and takes its
    // place only when whole: a failed run leaves an existing output as it was.
    CReplacement file(PathFromUtf8(output), "zandor");
    const CRemoveOnSignal removal(file.TempPath());
    if (file.Fd() < 0) {
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(output) + ": " + FromUtf8(SystemErrorText(errno)));
        return 1;
    }
    std::string cpp;
    CModuleTranslator translator;
    try {
        cpp = translator.TranslateModule(std::move(text), "");
    } catch (CTranslateError*) {
        ReportSourceError(source, translator.SourceText());
        return 1;
    } catch (const std::exception& e) {
        Notify(std::string("Ошибка!"_w) + " " + FromUtf8(e.what()));
        return 1;
    }
    // The platform's line ends, as a text-mode write gives them.
    cpp = TextModeLines(std::move(cpp));
    if (!WriteAll(file.Fd(), cpp.data(), cpp.size()) || !file.Commit()) {
        Notify(std::string("Ошибка записи файла "_w) + FromUtf8(output) + ": " + FromUtf8(SystemErrorText(errno)));
        return 1;
    }
    return 0;
}
