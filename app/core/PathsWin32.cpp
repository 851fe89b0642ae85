#include "Paths.h"

#include <string>

#include <windows.h>

namespace fs = std::filesystem;

fs::path ProgramDirectory()
{
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
        if (n == 0)
            return {};
        if (n < self.size()) {
            self.resize(n);
            return fs::path(self).parent_path();
        }
        self.resize(self.size() * 2);
    }
}

// %LOCALAPPDATA%: the user's state that does not roam with the profile.
fs::path UserStateDirectory()
{
    const DWORD n = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    value.resize(GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), n));
    return value;
}
