// "zandor run": a translated module built into a program with the system's
// C++ compiler and the runtime library (runtime/), then run.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "BatchRun.h"
#include "Process.h"

// How a translated module becomes a program: the compiler ($ZANDOR_CXX, else
// $CXX, else the one the project was built with, on Windows g++; a bare name
// is looked for on PATH), the runtime header's directory and the runtime
// libraries.
struct CRuntimeBuild {
    std::filesystem::path compiler;
    std::filesystem::path includeDir;
    std::filesystem::path library;     // the runtime
    std::filesystem::path mainLibrary; // main(), which runs the module body
};
// The runtime as it lies beside the programs in programDir: in the build
// tree as where it is installed (on Windows in the folder runtime).
CRuntimeBuild RuntimeBuild(const std::filesystem::path& programDir);

// Compiles the generated C++ file cpp into the program exe, unoptimised and
// with debugging information; the compiler's messages go to log. hidden
// are the built-in names the module's own routines take
// (CModuleTranslator::RoutinesNamedLikeBuiltins): the runtime's copies are
// hidden through a prelude written beside cpp.
CProcessResult CompileModule(const std::filesystem::path& cpp, const std::filesystem::path& exe,
    const std::filesystem::path& log, const CRuntimeBuild& build, const std::vector<std::string>& hidden);

// The same for the files of a project, whose own main() runs it and whose
// headers lie beside the first.
CProcessResult CompileProject(const std::vector<std::filesystem::path>& sources, const std::filesystem::path& exe,
    const std::filesystem::path& log, const CRuntimeBuild& build);

// Checks the syntax of cpp as CompileModule compiles it, the messages into
// log placed by line and column in characters (a tab is one) and without
// the source lines the compiler quotes.
CProcessResult CheckModuleSyntax(const std::filesystem::path& cpp, const std::filesystem::path& log,
    const CRuntimeBuild& build, const std::vector<std::string>& hidden);

// Translates source (a module text, an .ert or an .MD file), builds it and
// runs its module body with the runtime beside toolDir; returns the
// program's exit status, or 1 when the translation or the build failed
// (told through Notify, at their places in the module text). The C++ goes
// back to the module text by line directives. A source
// "1Cv7.MD/Отчет.Остатки" that is no file names a module of a
// configuration, as its diagnostics do: built with the global module and
// opened as 7.7 opens it (WriteRunProject).
int RunModule(const std::string& source, const CBatchSettings& settings);
