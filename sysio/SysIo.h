// The tools' few contacts with the platform: files named in UTF-8, the
// command line and the console. POSIX in SysIoPosix.cpp, Win32 in
// SysIoWin32.cpp; descriptors are the C runtime's on both.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sysio {

#ifdef _WIN32
inline constexpr const char* kExeSuffix = ".exe";
inline constexpr const char* kPathSeparators = "\\/:";
#else
inline constexpr const char* kExeSuffix = "";
inline constexpr const char* kPathSeparators = "/";
#endif

// The arguments in UTF-8, the program's own name first; on Windows taken
// from the UTF-16 command line, so that any file name comes through
// whatever the system code page.
std::vector<std::string> Arguments(int argc, char** argv);

// Writes text (UTF-8) and a line end to channel and flushes it; a console
// shows the Cyrillic, a file or pipe gets the UTF-8 bytes.
void Line(FILE* channel, const std::string& text);

// Opens path for reading bytes; -1 and errno on failure, EISDIR for a
// directory.
int OpenRead(const std::string& path);

// Creates a new file for writing bytes, named by pattern with its trailing
// "XXXXXX" made unique; the permissions of any new file. -1 and errno on
// failure.
int CreateUnique(std::string& pattern);

// Reads up to n bytes at offset: the count read, 0 at the end, -1 and errno.
long long ReadAt(int fd, void* data, size_t n, uint64_t offset);

// Renames from to to, replacing a file there; false and errno on failure.
bool Replace(const std::string& from, const std::string& to);

void Remove(const std::string& path);

// A name that is one file of the current directory and nothing else; on
// Windows also no device name ("NUL", "COM1.txt"), no alternate data stream
// ("a:b") and no name that the system would shorten ("a.", "a ").
bool IsPlainFileName(const std::string& name);

} // namespace sysio
