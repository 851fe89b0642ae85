#include "BatchRun.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "Cp1251.h"
#include "DebugLog.h"
#include "ErrorLocation.h"
#include "Extraction.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kModuleStorage = "\\TypedText\\ModuleText_Number1\\";
constexpr unsigned char kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

constexpr SToolMessages kToolMessages = {"Не удалось запустить "_w, ""};

bool IsCompoundFile(const std::string& head)
{
    return head.size() >= sizeof kCompoundSignature
        && std::memcmp(head.data(), kCompoundSignature, sizeof kCompoundSignature) == 0;
}

// The module of a container: the global module of an .md file, else the
// module at the root of an external processing.
bool ExtractModule(CExtraction& extraction, const fs::path& container)
{
    const std::string stream(kModuleStream);
    if (!extraction.Pick(container, std::string(kModuleStorage) + stream))
        return false;
    if (!extraction.Has(kModuleStream) && !extraction.Pick(container, "\\" + stream))
        return false;
    return !extraction.Has(kModuleStream) || extraction.Expand(kModuleStream, kModuleText);
}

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

} // namespace

int RunBatch(const std::string& source, const std::string& output, const CBatchSettings& settings)
{
    CExtraction extraction({settings.toolDir}, settings.timeLimit, kToolMessages);
    if (!extraction.Ok()) {
        Notify(std::string("Не удалось создать временный каталог "_w) + FromUtf8(extraction.Why()));
        return 1;
    }
    std::string text;
    if (!ReadWhole(source, text)) {
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(source) + ": " + FromUtf8(std::strerror(errno)));
        return 1;
    }
    if (IsCompoundFile(text)) {
        text.clear();
        if (!ExtractModule(extraction, source))
            return 1;
        ReadWhole(extraction.PathOf(kModuleText), text);
    }
    text.resize(std::min(text.size(), text.find('\0')));
    if (text.empty()) {
        const std::string said = extraction.Said();
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(source) +
               std::string(": текст модуля пуст или не найден"_w) + (said.empty() ? "" : "\n" + said));
        return 1;
    }

    FILE* file = std::fopen(output.c_str(), "w");
    if (!file) {
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(output) + ": " + FromUtf8(std::strerror(errno)));
        return 1;
    }
    std::string cpp;
    CModuleTranslator translator;
    try {
        cpp = translator.TranslateModule(text, "");
    } catch (CTranslateError*) {
        std::fclose(file);
        ReportSourceError(source, translator.m_strSource);
        return 1;
    } catch (const std::exception& e) {
        std::fclose(file);
        Notify(std::string("Ошибка!"_w) + " " + FromUtf8(e.what()));
        return 1;
    }
    const bool bWritten = std::fwrite(cpp.data(), 1, cpp.size(), file) == cpp.size();
    if (std::fclose(file) != 0 || !bWritten) {
        Notify(std::string("Ошибка записи файла "_w) + FromUtf8(output) + ": " + FromUtf8(std::strerror(errno)));
        return 1;
    }
    return 0;
}
