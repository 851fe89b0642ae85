/*
 * Removes the run's registered files and directories when the process is stopped by SIGINT,
 * SIGTERM, SIGHUP or SIGQUIT, after killing the child in progress. A CRemoveOnSignal constructor
 * claims a fixed slot for a path before the file exists, and ReleaseRemovalSlot frees it.
 * SetRunningChild records the child's pid for the handler. The handler then lets the signal end
 * the process as it would have.
 */
#include "SignalCleanup.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The handler may only use what is safe in a signal handler: fixed slots
// filled before the files exist, and unlink/rmdir.
struct SSlot {
    char path[PATH_MAX];
    volatile sig_atomic_t bUsed;
};

constexpr int kSlots = 32;
SSlot g_slots[kSlots];

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t g_child = 0;

extern "C" void RemoveAndRaise(int signal)
{
    // The child is killed and reaped before any removal. waitpid is repeated while it is
    // interrupted.
    if (const pid_t child = g_child; child > 0) {
        kill(child, SIGKILL);
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    // Files are unlinked in a first pass so that directories emptied by it can be removed in the
    // second. rmdir leaves a non-empty directory.
    for (SSlot& slot : g_slots)
        if (slot.bUsed)
            unlink(slot.path);
    for (SSlot& slot : g_slots)
        if (slot.bUsed)
            rmdir(slot.path);
    // With the default action restored, raising the signal again ends the process by that signal.
    std::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

void InstallSignalCleanup()
{
    struct sigaction action {};
    action.sa_handler = RemoveAndRaise;
    // While the handler runs, the other three signals are held back.
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals) {
        // A signal ignored by whoever started us stays ignored.
        struct sigaction old {};
        sigaction(signal, nullptr, &old);
        if (old.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
    // Writing past a file size limit then fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

void SetRunningChild(int pid)
{
    g_child = pid;
}

CRemoveOnSignal::CRemoveOnSignal(const std::filesystem::path& path)
{
    const std::string& text = path.native();
    // A path that does not fit with its NUL gets no slot, and m_nSlot stays as it was. When all 32
    // slots are taken, the same happens.
    if (text.size() >= PATH_MAX)
        return;
    for (int i = 0; i < kSlots; ++i) {
        if (g_slots[i].bUsed)
            continue;
        std::memcpy(g_slots[i].path, text.c_str(), text.size() + 1);
        g_slots[i].bUsed = 1;
        m_nSlot = i;
        return;
    }
}

void ReleaseRemovalSlot(int nSlot)
{
    g_slots[nSlot].bUsed = 0;
}
