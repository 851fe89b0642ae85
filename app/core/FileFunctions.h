// File functions of the ert compile workflow. Failures are told to the user
// through Notify; texts are Windows-1251 bytes, path texts are UTF-8.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// True when the path names an existing file or directory; a path that ends
// in a separator names none. When it does not and bReport is set, says
// "Файл не найден: " and the path.
bool FileExists(const std::filesystem::path& path, bool bReport);

// The whole file up to its first zero byte, or the empty text after a
// reported failure. bBlankStart turns the first two bytes into blanks before
// the cut (the length prefix of a "Dialog Stream" dump). The reports name
// the file as shownName, or by its path when shownName is empty.
std::string ReadWholeFile(const std::filesystem::path& path, bool bBlankStart, const std::string& shownName = {});

// Writes text as the whole new content of path, with the line ends of a
// text-mode write. The file is replaced in one step, so it is either
// complete or left as it was; false when it could not be written.
bool WriteTextFile(const std::filesystem::path& path, const std::string& text);

// Makes the directory dir with its parents; false with the reason
// (Windows-1251) when it cannot, a file in its place told as such rather
// than as the system's "file exists".
bool MakeDirectories(const std::filesystem::path& dir, std::string& why);

// Copies the tree below source into target, overwriting files there and
// keeping others. Skips names of at most two characters, files whose name
// ends in "exe" and the targets in skip (files the caller writes itself, so
// that the old ones stay until then); a failed copy says "Error N " and the
// system error number.
void CopyDirectoryTree(const std::filesystem::path& source, const std::filesystem::path& target,
                       const std::vector<std::filesystem::path>& skip = {});

// A path as Windows-1251 text for messages; characters the code page cannot
// hold are shown as "?".
std::string PathText(const std::filesystem::path& path);

// "Ошибка записи файла PATH: " and the system's reason for the failure just
// met (errno), for Notify.
std::string WriteErrorText(const std::filesystem::path& path);

// True for "/", and on Windows also for "\".
bool IsSeparator(char c);

// The path text without trailing separators, except that a root ("/", on
// Windows "C:\") stays one.
std::string StripTrailingSlashes(std::string path);
