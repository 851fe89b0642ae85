// The command-line run over many inputs: module texts, external processings
// (.ert), whole configurations (.md) and directories searched for them, each
// module into its own C++ file of one output directory.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct STranslateManyOptions {
    std::filesystem::path outputDir;
    unsigned nJobs = 0;      // translations at a time; 0: one per processor
    bool bUtf8Output = false; // the C++ in UTF-8 instead of Windows-1251
    bool bProgress = false;   // a progress line on standard error
    // "#line" directives back to the module text; one taken out of a
    // container is written beside its C++ file as .1s, for them to name.
    bool bLineDirectives = false;
};

// Translates every module of inputs (UTF-8 paths) and tells the errors and a
// summary on standard error; 0 when every module was translated, 1 else.
int TranslateMany(const std::vector<std::string>& inputs, const STranslateManyOptions& options);
