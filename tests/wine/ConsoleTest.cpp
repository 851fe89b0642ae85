// zandor.exe on a terminal: Wine gives a program whose standard handles are
// a terminal a console, so its texts go through WriteConsoleW, and Wine's
// console shows them to the terminal in UTF-8. Bytes written to the console
// as they are would come out in its code page instead.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tooltest/ToolRun.h"
#include "wine/LinuxZandor.h"
#include "Cp1251.h"

namespace {

using namespace tooltest;

// The screen text without the console's control sequences (cursor shown
// and hidden) and carriage returns.
std::string ScreenText(const std::string& screen)
{
    std::string text;
    for (size_t i = 0; i < screen.size(); ++i) {
        if (screen[i] == '\x1b' && i + 1 < screen.size() && screen[i + 1] == '[') {
            for (i += 2; i < screen.size() && !(screen[i] >= 0x40 && screen[i] <= 0x7E); ++i) {
            }
            continue;
        }
        if (screen[i] != '\r')
            text += screen[i];
    }
    return text;
}

// zandor.exe with a pseudo-terminal as its standard handles; what the
// terminal got goes into out. Wine's services may keep the terminal open
// after the program: reading stops once the program has ended and nothing
// more comes, or at a time limit.
CRun RunOnATerminal(const std::vector<std::string>& args, const fs::path& workDir)
{
    std::vector<std::string> all{ZANDOR_WINE, Arg(BinDir() / "zandor.exe")};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        if (chdir(workDir.c_str()) == 0)
            execv(argv[0], argv.data());
        _exit(127);
    }
    CRun run;
    if (pid < 0)
        return run;
    int status = 0;
    bool bEnded = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < limit) {
        pollfd p{master, POLLIN, 0};
        const int ready = poll(&p, 1, 200);
        if (ready > 0 && (p.revents & POLLIN)) {
            char buffer[4096];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0) {
                run.out.append(buffer, size_t(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            break;
        }
        if (ready > 0 && (p.revents & (POLLHUP | POLLERR)))
            break;
        if (bEnded)
            break;
        bEnded = waitpid(pid, &status, WNOHANG) == pid;
    }
    close(master);
    // A program still running at the limit is stopped and has no status.
    const bool bTimedOut = !bEnded && std::chrono::steady_clock::now() >= limit;
    if (bTimedOut)
        kill(pid, SIGKILL);
    if (!bEnded)
        waitpid(pid, &status, 0);
    run.nStatus = !bTimedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ScreenText(run.out);
    return run;
}

TEST(ZandorExeOnAConsole, ShowsTheCyrillicTextsAsOnLinux)
{
    CTempDir work;
    // No tab: the console shows one as blanks.
    WriteFile(work.Path() / "bad.1s", std::string("Перем А;\r\nЕсли А Тогда\r\nА = (2;\r\nКонецЕсли;\r\n"_w));
    const std::vector<std::vector<std::string>> cases = {
        {"--help"},                        // standard output
        {"bad.1s", "out.cpp"},             // a source error on standard error
        {"-j", "много", "-o", "out", "x"}, // a wrong command line
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        // The help is Windows' own (it names zandor.exe): what zandor.exe
        // writes to a pipe stands for it.
        const CRun expected = args[0] == "--help" ? RunTool("zandor", args, work.Path()) : RunLinuxZandor(args, work.Path());
        ASSERT_NE(expected.out + expected.err, "");
        const CRun run = RunOnATerminal(args, work.Path());
        EXPECT_EQ(run.nStatus, expected.nStatus);
        EXPECT_EQ(run.out, ScreenText(expected.out + expected.err));
    }
}

} // namespace
