#include "Paths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

fs::path ProgramDirectory()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

fs::path UserStateDirectory()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && *state == '/')
        return state;
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fs::path(home) / ".local" / "state";
    return {};
}
