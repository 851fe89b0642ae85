#include "ErtCompile.h"

#include <system_error>
#include <vector>

#include "Cp1251.h"
#include "Diagnostic.h"
#include "ErrorLocation.h"
#include "Extraction.h"
#include "FileFunctions.h"
#include "FormConverter.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "SystemError.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// A tool that cannot start is told as such, not as a file without streams.
constexpr SToolMessages kToolMessages = {"Не удалось запустить "_w, "Программа "_w};

// The directory text with exactly one trailing separator, or empty.
std::string AsDirectory(const std::string& text)
{
    std::string dir = StripTrailingSlashes(text);
    if (!dir.empty() && !IsSeparator(dir.back()))
        dir += char(fs::path::preferred_separator);
    return dir;
}

std::string LfLineEnds(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i];
    }
    return out;
}

// The directory text made absolute against current; the empty text is
// current itself.
std::string AbsoluteDirectory(const std::string& text, const fs::path& current)
{
    const std::string dir = StripTrailingSlashes(text);
    return Utf8Of(dir.empty() ? current : current / PathFromUtf8(dir));
}

} // namespace

bool CompileErt(const SErtCompileInput& input, const fs::path& toolDirectory)
{
    // Every path is made absolute once, against the current directory at the
    // start; nothing here changes the current directory.
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec) {
        Notify(std::string("Не удалось определить текущий каталог: "_w) + FromUtf8(SystemErrorText(ec)));
        return false;
    }
    const std::string templateDir = AsDirectory(AbsoluteDirectory(input.strTemplate, current));
    const std::string outputDir = AsDirectory(AbsoluteDirectory(input.strOutput, current));

    struct STemplate {
        fs::path path;
        std::string (CFormConverter::*fill)(const std::string&);
        fs::path target;
        std::string strFilled;
    };
    STemplate templates[] = {
        {PathFromUtf8(templateDir + input.strResource), &CFormConverter::FillResourceScript, {}, {}},
        {PathFromUtf8(templateDir + input.strResourceH), &CFormConverter::FillResourceHeader, {}, {}},
        {PathFromUtf8(templateDir + input.strModuleH), &CFormConverter::FillDialogHeader, {}, {}},
        {PathFromUtf8(templateDir + input.strModuleCpp), &CFormConverter::FillDialogSource, {}, {}},
    };
    // Checked in the order the dialog shows them.
    for (int i : {0, 1, 3, 2})
        if (!FileExists(templates[i].path, true))
            return false;

    // An output directory that holds the templates themselves would have
    // them overwritten by their own results.
    for (STemplate& t : templates) {
        t.target = PathFromUtf8(outputDir) / t.path.filename();
        std::error_code sameError;
        if (fs::equivalent(t.target, t.path, sameError)) {
            Notify(std::string("Выходной файл совпадает с шаблоном: "_w) + PathText(t.path));
            return false;
        }
    }

    const fs::path ert = input.strErt.empty() ? fs::path() : current / PathFromUtf8(input.strErt);
    if (!FileExists(ert, true))
        return false;
    const std::string notProcessing =
        std::string("Файл "_w) + PathText(ert) + std::string(" не является внешней обработкой 1С (.ert): "_w);
    // Nothing is opened that could block (a FIFO) or is no file.
    std::error_code typeError;
    if (!fs::is_regular_file(ert, typeError)) {
        Notify(notProcessing + std::string("это не обычный файл"_w));
        return false;
    }
    if (!FileIsCompound(ert)) {
        Notify(notProcessing + std::string("это не составной файл"_w));
        return false;
    }
    CExtraction extraction({PathFromUtf8(templateDir), toolDirectory}, kToolTimeLimit, kToolMessages);
    if (!extraction.Ok()) {
        Notify(std::string("Не удалось создать временный каталог: "_w) + FromUtf8(extraction.Why()));
        return false;
    }
    if (!extraction.Pick(ert, "\\" + std::string(kModuleStream)) ||
        !extraction.Pick(ert, "\\" + std::string(kDialogStream)))
        return false;
    std::vector<std::string> missing;
    for (std::string_view stream : {kModuleStream, kDialogStream})
        if (!extraction.Has(stream))
            missing.push_back("\"" + std::string(stream) + "\"");
    if (!missing.empty()) {
        Notify(notProcessing + (missing.size() == 1 ? std::string("в нём нет потока "_w) + missing[0]
                                                    : std::string("в нём нет потоков "_w) + missing[0] +
                                                          std::string(" и "_w) + missing[1]));
        return false;
    }
    if (!extraction.Expand(kModuleStream, kModuleText))
        return false;

    // The dumps are told by their names: the directory they lie in is gone
    // when the user reads the message.
    const std::string dialog = ReadWholeFile(extraction.PathOf(kDialogStream), true, std::string(kDialogStream));
    const std::string module = ReadWholeFile(extraction.PathOf(kModuleText), false, std::string(kModuleText));
    if (module.empty()) {
        Notify(std::string("Файл "_w) + std::string(kModuleText) + std::string(" пустой!"_w));
        return false;
    }
    if (dialog.empty()) {
        Notify(std::string("Файл "_w) + FromUtf8(templateDir) + std::string(kDialogStream) +
               std::string(" пустой!"_w));
        return false;
    }

    // The module text lies beside the dialog source for its line directives
    // to name: both go by their bare names, as the project is built in its
    // own directory.
    const fs::path moduleCpp = PathFromUtf8(input.strModuleCpp).filename();
    const fs::path moduleCopy = PathFromUtf8(outputDir) / fs::path(moduleCpp).replace_extension(".1s");

    // Everything is made in memory first: a template or source that fails
    // leaves the output directory as it was.
    CFormConverter converter;
    if (input.bLineDirectives)
        converter.SetLineDirectives(Utf8Of(moduleCopy.filename()), Utf8Of(moduleCpp));
    try {
        converter.ConvertProject(dialog, module);
        for (STemplate& t : templates) {
            const std::string text = ReadWholeFile(t.path, false);
            t.strFilled = LfLineEnds((converter.*t.fill)(text));
        }
    } catch (CTranslateError*) {
        // A source error is told by its place in the text the converter
        // read (the module, the form or a control's code), with the lines
        // around it; an error in a template has no place.
        const int nPos = CTranslateError::GetPosition();
        if (nPos == CModuleTranslator::kNoPosition)
            Notify(CTranslateError::GetMessage());
        else
            Notify(PathText(ert) + ":" + LineAndColumn(converter.SourceText(), size_t(nPos)) + ": " +
                   ErrorReason(CTranslateError::GetMessage()) + "\n\n" +
                   SourceExcerpt(converter.SourceText(), size_t(nPos)));
        return false;
    }

    const fs::path output = PathFromUtf8(outputDir);
    if (std::string why; !MakeDirectories(output, why)) {
        Notify(std::string("Не удалось создать выходной каталог "_w) + FromUtf8(StripTrailingSlashes(outputDir)) +
               ": " + why);
        return false;
    }
    std::vector<fs::path> written;
    for (const STemplate& t : templates)
        written.push_back(t.target);
    if (input.bLineDirectives)
        written.push_back(moduleCopy);
    CopyDirectoryTree(PathFromUtf8(templateDir), output, written);
    // As extracted: its line ends and code page as they are.
    if (input.bLineDirectives && !ReplaceFile(moduleCopy, module, "zandor")) {
        Notify(WriteErrorText(moduleCopy));
        return false;
    }
    for (const STemplate& t : templates) {
        if (!WriteTextFile(t.target, t.strFilled)) {
            Notify(WriteErrorText(t.target));
            return false;
        }
    }
    Notify(std::string("Компиляция выполнена успешно!"_w));
    return true;
}
