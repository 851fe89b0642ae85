// zandor on Windows: start-up in its fixed order, then the command-line run
// or the dialogs. zandor.exe is a program of the windows subsystem, so that
// a start from Explorer shows no console; given arguments it writes to its
// standard handles when it has them (a redirection, a pipe, or the console
// zandor.com runs in), else to the console of the program that started it,
// else in message boxes (a file dropped on it in Explorer).
#include <windows.h>
#include <commctrl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "CompileErtDlg.h"
#include "Console.h"
#include "MessageBox.h"
#include "ModuleTranslator.h"
#include "SignalCleanup.h"
#include "System.h"
#include "ZandorDlg.h"

namespace {

bool HasHandle(DWORD nStd)
{
    const HANDLE handle = GetStdHandle(nStd);
    return handle && handle != INVALID_HANDLE_VALUE;
}

// True when the texts of the command line have somewhere to go.
bool ConsoleReady()
{
    if (HasHandle(STD_ERROR_HANDLE) || HasHandle(STD_OUTPUT_HANDLE))
        return true;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return false;
    for (const auto& [nStd, stream] : {std::pair{STD_OUTPUT_HANDLE, stdout}, std::pair{STD_ERROR_HANDLE, stderr}}) {
        std::FILE* reopened = nullptr;
        if (_wfreopen_s(&reopened, L"CONOUT$", L"w", stream) == 0)
            SetStdHandle(nStd, reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))));
    }
    return true;
}

int RunDialogs()
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LINK_CLASS};
    InitCommonControlsEx(&controls);
    if (RunCompileDialog())
        RunTranslatorWindow();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    InstallSignalCleanup();
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    const bool bInteractive = args.size() <= 1;
    // The shell's file dialogs need COM on the window's thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    if (bInteractive || !ConsoleReady())
        InstallMessageBoxSink();
    else
        InstallConsoleSink();
    RunSelfTest();
    const int nStatus = bInteractive ? RunDialogs() : RunCommandLine(args);
    CoUninitialize();
    return nStatus;
}
