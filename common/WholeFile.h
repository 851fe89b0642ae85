// Files read and written whole: every byte or an error, and a new content
// that replaces the old in one step, so that a failure never leaves half of
// a file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The bytes of the file into text; false when it cannot be opened or read.
bool ReadWhole(const std::filesystem::path& path, std::string& text);

// Writes all n bytes to fd, going on after interruptions; false with errno
// set when the system refuses.
bool WriteAll(int fd, const char* data, std::size_t n);

// A hidden temporary file beside target ("." name "." tag "-XXXXXX"), with
// the permissions a new file gets; Commit renames it over target. Until
// then target is untouched, and a file never committed is removed.
class CReplacement {
public:
    CReplacement(const std::filesystem::path& target, std::string_view tag);
    ~CReplacement();
    CReplacement(const CReplacement&) = delete;
    CReplacement& operator=(const CReplacement&) = delete;

    // -1 when the temporary file could not be made (errno says why).
    int Fd() const { return m_fd; }
    // The temporary file; empty when it could not be made.
    const std::filesystem::path& TempPath() const { return m_temp; }
    // Closes the file and puts it in place of target; false with errno set.
    bool Commit();

private:
    std::filesystem::path m_target;
    std::filesystem::path m_temp;
    int m_fd = -1;
    bool m_bCommitted = false;
};

// Makes text the whole new content of target in one step; false with errno
// set when it could not, target then left as it was.
bool ReplaceFile(const std::filesystem::path& target, std::string_view text, std::string_view tag);

// What each platform's file gives CReplacement: closing the descriptor, and
// putting a file in place of another in one step; false with errno set.
bool CloseFile(int fd);
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to);
