#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

bool WriteAll(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = write(fd, data, n);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        n -= std::size_t(done);
    }
    return true;
}

CReplacement::CReplacement(const std::filesystem::path& target, std::string_view tag) : m_target(target)
{
    std::string temp =
        (target.parent_path() / ("." + target.filename().string() + "." + std::string(tag) + "-XXXXXX")).string();
    m_fd = mkstemp(temp.data());
    if (m_fd < 0)
        return;
    m_temp = temp;
    // mkstemp makes the file private; a new file gets what the umask allows.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
}

CReplacement::~CReplacement()
{
    if (m_fd >= 0)
        close(m_fd);
    if (!m_temp.empty() && !m_bCommitted) {
        const int nErrno = errno; // the caller may still want the reason of the failure
        unlink(m_temp.c_str());
        errno = nErrno;
    }
}

bool CReplacement::Commit()
{
    if (m_fd < 0)
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0 || std::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return false;
    m_bCommitted = true;
    return true;
}
