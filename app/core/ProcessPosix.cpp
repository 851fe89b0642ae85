/*
 * Runs a helper program through posix_spawn with its output redirected, then polls it until it
 * ends or its time limit passes. The child's pid is registered with SetRunningChild while it runs,
 * and CChildEnd clears it on every return after a successful spawn, so a signal handler can stop
 * the child meanwhile. CSpawnActions owns the file actions for the one spawn.
 */
#include "Process.h"

#include "SignalCleanup.h"
#include "SystemError.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

class CSpawnActions {
public:
    CSpawnActions() { posix_spawn_file_actions_init(&m_actions); }
    ~CSpawnActions() { posix_spawn_file_actions_destroy(&m_actions); }
    CSpawnActions(const CSpawnActions&) = delete;
    CSpawnActions& operator=(const CSpawnActions&) = delete;
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Once the child is waited for, a signal has none to stop.
struct CChildEnd {
    ~CChildEnd() { SetRunningChild(0); }
};

} // namespace

CProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
    const CProcessOptions& options)
{
    CProcessResult result;
    CSpawnActions actions;
    if (!options.workDir.empty())
        posix_spawn_file_actions_addchdir_np(actions.Get(), options.workDir.c_str());
    const int flags = O_WRONLY | O_CREAT | O_TRUNC;
    if (!options.stdoutPath.empty())
        posix_spawn_file_actions_addopen(actions.Get(), STDOUT_FILENO, options.stdoutPath.c_str(), flags, 0644);
    // A stderr equal to stdoutPath shares the descriptor opened for stdout, so both streams land
    // in one file in the order written instead of overwriting each other.
    if (!options.stderrPath.empty() && options.stderrPath == options.stdoutPath)
        posix_spawn_file_actions_adddup2(actions.Get(), STDOUT_FILENO, STDERR_FILENO);
    else if (!options.stderrPath.empty())
        posix_spawn_file_actions_addopen(actions.Get(), STDERR_FILENO, options.stderrPath.c_str(), flags, 0644);

    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    // posix_spawn takes non-const char*, so the arguments are copied to get writable buffers; argv
    // ends with the null posix_spawn requires.
    std::vector<std::string> copies(args);
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // A signal between the start and the registration would leave the tool
    // running: signals wait until it is registered; the tool gets our mask.
    sigset_t all, original;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &original);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigmask(&attributes, &original);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, name.c_str(), actions.Get(), &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error == 0)
        SetRunningChild(pid);
    pthread_sigmask(SIG_SETMASK, &original, nullptr);
    if (error != 0) {
        result.strWhy = SystemErrorText(error);
        return result;
    }
    const CChildEnd childEnd;

    // Short naps at first, so that a quick tool costs little waiting.
    const auto deadline = std::chrono::steady_clock::now() + options.timeLimit;
    auto nap = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs; an EINTR failure just loops again.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR) {
            result.strWhy = SystemErrorText(errno);
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child, retrying when a signal interrupts the wait, so no zombie is
            // left.
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            result.end = CProcessResult::kTimedOut;
            return result;
        }
        std::this_thread::sleep_for(nap);
        // Naps double from 0.2 ms up to 20 ms: 0.2, 0.4, 0.8 ... 12.8, then 20 ms, so a long tool
        // is checked about 50 times a second.
        nap = std::min(nap * 2, std::chrono::microseconds(20000));
    }
    if (WIFEXITED(status)) {
        result.end = CProcessResult::kExited;
        result.nStatus = WEXITSTATUS(status);
    } else {
        result.end = CProcessResult::kSignalled;
        result.nStatus = WTERMSIG(status);
    }
    return result;
}
