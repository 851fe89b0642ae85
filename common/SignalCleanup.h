// Files and directories of a run that must not outlive it, even when the
// program is ended by a signal (interrupt, hang-up, termination, quit).
#pragma once

#include <filesystem>

// Makes those signals remove what is registered, then end the program as
// the signal would have; also has a file grown past the size limit fail its
// write instead of ending the program. Call once at start-up.
void InstallSignalCleanup();

// The helper program now running (0: none). A signal stops it first, so
// that it makes no file after the cleanup.
void SetRunningChild(int pid);

// Registers path for removal on a signal while the object lives; it does
// not remove anything itself. Files are removed before directories, so a
// directory registered with its files goes too.
class CRemoveOnSignal {
public:
    CRemoveOnSignal() = default;
    explicit CRemoveOnSignal(const std::filesystem::path& path);
    ~CRemoveOnSignal();
    CRemoveOnSignal(CRemoveOnSignal&& other) noexcept;
    CRemoveOnSignal& operator=(CRemoveOnSignal&& other) noexcept;

private:
    int m_nSlot = -1;
};

// Frees a slot that CRemoveOnSignal filled (the platform's file).
void ReleaseRemovalSlot(int nSlot);
