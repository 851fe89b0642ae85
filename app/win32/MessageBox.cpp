/*
 * Shows the program's message boxes as a dialog sized to its texts: an icon, the message, optional
 * details, an optional monospace source excerpt, OK, and an optional button that opens a file.
 * ShowMessageBox hands an SBoxState to BoxProc, which sets the icon, creates the font, lays the
 * box out and beeps, then deletes the font on WM_DESTROY. InstallMessageBoxSink routes Notify
 * texts here. On the installing thread a text becomes a box with the current compile context; from
 * any other thread it is sent through a message-only relay window, so the box is always shown on
 * the installing thread.
 */
#include "MessageBox.h"

#include <algorithm>
#include <mutex>
#include <string>

#include <shellapi.h>

#include "Notify.h"
#include "WinText.h"
#include "resource.h"

namespace {

// The owner used when a caller passes none; set by SetMessageOwner.
HWND g_owner = nullptr;
HWND g_relay = nullptr; // a message-only window of the sink's thread
SCompileContext g_compile;
std::mutex g_compileLock;

// Carries, in lParam, a pointer to a text from another thread to the relay window.
constexpr UINT kShowTold = WM_APP + 1;

SIZE TextSize(HDC dc, const std::wstring& text, int nMaxWidth, UINT format)
{
    // A zero bottom with DT_CALCRECT makes DrawTextW grow the rectangle to fit the text. With
    // DT_WORDBREAK, lines wrap at nMaxWidth; without it, the width becomes that of the longest
    // line.
    RECT rect{0, 0, nMaxWidth, 0};
    // DT_NOPREFIX keeps an ampersand in a message from being taken as a mnemonic and dropped.
    DrawTextW(dc, text.c_str(), int(text.size()), &rect, format | DT_CALCRECT | DT_NOPREFIX);
    return {rect.right, rect.bottom};
}

// Source lines with their tabs as blanks to the next stop, so that a caret
// stands under its column whatever tab stops the control keeps.
std::wstring ExpandTabs(const std::wstring& text)
{
    std::wstring expanded;
    int nColumn = 0;
    for (wchar_t c : text) {
        const int nNext = NextColumn(nColumn, c);
        // A tab becomes as many blanks as NextColumn advances past it.
        if (c == L'\t')
            expanded.append(std::size_t(nNext - nColumn), L' ');
        else
            expanded += c;
        // A newline resets the column, so tab stops count from the start of each line.
        nColumn = c == L'\n' ? 0 : nNext;
    }
    return expanded;
}

// Lays the box out around its texts: icon, message, details, source, then
// the buttons on the right.
void LayOut(HWND dialog, const SMessageBox& box, HFONT mono)
{
    // Margin, gap, widest text and button height in dialog units; MapDialogRect turns them into
    // pixels for this dialog's font.
    RECT units{7, 4, 250, 14};
    MapDialogRect(dialog, &units);
    const int nMargin = units.left;
    const int nGap = units.top;
    const int nMaxText = units.right;
    const int nButtonHeight = units.bottom;
    const int nIcon = GetSystemMetrics(SM_CXICON);

    const HDC dc = GetDC(dialog);
    const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    const std::wstring text = WideOfUtf8(box.strText);
    const std::wstring details = WideOfUtf8(box.strDetails);
    const SIZE textSize = TextSize(dc, text, nMaxText, DT_WORDBREAK);
    const SIZE detailsSize = details.empty() ? SIZE{0, 0} : TextSize(dc, details, nMaxText, DT_WORDBREAK);
    // The source is measured in the monospace font it will be shown in.
    SelectObject(dc, mono);
    const std::wstring source = CrLfLines(ExpandTabs(WideOfUtf8(box.strSource)));
    SIZE sourceSize{0, 0};
    if (!source.empty()) {
        // Width 0 with no word break measures the source unwrapped, as wide as its longest line.
        sourceSize = TextSize(dc, source, 0, 0);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // Adds two average character widths and the edit's two edges to the width, and half a line
        // plus the two edges to the height.
        sourceSize.cx += 2 * metrics.tmAveCharWidth + GetSystemMetrics(SM_CXEDGE) * 2;
        sourceSize.cy += metrics.tmHeight / 2 + GetSystemMetrics(SM_CYEDGE) * 2;
    }
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    const RECT work = WorkArea(dialog);
    // Capped at four fifths of the work area's width and half its height; a 1920-pixel-wide work
    // area allows at most 1536 pixels.
    sourceSize.cx = std::min<int>(sourceSize.cx, (work.right - work.left) * 4 / 5);
    sourceSize.cy = std::min<int>(sourceSize.cy, (work.bottom - work.top) / 2);

    RECT okRect{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &okRect);
    const int nOkWidth = okRect.right - okRect.left;
    RECT openRect{};
    GetWindowRect(GetDlgItem(dialog, IDC_OPEN_OUTPUT), &openRect);
    const bool bOpen = !box.openable.empty();
    // The gap is included, so Open stands that far left of OK; the width is zero when there is
    // nothing to open.
    const int nOpenWidth = bOpen ? openRect.right - openRect.left + nGap : 0;

    const int x = nMargin + nIcon + nMargin;
    // All texts share one column width, which is at least wide enough for the buttons side by
    // side.
    const int nWidth = std::max<int>({textSize.cx, detailsSize.cx, sourceSize.cx, nOkWidth + nOpenWidth});
    int y = nMargin;
    MoveWindow(GetDlgItem(dialog, IDC_MESSAGE_ICON), nMargin, nMargin, nIcon, nIcon, FALSE);
    SetDlgItemTextW(dialog, IDC_MESSAGE_TEXT, text.c_str());
    MoveWindow(GetDlgItem(dialog, IDC_MESSAGE_TEXT), x, y, nWidth, textSize.cy, FALSE);
    y += textSize.cy + nGap;
    ShowWindow(GetDlgItem(dialog, IDC_MESSAGE_DETAILS), details.empty() ? SW_HIDE : SW_SHOWNA);
    if (!details.empty()) {
        SetDlgItemTextW(dialog, IDC_MESSAGE_DETAILS, details.c_str());
        MoveWindow(GetDlgItem(dialog, IDC_MESSAGE_DETAILS), x, y, nWidth, detailsSize.cy, FALSE);
        y += detailsSize.cy + nGap;
    }
    const HWND sourceEdit = GetDlgItem(dialog, IDC_MESSAGE_SOURCE);
    ShowWindow(sourceEdit, source.empty() ? SW_HIDE : SW_SHOWNA);
    if (!source.empty()) {
        SendMessageW(sourceEdit, WM_SETFONT, reinterpret_cast<WPARAM>(mono), FALSE);
        SetWindowTextW(sourceEdit, source.c_str());
        MoveWindow(sourceEdit, x, y, nWidth, sourceSize.cy, FALSE);
        y += sourceSize.cy + nGap;
    }
    y += nGap;
    const int nRight = x + nWidth;
    MoveWindow(GetDlgItem(dialog, IDOK), nRight - nOkWidth, y, nOkWidth, nButtonHeight, FALSE);
    ShowWindow(GetDlgItem(dialog, IDC_OPEN_OUTPUT), bOpen ? SW_SHOWNA : SW_HIDE);
    if (bOpen)
        MoveWindow(GetDlgItem(dialog, IDC_OPEN_OUTPUT), nRight - nOkWidth - nOpenWidth, y, nOpenWidth - nGap,
                   nButtonHeight, FALSE);

    // The client size reaches the right edge and the bottom of the buttons plus a margin;
    // AdjustWindowRectEx turns it into the frame size for the dialog's styles.
    RECT frame{0, 0, nRight + nMargin, y + nButtonHeight + nMargin};
    AdjustWindowRectEx(&frame, DWORD(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       DWORD(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int nFrameWidth = frame.right - frame.left;
    const int nFrameHeight = frame.bottom - frame.top;
    // Centred over its owner, inside the screen's work area.
    RECT around = work;
    // A hidden or minimised owner is not used, so the box is centred on the work area instead.
    if (const HWND owner = GetWindow(dialog, GW_OWNER); owner && IsWindowVisible(owner) && !IsIconic(owner))
        GetWindowRect(owner, &around);
    int left = (around.left + around.right - nFrameWidth) / 2;
    int top = (around.top + around.bottom - nFrameHeight) / 2;
    // Clamps the box into the work area; a box larger than the area is put at the area's left or
    // top edge.
    left = std::max<int>(work.left, std::min<int>(left, work.right - nFrameWidth));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - nFrameHeight));
    SetWindowPos(dialog, nullptr, left, top, nFrameWidth, nFrameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Passed from ShowMessageBox to BoxProc: the box to show, and the font that BoxProc creates and
// deletes.
struct SBoxState {
    const SMessageBox* box;
    HFONT mono;
};

INT_PTR CALLBACK BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<SBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<SBoxState*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        // Both tables are indexed by box->icon, so it must be 0, 1 or 2.
        const LPCWSTR kIcons[] = {IDI_ERROR, IDI_WARNING, IDI_INFORMATION};
        static constexpr UINT kSounds[] = {MB_ICONERROR, MB_ICONWARNING, MB_ICONINFORMATION};
        SendDlgItemMessageW(dialog, IDC_MESSAGE_ICON, STM_SETICON,
                            reinterpret_cast<WPARAM>(LoadIconW(nullptr, kIcons[state->box->icon])), 0);
        // Created before LayOut, which measures the source in this font and gives the font to the
        // source edit.
        state->mono = CreateMonospaceFont(dialog);
        LayOut(dialog, *state->box, state->mono);
        MessageBeep(kSounds[state->box->icon]);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_OPEN_OUTPUT:
            // Opens the file with its default handler, then falls through, so the box closes with
            // IDC_OPEN_OUTPUT as its result.
            ShellExecuteW(dialog, L"open", state->box->openable.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            [[fallthrough]];
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    case WM_DESTROY:
        // state is null if the window is destroyed before WM_INITDIALOG stored it.
        if (state && state->mono)
            DeleteObject(state->mono);
        break;
    }
    return FALSE;
}

LRESULT CALLBACK RelayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kShowTold) {
        // The text belongs to the sender, which waits inside SendMessageW, so it is still alive;
        // it goes to Notify again, now on this window's thread.
        Notify(*reinterpret_cast<const std::string*>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

HFONT CreateMonospaceFont(HWND window)
{
    LOGFONTW font{};
    // The new font copies the height and quality of the window's current font.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    LOGFONTW mono{};
    mono.lfHeight = font.lfHeight;
    mono.lfCharSet = DEFAULT_CHARSET;
    mono.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    mono.lfQuality = font.lfQuality;
    // Consolas came with Windows Vista; where a face is missing the system
    // may offer a proportional one in its place, and the carets under
    // source lines would stand wrong: the first face that is fixed-pitch,
    // else whatever fixed-pitch face the system has.
    const HDC dc = GetDC(window);
    HFONT created = nullptr;
    for (const wchar_t* face : {L"Consolas", L"Courier New", L""}) {
        wcscpy_s(mono.lfFaceName, face);
        created = CreateFontIndirectW(&mono);
        const HGDIOBJ old = SelectObject(dc, created);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        // The bit is set for a font of variable pitch.
        if (!(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) || !*face)
            break;
        // A face that came out with variable pitch is deleted before the next face is tried.
        DeleteObject(created);
    }
    ReleaseDC(window, dc);
    return created;
}

void ShowMessageBox(HWND owner, const SMessageBox& box)
{
    SBoxState state{&box, nullptr};
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MESSAGE), owner ? owner : g_owner, BoxProc,
                    reinterpret_cast<LPARAM>(&state));
}

void InstallMessageBoxSink()
{
    WNDCLASSW relay{};
    relay.lpfnWndProc = RelayProc;
    relay.hInstance = GetModuleHandleW(nullptr);
    relay.lpszClassName = L"ZandorNotify";
    RegisterClassW(&relay);
    // HWND_MESSAGE makes a message-only window owned by the installing thread, so messages sent to
    // it are handled on that thread.
    g_relay = CreateWindowW(relay.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, relay.hInstance, nullptr);
    const DWORD nThread = GetCurrentThreadId();
    SetNotifySink([nThread](const std::string& text) {
        if (GetCurrentThreadId() != nThread) {
            // SendMessageW blocks until the installing thread has handled the message, so the
            // calling thread waits until the box is dismissed.
            SendMessageW(g_relay, kShowTold, 0, reinterpret_cast<LPARAM>(&text));
            return;
        }
        SCompileContext compile;
        {
            const std::lock_guard<std::mutex> lock(g_compileLock);
            compile = g_compile;
        }
        ShowMessageBox(nullptr, MessageOf(text, compile));
    });
}

void SetMessageOwner(HWND owner)
{
    g_owner = owner;
}

void SetCompileContext(const SCompileContext& compile)
{
    const std::lock_guard<std::mutex> lock(g_compileLock);
    g_compile = compile;
}
