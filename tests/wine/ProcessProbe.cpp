// Windows program of the Wine tests: RunProcess seen from inside. Without
// arguments it starts itself as a child that echoes its arguments, one
// that hangs, and a program that does not exist, and tells what came back.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "Paths.h"
#include "TempDir.h"
#include "Process.h"
#include "System.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    if (args.size() >= 2 && args[1] == "hang")
        Sleep(INFINITE);
    if (args.size() >= 2 && args[1] == "echo") {
        for (size_t i = 2; i < args.size(); ++i)
            WriteLine(stdout, "[" + args[i] + "]");
        return 7;
    }
    // The report as it is, the children's CR LF lines within it.
    _setmode(_fileno(stdout), _O_BINARY);
    const fs::path self = ProgramDirectory() / "process_probe.exe";
    const CTempDir dir;
    CProcessOptions options;
    options.stdoutPath = dir.Path() / "out.txt";
    options.stderrPath = options.stdoutPath;
    CProcessResult result = RunProcess(self,
        {"echo", "a b", "q\"uote", "back\\", "back\\\" x", "", "tab\there", "Кириллица"}, options);
    std::string echoed;
    ReadWhole(options.stdoutPath, echoed);
    std::printf("echo: end %d, status %d\n%s", int(result.end), result.nStatus, echoed.c_str());

    options.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    result = RunProcess(self, {"hang"}, options);
    const bool bSoon = std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
    std::printf("hang: timed out %d, soon %d\n", result.end == CProcessResult::kTimedOut, bSoon);

    result = RunProcess(ProgramDirectory() / "missing.exe", {}, options);
    std::printf("missing: not started %d, told %d\n", result.end == CProcessResult::kNotStarted,
        !result.strWhy.empty());
    return 0;
}
