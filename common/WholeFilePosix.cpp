/*
 * The POSIX side of WholeFile.h. The temporary file comes from mkstemp, and Commit's move is
 * rename, which replaces the target in one step.
 */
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
        // An interrupted write is repeated. Any other failure, or a write of 0 bytes, ends the
        // loop with false.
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
    // For example, with umask 022 the file gets 0644.
    fchmod(m_fd, 0666 & ~mask);
}

bool CloseFile(int fd)
{
    return close(fd) == 0;
}

bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}
