// "zandor run": a translated module built into a program with the system's
// C++ compiler and the runtime library (runtime/), then run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "Process.h"

// How a translated module becomes a program: the compiler ($CXX when set,
// else the one the project was built with), the runtime header's directory
// and the runtime libraries, as this build made them.
struct CRuntimeBuild {
    std::filesystem::path compiler;
    std::filesystem::path includeDir;
    std::vector<std::filesystem::path> libraries;
};
CRuntimeBuild DefaultRuntimeBuild();

// Compiles the generated C++ file cpp into the program exe; the compiler's
// messages go to log.
CProcessResult CompileModule(const std::filesystem::path& cpp, const std::filesystem::path& exe,
    const std::filesystem::path& log, const CRuntimeBuild& build);

// Translates source (a module text, an .ert or an .MD file), builds it and
// runs its module body; returns the program's exit status, or 1 when the
// translation or the build failed (told through Notify).
int RunModule(const std::string& source, const CBatchSettings& settings);
