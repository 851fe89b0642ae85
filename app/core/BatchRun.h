// The command-line run: the module of a 1C container file into a C++ file.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Extraction.h"

struct CBatchSettings {
    std::filesystem::path toolDir; // where stgpick and infrax are
    std::chrono::milliseconds timeLimit = kToolTimeLimit; // for each tool
    std::uintmax_t maxSourceSize = std::uintmax_t(256) << 20; // a larger source is refused
};

// The module text of source (an .md or .ert file, or a module text itself,
// Windows-1251 or UTF-8), Windows-1251, up to its first zero byte; false
// after telling the user why there is none. pExtracted tells whether the
// text was taken out of a container.
bool ReadModuleText(const std::string& source, const CBatchSettings& settings, std::string& text,
                    bool* pExtracted = nullptr);

// Translates the module of source (an .md or .ert file, or a module text
// itself) into output and returns the exit status: 0 when the C++ file was
// written, 1 otherwise; output is then left as it was. Everything the user
// is told goes through Notify.
int RunBatch(const std::string& source, const std::string& output, const CBatchSettings& settings);
