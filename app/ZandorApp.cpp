#include "ZandorApp.h"

#include <QApplication>

#include "CommandLine.h"
#include "Console.h"
#include "ModuleTranslator.h"
#include "System.h"

CZandorApp::CZandorApp() = default;
CZandorApp::~CZandorApp() = default;

int CZandorApp::InitInstance(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Zandor"));
    const bool bInteractive = argc <= 1;
    if (bInteractive)
        PrepareInteractive(argc, argv);
    else
        InstallConsoleSink();
    RunSelfTest();
    if (bInteractive)
        return RunDialogs();
    return RunCommandLine(CommandLineArguments(argc, argv));
}
