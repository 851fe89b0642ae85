// A whole configuration as one C++ project, with the scopes 7.7 gives its
// modules: the global module with a header of its exports, which every other
// module includes; per object with modules a class holding its attributes
// on the runtime's base class for its kind; per module a class deriving
// from its object's, with the module's variables and routines and, for a
// form, its dialog's controls as members; a CMakeLists.txt that builds them
// all into one library against the runtime.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ModuleRun.h"
#include "TranslateMany.h"

// Writes the project of the configuration at input (a UTF-8 path) into the
// output directory, its CMakeLists.txt finding the runtime where runtime
// says; tells the errors, a summary and what the module names were resolved
// to on standard error. 0 when every module was translated, 1 else.
// The options are those of TranslateMany; with line directives each
// module's text is written beside its C++ (NAME.1s, as extracted), and the
// directives name it.
int WriteProject(const std::string& input, const STranslateManyOptions& options, const CRuntimeBuild& runtime);

// The files of a project that runs one module of the configuration at
// input, the one named module (Windows-1251, as the summary names modules),
// written into dir: the global module, that module, the headers they need
// and main.cpp, which opens the module as 7.7 does, with line directives
// naming the modules' texts written beside them. sources gets the .cpp
// files. False, told through Notify, when the module is not there or does
// not translate.
bool WriteRunProject(const std::string& input, const std::string& module, const std::filesystem::path& dir,
                     std::vector<std::filesystem::path>& sources);
