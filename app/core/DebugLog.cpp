#include "DebugLog.h"

#include <cstdio>
#include <system_error>

#include "Paths.h"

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
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (FILE* file = std::fopen(path.c_str(), "a")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}
