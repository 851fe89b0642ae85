/*
 * The Windows side of System.h. Arguments come from the UTF-16 command line. Console text goes out
 * as UTF-16 whatever the code page. Paths open through the wide C runtime calls, and file names
 * are checked against the names Windows treats specially.
 */
#include "System.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>
#include <shellapi.h>

#include "Utf8.h"

namespace {

std::wstring Wide(const std::string& utf8)
{
    // The first call measures the UTF-16 length, and the second fills a string of that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

bool IsDirectory(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv)
{
    int n = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
    // If the wide command line cannot be split, the runtime's argv is used as it is.
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < n; ++i)
        args.push_back(Utf8Of(wide[i]));
    LocalFree(wide);
    return args;
}

void WriteText(std::FILE* channel, const std::string& text)
{
    // Buffered output is flushed first, so that it appears before text written straight to the
    // console.
    std::fflush(channel);
    const HANDLE handle = GetStdHandle(channel == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    // Only a console takes WriteConsoleW. Redirected output gets the UTF-8 bytes unchanged.
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Wide(text);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), DWORD(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), channel);
    std::fflush(channel);
}

void WriteLine(std::FILE* channel, const std::string& text)
{
    WriteText(channel, text + "\n");
}

std::string TextModeLines(std::string text)
{
    return WithCrLf(text);
}

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode)
{
    // The mode is widened character by character, which holds for the ASCII letters of fopen
    // modes.
    return _wfopen(path.c_str(), std::wstring(mode, mode + std::strlen(mode)).c_str());
}

int OpenForReading(const std::filesystem::path& path)
{
    int fd = -1;
    // _SH_DENYNO leaves others free to open the file. _O_BINARY keeps the bytes free of CR LF
    // translation.
    const errno_t error = _wsopen_s(&fd, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0);
    if (error == 0)
        return fd;
    // Opening a directory fails with a generic error, so a directory found at the path is reported
    // as EISDIR.
    errno = IsDirectory(path) ? EISDIR : error;
    return -1;
}

long long ReadAt(int fd, void* data, size_t n, uint64_t offset)
{
    // Unlike pread, seeking moves the descriptor's offset. One read takes at most INT_MAX bytes.
    if (_lseeki64(fd, (long long)offset, SEEK_SET) < 0)
        return -1;
    return _read(fd, data, unsigned(std::min<size_t>(n, INT_MAX)));
}

bool IsPlainFileName(const std::string& name)
{
    // A trailing dot or space would be dropped by the system, so it is refused.
    if (name.empty() || name.back() == '.' || name.back() == ' ')
        return false;
    for (unsigned char c : name)
        if (c < 0x20 || std::strchr("<>:\"/\\|?*", c))
            return false;
    // The device names stay devices with any extension.
    std::string stem = name.substr(0, name.find('.'));
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    // Trailing spaces are dropped too, so "NUL .txt" counts as NUL.
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == device)
            return false;
    // COM and LPT followed by a single digit are refused, for example "LPT3".
    return !(stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '0'
        && stem[3] <= '9');
}
