/*
 * Implements the platform calls on POSIX, where the arguments are already bytes and pass through
 * unchanged, and descriptors come straight from open and mkstemp.
 */
#include "SysIo.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sysio {

std::vector<std::string> Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void Line(FILE* channel, const std::string& text)
{
    std::fputs(text.c_str(), channel);
    std::fputc('\n', channel);
    std::fflush(channel);
}

int OpenRead(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Opening a directory read-only succeeds on POSIX, so fstat catches it and the call reports
    // EISDIR instead.
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

int CreateUnique(std::string& pattern)
{
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return fd;
    // mkstemp makes the file private; the tools' output is an ordinary file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    return fd;
}

long long ReadAt(int fd, void* data, size_t n, uint64_t offset)
{
    ssize_t got;
    do
        got = pread(fd, data, n, off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

bool Replace(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void Remove(const std::string& path)
{
    unlink(path.c_str());
}

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace sysio
