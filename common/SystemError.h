// System errors in the words of the program's own messages: the failures a
// user meets with files in Russian, any other as the system words it.
#pragma once

#include <string>
#include <system_error>

// The text (UTF-8) of an errno value, or of an error code of either
// category (on Windows, a system error code).
std::string SystemErrorText(int nErrno);
std::string SystemErrorText(const std::error_code& ec);
