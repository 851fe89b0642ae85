/*
 * mkdtemp makes a uniquely named directory readable only by its owner. If the system's temporary
 * directory is unknown, /tmp is used. The destructor deletes the whole tree and ignores errors.
 */
#include "TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "SystemError.h"
namespace fs = std::filesystem;

CTempDir::CTempDir()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    std::string pattern = (base / "zandor-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
        m_removals.emplace_back(m_path);
    } else
        m_strWhy = pattern + ": " + SystemErrorText(errno);
}

CTempDir::~CTempDir()
{
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}
