#include "ErtCompile.h"

#include <functional>
#include <system_error>
#include <vector>

#include "Cp1251.h"
#include "Extraction.h"
#include "FileFunctions.h"
#include "FormConverter.h"
#include "ModuleTranslator.h"
#include "Notify.h"

namespace fs = std::filesystem;

namespace {

// A tool that did not start shows by the dump it did not leave.
constexpr SToolMessages kToolMessages = {"", "Программа "_w};

// The directory text with exactly one trailing "/", or empty.
std::string AsDirectory(const std::string& text)
{
    std::string dir = StripTrailingSlashes(text);
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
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

} // namespace

bool CompileErt(const SErtCompileInput& input, const fs::path& toolDirectory)
{
    const std::string templateDir = AsDirectory(input.strTemplate);

    // Written files and the tree copy go to the output directory itself, not
    // to a namesake below it once it is the current directory.
    std::string outputDir = StripTrailingSlashes(input.strOutput);
    if (!outputDir.empty()) {
        std::error_code ec;
        if (!FileExists(outputDir, false))
            fs::create_directory(outputDir, ec);
        outputDir = AsDirectory(fs::absolute(outputDir, ec).string());
        if (!ec)
            fs::current_path(outputDir, ec);
        if (ec) {
            Notify(std::string("Не удалось перейти в выходной каталог "_w) + PathText(input.strOutput));
            return false;
        }
    }

    struct STemplate {
        std::string strPath;
        std::string (CFormConverter::*fill)(const std::string&);
    };
    const STemplate templates[] = {
        {templateDir + input.strResource, &CFormConverter::FillResourceScript},
        {templateDir + input.strResourceH, &CFormConverter::FillResourceHeader},
        {templateDir + input.strModuleH, &CFormConverter::FillDialogHeader},
        {templateDir + input.strModuleCpp, &CFormConverter::FillDialogSource},
    };
    // Checked in the order the dialog shows them.
    for (int i : {0, 1, 3, 2})
        if (!FileExists(templates[i].strPath, true))
            return false;

    // An output directory that holds the templates themselves would have
    // them overwritten by their own results.
    for (const STemplate& t : templates) {
        std::error_code sameError;
        const fs::path target = outputDir + fs::path(t.strPath).filename().string();
        if (fs::equivalent(target, t.strPath, sameError)) {
            Notify(std::string("Выходной файл совпадает с шаблоном: "_w) + PathText(t.strPath));
            return false;
        }
    }

    if (!FileExists(input.strErt, true))
        return false;
    CExtraction extraction({templateDir, toolDirectory}, kToolTimeLimit, kToolMessages);
    if (!extraction.Ok()) {
        Notify(std::string("Не удалось создать временный каталог: "_w) + FromUtf8(extraction.Why()));
        return false;
    }
    if (!extraction.Pick(input.strErt, "\\" + std::string(kModuleStream)) ||
        !extraction.Expand(kModuleStream, kModuleText) ||
        !extraction.Pick(input.strErt, "\\" + std::string(kDialogStream)))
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
        Notify(std::string("Файл "_w) + PathText(templateDir) + std::string(kDialogStream) +
               std::string(" пустой!"_w));
        return false;
    }

    try {
        CFormConverter converter;
        converter.ConvertProject(dialog, module);
        CopyDirectoryTree(templateDir, outputDir);
        for (const STemplate& t : templates) {
            const std::string text = ReadWholeFile(t.strPath, false);
            const std::string filled = LfLineEnds((converter.*t.fill)(text));
            const fs::path target = outputDir + fs::path(t.strPath).filename().string();
            if (!WriteTextFile(target, filled)) {
                Notify(std::string("Ошибка записи файла "_w) + PathText(target));
                return false;
            }
        }
    } catch (CTranslateError*) {
        Notify(CTranslateError::GetMessage());
        return false;
    }
    Notify(std::string("Компиляция выполнена успешно!"_w));
    return true;
}
