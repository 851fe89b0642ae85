#include "ZandorApp.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

#include "CommandLine.h"
#include "CompileErtDlg.h"
#include "Console.h"
#include "Cp1251.h"
#include "MessageBoxSink.h"
#include "Notify.h"
#include "ZandorDlg.h"

namespace {

// Qt's own notes while it starts; shown only when the start succeeds, so
// that a missing display is told in one line of ours.
QStringList g_startNotes;
QtMessageHandler g_qtHandler = nullptr;

void TellNoDisplay()
{
    InstallConsoleSink();
    Notify(std::string("Для окон программы нужен графический дисплей, а его нет или к нему не подключиться"_w));
    ShowUsage();
}

// Qt ends the program when no display answers; the user is told so and the
// program ends as a wrong command line does.
void OnStartMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        TellNoDisplay();
        std::fflush(stderr);
        std::_Exit(2);
    }
    g_startNotes << text;
}

// Without any display named Qt would only fail; a platform chosen by the
// user (offscreen, vnc) is left to Qt.
bool DisplayNamed()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
#else
    return true;
#endif
}

} // namespace

bool CZandorApp::PrepareInteractive(int& argc, char** argv)
{
    if (!DisplayNamed()) {
        TellNoDisplay();
        return false;
    }
    g_qtHandler = qInstallMessageHandler(OnStartMessage);
    m_app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    for (const QString& note : std::as_const(g_startNotes))
        qWarning().noquote() << note;
    g_startNotes.clear();
    InstallMessageBoxSink();
    return true;
}

int CZandorApp::RunDialogs()
{
    {
        CCompileErtDlg compile;
        if (compile.exec() != QDialog::Accepted)
            return 0;
    }
    CZandorDlg translator;
    translator.exec();
    return 0;
}
