// zandor without the dialogs, for the Windows build (Qt for mingw is not
// packaged): the self-test, then the command-line run or the usage message.
#include "CommandLine.h"
#include "Console.h"
#include "ModuleTranslator.h"
#include "SignalCleanup.h"
#include "System.h"

int main(int argc, char** argv)
{
    InstallSignalCleanup();
    InstallConsoleSink();
    RunSelfTest();
    return RunCommandLine(CommandLineArguments(argc, argv));
}
