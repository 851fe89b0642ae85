// The few contacts with the system that differ between POSIX and Windows
// besides whole files: the command line, console lines, files opened by a
// UTF-8 name. POSIX in SystemPosix.cpp, Win32 in SystemWin32.cpp;
// descriptors are the C runtime's on both.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
inline constexpr const char* kExeSuffix = ".exe";
#else
inline constexpr const char* kExeSuffix = "";
#endif

// The arguments in UTF-8, the program's own name first; on Windows taken
// from the UTF-16 command line, so that any file name comes through
// whatever the system code page.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Writes text (UTF-8) to channel and flushes it; a console shows the
// Cyrillic, a file or pipe gets the UTF-8 bytes.
void WriteText(std::FILE* channel, const std::string& text);
// The same with a line end after it.
void WriteLine(std::FILE* channel, const std::string& text);

// Each line feed of text replaced by CR LF.
inline std::string WithCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// text with the line ends a text-mode write gives here: on Windows
// WithCrLf, elsewhere unchanged.
std::string TextModeLines(std::string text);

// fopen by a path in the system's own characters.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

// Opens a file for reading bytes; -1 and errno on failure, EISDIR for a
// directory.
int OpenForReading(const std::filesystem::path& path);

// Reads up to n bytes at offset: the count read, 0 at the end, -1 and errno.
long long ReadAt(int fd, void* data, size_t n, uint64_t offset);

// A name that is one file of the current directory and nothing else; on
// Windows also no device name ("NUL", "COM1.txt"), no alternate data stream
// ("a:b") and no name that the system would shorten ("a.", "a ").
bool IsPlainFileName(const std::string& name);
