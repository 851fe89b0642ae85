/*
 * The Windows side of WholeFile.h. The temporary file name is drawn until an exclusive create
 * succeeds. MoveFileExW replaces the target, and its failures are turned into the errno values
 * that callers compare.
 */
#include "WholeFile.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The errno of the few failures that callers tell apart.
int ErrnoOf(DWORD error)
{
    // Errors that are not listed here become EIO.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_DISK_FULL:
        return ENOSPC;
    default:
        return EIO;
    }
}

} // namespace

bool WriteAll(int fd, const char* data, std::size_t n)
{
    while (n > 0) {
        // _write takes an int count, so large buffers are written in pieces of at most INT_MAX
        // bytes.
        const int done = _write(fd, data, unsigned(std::min<std::size_t>(n, INT_MAX)));
        if (done <= 0)
            return false;
        data += done;
        n -= std::size_t(done);
    }
    return true;
}

CReplacement::CReplacement(const fs::path& target, std::string_view tag) : m_target(target)
{
    // No mkstemp with a UTF-16 name: draw names until one is new.
    static const wchar_t kDigits[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned long long draw = GetTickCount64() ^ (unsigned long long)GetCurrentProcessId() << 20;
    const std::wstring base = (target.parent_path() / (L"." + target.filename().wstring() + L"."
                                                       + std::wstring(tag.begin(), tag.end()) + L"-")).wstring();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring temp = base;
        draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
        // Six base-36 digits, lowest first, come from the draw's bits above the lowest 16.
        for (unsigned long long bits = draw >> 16; temp.size() < base.size() + 6; bits /= 36)
            temp += kDigits[bits % 36];
        // _O_EXCL fails with EEXIST when the name exists, so a file that is already there is never
        // opened.
        const errno_t error = _wsopen_s(&m_fd, temp.c_str(),
            _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error == 0) {
            m_temp = temp;
            return;
        }
        m_fd = -1;
        errno = error;
        // Only a taken name leads to another draw. After 100 collisions, m_fd stays -1 with errno
        // EEXIST.
        if (error != EEXIST)
            return;
    }
}

bool CloseFile(int fd)
{
    return _close(fd) == 0;
}

bool MoveOver(const fs::path& from, const fs::path& to)
{
    // MOVEFILE_REPLACE_EXISTING lets the temporary file take the place of an existing target.
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    const DWORD error = GetLastError();
    // As rename(2) says of a directory in the way.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    // A directory in the way gives EISDIR. Other failures go through ErrnoOf.
    errno = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EISDIR : ErrnoOf(error);
    return false;
}
