// What the Wine tests hold zandor.exe against: the Linux zandor of the same
// build, and the line ends a text-mode write gives on Windows.
#pragma once

#include <string>
#include <vector>

#include "tooltest/ToolRun.h"

namespace tooltest {

inline CRun RunLinuxZandor(const std::vector<std::string>& args, const fs::path& workDir)
{
    CTempDir logs;
    CProcessOptions options;
    options.workDir = workDir;
    options.stdoutPath = logs.Path() / "out";
    options.stderrPath = logs.Path() / "err";
    const CProcessResult result = RunProcess(fs::path(ZANDOR_LINUX_BIN_DIR) / "zandor", args, options);
    return {result.end == CProcessResult::kExited ? result.nStatus : -1, ReadFile(options.stdoutPath),
        ReadFile(options.stderrPath)};
}

// Every line feed of a text written in text mode on Windows.
inline std::string WindowsLines(const std::string& text)
{
    std::string windows;
    for (char c : text)
        windows += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return windows;
}

} // namespace tooltest
