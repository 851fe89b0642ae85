#include "SignalCleanup.h"


#include <windows.h>

namespace {

// The console handler runs on a thread of its own while the program goes
// on: fixed slots filled before the files exist, read there.
struct SSlot {
    wchar_t path[MAX_PATH + 1];
    volatile LONG bUsed;
};

constexpr int kSlots = 32;
SSlot g_slots[kSlots];

volatile LONG g_child = 0;

BOOL WINAPI RemoveOnCtrl(DWORD)
{
    if (const LONG child = g_child; child > 0) {
        if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, DWORD(child))) {
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    for (SSlot& slot : g_slots)
        if (slot.bUsed)
            DeleteFileW(slot.path);
    for (SSlot& slot : g_slots)
        if (slot.bUsed)
            RemoveDirectoryW(slot.path);
    // Not handled: the default handler ends the program as Ctrl+C would.
    return FALSE;
}

} // namespace

void InstallSignalCleanup()
{
    SetConsoleCtrlHandler(RemoveOnCtrl, TRUE);
}

void SetRunningChild(int pid)
{
    g_child = pid;
}

CRemoveOnSignal::CRemoveOnSignal(const std::filesystem::path& path)
{
    const std::wstring& text = path.native();
    if (text.size() > MAX_PATH)
        return;
    for (int i = 0; i < kSlots; ++i) {
        if (InterlockedCompareExchange(&g_slots[i].bUsed, 1, 0) != 0)
            continue;
        text.copy(g_slots[i].path, text.size());
        g_slots[i].path[text.size()] = L'\0';
        m_nSlot = i;
        return;
    }
}

void ReleaseRemovalSlot(int nSlot)
{
    g_slots[nSlot].bUsed = 0;
}
