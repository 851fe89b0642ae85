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

// The system's search order, PATH last.
fs::path FindProgram(const fs::path& name)
{
    if (name.has_parent_path())
        return name;
    std::wstring found(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = SearchPathW(nullptr, name.c_str(), L".exe", DWORD(found.size()), found.data(), nullptr);
        if (n == 0)
            return {};
        if (n < found.size()) {
            found.resize(n);
            return found;
        }
        found.resize(n);
    }
}

// Read in UTF-16, so that a value in any script comes through.
fs::path EnvironmentPath(const char* name)
{
    const std::wstring wideName(name, name + std::char_traits<char>::length(name));
    const DWORD n = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), n));
    return value;
}

// %LOCALAPPDATA%: the user's state that does not roam with the profile.
fs::path UserStateDirectory()
{
    return EnvironmentPath("LOCALAPPDATA");
}
