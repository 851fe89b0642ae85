/*
 * Shows a modal About box built from the IDD_ABOUTBOX resource. On creation, its procedure fills
 * the version line and wraps the web address in link markup. A click on the link, or Enter on it,
 * opens the address through the shell, and OK or Cancel closes the box.
 */
#include "AboutDlg.h"

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "Version.h"
#include "WinText.h"
#include "resource.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        SetDlgItemTextW(dialog, IDC_VERSION, (L"Zandor Version " + WideOfUtf8(kVersion)).c_str());
        const std::wstring address = WideOfUtf8(kWebAddress);
        SetDlgItemTextW(dialog, IDC_ADDRESS, (L"<a href=\"" + address + L"\">" + address + L"</a>").c_str());
        return TRUE;
    }
    case WM_NOTIFY: {
        // Only the address control's notifications are acted on; any other WM_NOTIFY falls through
        // to FALSE.
        const auto* link = reinterpret_cast<const NMLINK*>(lParam);
        if (link->hdr.idFrom == IDC_ADDRESS && (link->hdr.code == NM_CLICK || link->hdr.code == NM_RETURN)) {
            ShellExecuteW(dialog, L"open", link->item.szUrl, nullptr, nullptr, SW_SHOWNORMAL);
            return TRUE;
        }
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    // FALSE leaves the message to the dialog manager's default handling.
    return FALSE;
}

} // namespace

void ShowAboutBox(HWND owner)
{
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), owner, AboutProc, 0);
}
