/*
 * Holds the compile dialog's seven fields in one table and fills SErtCompileInput through each
 * row's member pointer, so table order alone decides which text fills which input.
 */
#include "CompileFields.h"

#include <system_error>

#include "Cp1251.h"
#include "Paths.h"
#include "Utf8.h"

const SCompileField kCompileFields[7] = {
    {1008, 1007, "m_FileErt", "", false, "Внешние обработки 1С (*.ert)|*.ert||"_w, true, &SErtCompileInput::strErt},
    {1022, 1023, "m_Template", kDefaultTemplateFolder, true, "Каталог шаблона"_w, false, &SErtCompileInput::strTemplate},
    {1010, 1011, "m_Resource", kResourceTemplate, false, "Файл ресурсов с++(*.rc)|*.rc||"_w, false,
     &SErtCompileInput::strResource},
    {1012, 1013, "m_ResourceH", kResourceHeaderTemplate, false, "Файл заголовок ресурсов с++(*.h)|*.h||"_w, false,
     &SErtCompileInput::strResourceH},
    {1014, 1015, "m_ModuleCPP", kDialogSourceTemplate, false, "Файл модуля с++(*.cpp)|*.cpp||"_w, false,
     &SErtCompileInput::strModuleCpp},
    {1016, 1017, "m_ModuleH", kDialogHeaderTemplate, false, "Файл заголовка модуля с++(*.h)|*.h||"_w, false,
     &SErtCompileInput::strModuleH},
    {1020, 1021, "m_Proekt", "OUT", true, "Каталог проекта"_w, false, &SErtCompileInput::strOutput},
};

// Every run of quotes at either end goes: `""a b"` gives `a b`, inner quotes stay, and a text of
// quotes only gives an empty string.
std::string StripQuotes(std::string text)
{
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

SErtCompileInput CompileInputOf(const std::string (&texts)[7])
{
    SErtCompileInput input;
    for (std::size_t i = 0; i < std::size(kCompileFields); ++i)
        input.*kCompileFields[i].input = texts[i];
    return input;
}

std::filesystem::path CompileOutputDirectory(const SErtCompileInput& input)
{
    std::error_code ec;
    // An absolute field replaces the current directory under operator/; when the current directory
    // cannot be read the result stays relative.
    std::filesystem::path output =
        (std::filesystem::current_path(ec) / PathFromUtf8(StripQuotes(input.strOutput))).lexically_normal();
    // A trailing separator ("out/") leaves an empty filename after normalizing; dropping it gives
    // the directory itself, while a bare root is kept.
    if (!output.has_filename() && output.has_relative_path())
        output = output.parent_path();
    return output;
}
