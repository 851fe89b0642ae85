#include "TempDir.h"

#include <system_error>

#include <windows.h>

#include "SystemError.h"
#include "Utf8.h"

namespace fs = std::filesystem;

// A new directory zandor-XXXXXX under the user's temporary folder; only the
// user can see into it there.
CTempDir::CTempDir()
{
    std::wstring base(MAX_PATH + 1, L'\0');
    // GetTempPathW returns the length without the NUL, or 0 on failure. The path ends in a
    // backslash, so names can be appended to it.
    base.resize(GetTempPathW(DWORD(base.size()), base.data()));
    if (base.empty()) {
        m_strWhy = "GetTempPathW: " + SystemErrorText(std::error_code(int(GetLastError()), std::system_category()));
        return;
    }
    static const wchar_t kDigits[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned long long draw = GetTickCount64() ^ (unsigned long long)GetCurrentProcessId() << 20;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::wstring dir = base + L"zandor-";
        draw = draw * 6364136223846793005ULL + 1442695040888963407ULL;
        // Six base-36 digits follow "zandor-", lowest digit first, taken from the draw's bits
        // above the lowest 16.
        for (unsigned long long bits = draw >> 16; dir.size() < base.size() + 13; bits /= 36)
            dir += kDigits[bits % 36];
        if (CreateDirectoryW(dir.c_str(), nullptr)) {
            m_path = dir;
            m_removals.emplace_back(m_path);
            return;
        }
        // Only a name that is already taken leads to another draw, for at most 100 attempts. Any
        // other error ends the attempt with its reason.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            m_strWhy = Utf8Of(dir) + ": " + SystemErrorText(std::error_code(int(GetLastError()), std::system_category()));
            return;
        }
    }
    m_strWhy = "no new name for a temporary directory in the temporary folder";
}

CTempDir::~CTempDir()
{
    std::error_code ec;
    if (!m_path.empty())
        fs::remove_all(m_path, ec);
}
