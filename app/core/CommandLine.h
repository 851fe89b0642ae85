// The option modes of the command line, in the style of compilers and GNU
// tools: help, version, many inputs into one directory, the headless ert
// compile. The two-argument run and the desktop start stay beside them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Whether the arguments (without the program's name) ask for an option
// mode: the first one starts with "-".
bool IsOptionCommandLine(const std::vector<std::string>& args);

// Runs the mode the options name; the exit status: 0 done, 1 failed, 2 a
// wrong command line. The tools are looked for in toolDir.
int RunOptions(const std::vector<std::string>& args, const std::filesystem::path& toolDir);

// Tells how the program is called from the command line: the usage box
// through Notify, then where the whole help is, on standard error.
void ShowUsage();

// The whole command line, the same with or without the dialogs: args as
// CommandLineArguments gives them, the program first. An option mode, the
// two-argument run, or else the usage message; the exit status.
int RunCommandLine(const std::vector<std::string>& args);
