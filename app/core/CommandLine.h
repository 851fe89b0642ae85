// The command-line face of the program, the same with or without the
// dialogs: the usage message, or the run of a module into a C++ file.
#pragma once

#include <string>
#include <vector>

// args as CommandLineArguments gives them, the program first; returns the
// exit status.
int RunCommandLine(const std::vector<std::string>& args);
