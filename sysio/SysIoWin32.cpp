/*
 * Implements the platform calls on Windows by converting each UTF-8 path to UTF-16 and using the
 * wide API, so names outside the system code page work. Win32 failures are mapped to errno through
 * ErrnoOf, while _wsopen_s gives its errno directly. Descriptors are opened binary and not
 * inheritable.
 */
#include "SysIo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>

namespace sysio {

namespace {

std::wstring Wide(const std::string& utf8)
{
    // The first call, with no buffer, only measures the UTF-16 length, and the second fills a
    // string of that length; passing the size rather than -1 keeps any terminator out of the
    // count.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

std::string Utf8(const wchar_t* wide)
{
    // With -1 the count includes the terminating null, which pop_back removes; max with 1 keeps
    // pop_back valid when the conversion fails and returns 0.
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size_t(std::max(n, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

bool IsDirectory(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The errno of the few failures the tools tell apart.
int ErrnoOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

} // namespace

std::vector<std::string> Arguments(int argc, char** argv)
{
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < n; ++i)
        args.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return args;
}

void Line(FILE* channel, const std::string& text)
{
    std::fflush(channel);
    const HANDLE handle = GetStdHandle(channel == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // The stream is flushed first so that text written directly does not overtake it;
    // GetConsoleMode succeeds only on a console, where the text goes as UTF-16, and elsewhere the
    // UTF-8 bytes go through the stream.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring line = Wide(text) + L"\r\n";
        DWORD written = 0;
        WriteConsoleW(handle, line.data(), DWORD(line.size()), &written, nullptr);
        return;
    }
    std::fputs(text.c_str(), channel);
    std::fputc('\n', channel);
    std::fflush(channel);
}

int OpenRead(const std::string& path)
{
    const std::wstring wide = Wide(path);
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    if (error == 0)
        return fd;
    // A failed open of a directory is reported as EISDIR, as on POSIX.
    errno = IsDirectory(wide) ? EISDIR : error;
    return -1;
}

int CreateUnique(std::string& pattern)
{
    if (pattern.size() < 6 || pattern.compare(pattern.size() - 6, 6, "XXXXXX") != 0) {
        errno = EINVAL;
        return -1;
    }
    static const char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The six trailing characters come from a counter seeded by time and process id and written in
    // base 36, lowest digit first; _O_EXCL makes a taken name fail with EEXIST, and the loop then
    // tries the next draw, up to 1000 times.
    unsigned long long seed = GetTickCount64() ^ (unsigned long long)GetCurrentProcessId() << 20;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        unsigned long long draw = seed += 0x9E3779B97F4A7C15ULL;
        for (size_t i = pattern.size() - 6; i < pattern.size(); ++i, draw /= 36)
            pattern[i] = kDigits[draw % 36];
        int fd = -1;
        const errno_t error = _wsopen_s(&fd, Wide(pattern).c_str(),
            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error == 0)
            return fd;
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

long long ReadAt(int fd, void* data, size_t n, uint64_t offset)
{
    // Seeking then reading moves the file position, unlike pread; the count is capped at INT_MAX
    // because _read returns an int.
    if (_lseeki64(fd, (long long)offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, data, unsigned(std::min<size_t>(n, INT_MAX)));
}

bool Replace(const std::string& from, const std::string& to)
{
    const std::wstring target = Wide(to);
    if (MoveFileExW(Wide(from).c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    errno = IsDirectory(target) ? EISDIR : ErrnoOf(GetLastError());
    return false;
}

void Remove(const std::string& path)
{
    DeleteFileW(Wide(path).c_str());
}

bool IsPlainFileName(const std::string& name)
{
    // Trailing dots and blanks are refused because the system would strip them, as are control
    // characters and the reserved characters, ':' among them.
    if (name.empty() || name.back() == '.' || name.back() == ' ')
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || std::strchr("<>:\"/\\|?*", c))
            return false;
    // The device names stay devices with any extension.
    std::string stem = name.substr(0, name.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // Blanks before the extension are dropped as well, so "nul .txt" still counts as NUL.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device)
            return false;
    // COM or LPT with one digit is a device: "com1.log" is refused, while "COM10" is allowed.
    return !(stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0'
        && stem[3] <= '9');
}

} // namespace sysio
