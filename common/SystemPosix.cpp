/*
 * The POSIX side of System.h, where arguments and names are already bytes. Console output is just
 * written and flushed, and text keeps its line ends.
 */
#include "System.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void WriteText(std::FILE* channel, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), channel);
    std::fflush(channel);
}

void WriteLine(std::FILE* channel, const std::string& text)
{
    WriteText(channel, text + "\n");
}

std::string TextModeLines(std::string text)
{
    return text;
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

int OpenForReading(const std::filesystem::path& path)
{
    // O_CLOEXEC keeps the descriptor out of programs that are started later.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // Opening a directory read-only succeeds here, so fstat catches it. A failed fstat returns the
    // open descriptor.
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

long long ReadAt(int fd, void* data, size_t n, uint64_t offset)
{
    ssize_t got;
    // pread leaves the file offset alone. It is repeated while interrupted.
    do
        got = pread(fd, data, n, off_t(offset));
    while (got < 0 && errno == EINTR);
    return got;
}

bool IsPlainFileName(const std::string& name)
{
    // A name is refused when it is empty, is "." or "..", or holds a slash.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}
