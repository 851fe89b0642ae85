#include "SystemError.h"

namespace {

struct SKnownError {
    std::errc error;
    const char* text;
};

// The failures of naming, reading and writing files; the library maps a
// Windows error code onto the same conditions.
const SKnownError kKnownErrors[] = {
    {std::errc::no_such_file_or_directory, "нет такого файла или каталога"},
    {std::errc::not_a_directory, "это не каталог"},
    {std::errc::is_a_directory, "это каталог"},
    {std::errc::permission_denied, "доступ запрещён"},
    {std::errc::file_exists, "файл уже существует"},
    {std::errc::no_space_on_device, "нет места на диске"},
};

} // namespace

std::string SystemErrorText(const std::error_code& ec)
{
    const std::error_condition condition = ec.default_error_condition();
    for (const SKnownError& known : kKnownErrors)
        if (condition == known.error)
            return known.text;
    return ec.message();
}

std::string SystemErrorText(int nErrno)
{
    return SystemErrorText(std::error_code(nErrno, std::generic_category()));
}
