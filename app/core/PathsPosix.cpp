#include "Paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

CTempDir::CTempDir()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / "zandor-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
    else
        m_strWhy = pattern + ": " + std::strerror(errno);
}

CTempDir::~CTempDir()
{
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}
