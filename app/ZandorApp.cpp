/*
 * Start-up in a fixed order: signal cleanup; the window layer when only the program name is given,
 * else the console sink; the self-test; then the dialogs or the command-line run.
 */
#include "ZandorApp.h"

#include <QApplication>

#include "CommandLine.h"
#include "Console.h"
#include "ModuleTranslator.h"
#include "SignalCleanup.h"
#include "System.h"

CZandorApp::CZandorApp() = default;
CZandorApp::~CZandorApp() = default;

int CZandorApp::InitInstance(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Zandor"));
    InstallSignalCleanup();
    const bool bInteractive = argc <= 1;
    // No display returns 2, as a wrong command line does.
    if (bInteractive && !PrepareInteractive(argc, argv))
        return 2;
    if (!bInteractive)
        InstallConsoleSink();
    RunSelfTest();
    if (bInteractive)
        return RunDialogs();
    return RunCommandLine(CommandLineArguments(argc, argv));
}
