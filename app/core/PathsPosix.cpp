/*
 * Answers the questions of Paths.h on POSIX systems from /proc, PATH and the environment, reading
 * them afresh on each call.
 */
#include "Paths.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path ProgramDirectory()
{
    std::error_code ec;
    // /proc/self/exe is a link to the running executable; when it cannot be read the result is
    // empty.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

fs::path FindProgram(const fs::path& name)
{
    if (name.has_parent_path())
        return name;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    for (;;) {
        const size_t end = dirs.find(':');
        // An empty entry stands for the current directory.
        const fs::path dir = dirs.substr(0, end).empty() ? fs::path(".") : fs::path(dirs.substr(0, end));
        const fs::path candidate = dir / name;
        struct stat info;
        // Only a regular file the process may execute counts, so a directory or an unexecutable
        // file of that name is passed over and the next PATH entry tried.
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string_view::npos)
            return {};
        dirs.remove_prefix(end + 1);
    }
}

fs::path EnvironmentPath(const char* name)
{
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

fs::path UserStateDirectory()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored, as is an empty HOME.
    if (state && *state == '/')
        return state;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "state";
    return {};
}
