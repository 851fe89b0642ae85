// Windows program of the Wine tests: the C++ compiler that "zandor.exe run"
// starts, standing for Debian's mingw-w64 g++, which mingw-cxx.sh runs (its
// Linux path in ZANDOR_CXX_SCRIPT). Wine starts a Linux program from a
// Windows one but neither waits for it nor hands back its output or exit
// status: the script leaves both in a directory that this program watches.
// Arguments that are Windows paths reach the script as Linux paths.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "Paths.h"
#include "Process.h"
#include "System.h"
#include "TempDir.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// "X:\..." as Wine maps it on the Linux side; any other argument as it is.
std::string LinuxArg(const std::string& arg)
{
    if (arg.size() < 3 || arg[1] != ':' || arg[2] != '\\')
        return arg;
    using UnixFileName = char*(CDECL*)(const WCHAR*);
    static const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixFileName ? unixFileName(PathFromUtf8(arg).c_str()) : nullptr;
    if (!name)
        return arg;
    const std::string linux = name;
    HeapFree(GetProcessHeap(), 0, name);
    return linux;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    const fs::path script = EnvironmentPath("ZANDOR_CXX_SCRIPT");
    const CTempDir answer;
    if (script.empty() || !answer.Ok()) {
        WriteLine(stderr, "cxx_bridge: no ZANDOR_CXX_SCRIPT or no temporary directory");
        return 2;
    }
    std::vector<std::string> scriptArgs{LinuxArg(Utf8Of(answer.Path()))};
    for (size_t i = 1; i < args.size(); ++i)
        scriptArgs.push_back(LinuxArg(args[i]));
    const CProcessResult started = RunProcess(PathFromUtf8("Z:" + Utf8Of(script)), scriptArgs);
    if (started.end == CProcessResult::kNotStarted) {
        WriteLine(stderr, "cxx_bridge: " + Utf8Of(script) + ": " + started.strWhy);
        return 2;
    }

    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    std::string status;
    while (!ReadWhole(answer.Path() / "status", status)) {
        if (std::chrono::steady_clock::now() > end) {
            WriteLine(stderr, "cxx_bridge: " + Utf8Of(script) + " gave no status in 5 minutes");
            return 124;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::string said;
    ReadWhole(answer.Path() / "said", said);
    // In text mode, as a Windows compiler writes its messages: CR LF.
    WriteText(stdout, said);
    return std::stoi(status);
}
