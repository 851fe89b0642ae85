// Paths of the running program and of the user's state. What asks the
// system lies in PathsPosix.cpp.
#pragma once

#include <filesystem>
#include <string>

// The part of path before its last backslash; empty when it has none.
std::string GetPathDirectory(const std::string& path);
// The part of path after its last backslash; the whole path when it has none.
std::string GetPathFileName(const std::string& path);

// The directory of the running executable, wherever it was started from.
std::filesystem::path ProgramDirectory();

// The template folder the compile dialog uses for the text of its field:
// the text itself, unless it is the default "Template" and no such folder
// lies in the current directory; then the folder Template beside the
// program, else the template set installed with it (share/zandor/templates
// beside bin/, on Windows the folder templates beside zandor.exe), the first
// that exists. Paths are UTF-8 texts.
inline constexpr const char* kDefaultTemplateFolder = "Template";
std::string TemplateFolder(const std::string& fieldText, const std::filesystem::path& programDir);

// A program named without a directory, as the shell finds it on PATH (on
// Windows with ".exe" added when it has no suffix); a path with a directory
// is returned as it is. Empty when nothing is found.
std::filesystem::path FindProgram(const std::filesystem::path& name);

// The value of an environment variable as a path; empty when it is unset.
std::filesystem::path EnvironmentPath(const char* name);

// Where programs keep the user's state between runs: $XDG_STATE_HOME, or
// ~/.local/state; empty when neither variable is set.
std::filesystem::path UserStateDirectory();
