/*
 * Appends timestamped UTF-8 entries to a per-user debug file, and first moves the file aside to a
 * single .1 copy when the next entry would push it past the size limit.
 */
#include "DebugLog.h"

#include <cstdio>
#include <ctime>
#include <system_error>

#include "Cp1251.h"
#include "Paths.h"
#include "System.h"

namespace fs = std::filesystem;

fs::path DebugLogPath()
{
    const fs::path state = UserStateDirectory();
    return state.empty() ? fs::path() : state / "Zandor" / "debug.txt";
}

void DebugLog(const std::string& text)
{
    const fs::path path = DebugLogPath();
    if (path.empty())
        return;
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", std::localtime(&now));
    std::string entry = stamp + ToUtf8(text);
    if (entry.back() != '\n')
        entry += '\n';

    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const std::uintmax_t size = fs::file_size(path, ec);
    // A log that does not exist yet sets ec, so the first entry never rotates; a failed rename
    // still lets the append go ahead.
    if (!ec && size + entry.size() > kDebugLogLimit)
        fs::rename(path, fs::path(path) += ".1", ec);
    if (FILE* file = OpenFile(path, "a")) {
        std::fwrite(entry.data(), 1, entry.size(), file);
        std::fclose(file);
    }
}
