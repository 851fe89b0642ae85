/*
 * Runs the modeless translator dialog, which translates the left pane's text in the chosen mode
 * into the right pane. Each edit or mode change raises an edit count and restarts a short timer;
 * at a pause the text goes to a background thread, which posts its result tagged with that count,
 * and results for older counts are dropped. The button translates at once and reports failures in
 * a box. A failure greys the last good result and puts the error in the status line, where a click
 * selects it; closing stores the source for the next start.
 */
#include "ZandorDlg.h"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "AboutDlg.h"
#include "CodeView.h"
#include "Cp1251.h"
#include "FileFunctions.h"
#include "MessageBox.h"
#include "Paths.h"
#include "SampleModule.h"
#include "Settings.h"
#include "SourceFiles.h"
#include "SourceTranslation.h"
#include "UnicodeText.h"
#include "Utf8.h"
#include "WinText.h"
#include "resource.h"

namespace {

// Posted by the thread with the edit count in wParam and an SShown in lParam, which the window
// then owns and deletes.
constexpr UINT kTranslated = WM_APP + 20;
constexpr UINT_PTR kTypingTimer = 1;
// How long typing waits for a pause before it translates.
constexpr UINT kTypingPauseMs = 300;

// A translation, and the characters of the source [from, to) that its
// error marks, counted as the edit control counts them (CR LF line ends).
struct SShown {
    STranslation translation;
    std::size_t nFrom = 0;
    std::size_t nTo = 0;
};

SShown Translate(const std::u16string& source, ETranslateMode mode)
{
    SShown shown{TranslateSource(source, mode)};
    if (shown.translation.nLine > 0) {
        std::size_t start = 0;
        for (int line = 1; line < shown.translation.nLine && start != std::u16string::npos; ++line) {
            start = source.find(u'\n', start);
            start = start == std::u16string::npos ? start : start + 1;
        }
        // A line number past the last line leaves start at npos, clamped here to the text's end so
        // the line is empty.
        start = std::min(start, source.size());
        const std::size_t end = std::min(source.find(u'\n', start), source.size());
        const SSpan span =
            ErrorSpanInLine(std::u16string_view(source).substr(start, end - start), shown.translation.nColumn);
        // One CR more before each line end above.
        const std::size_t nCrs = std::size_t(shown.translation.nLine - 1);
        shown.nFrom = start + nCrs + span.from;
        shown.nTo = start + nCrs + span.to;
    }
    return shown;
}

// One thread that translates the latest text it was given: a request
// replaces the one still waiting, and each result goes to the window with
// the count of edits it was made for.
class CTranslationThread {
public:
    // m_thread is the last member, so the thread starts only after the lock, condition and request
    // slot are built.
    explicit CTranslationThread(HWND window) : m_window(window), m_thread([this] { Run(); }) {}
    // The stop flag is checked before any waiting request, so a pending one is dropped; a
    // translation in progress finishes before join returns.
    ~CTranslationThread()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_bStop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void Request(std::u16string source, ETranslateMode mode, int nEdits)
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            // A request not yet taken is overwritten, so only the newest text is translated.
            m_next = SRequest{std::move(source), mode, nEdits};
        }
        m_wake.notify_one();
    }

private:
    struct SRequest {
        std::u16string source;
        ETranslateMode mode;
        int nEdits;
    };

    void Run()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_lock);
            // The predicate covers spurious wakes and a request or stop made before the wait
            // began.
            m_wake.wait(lock, [this] { return m_bStop || m_next; });
            if (m_bStop)
                return;
            const SRequest request = std::move(*m_next);
            m_next.reset();
            // The lock is released during translation, so Request from the window never waits for
            // it.
            lock.unlock();
            auto shown = std::make_unique<SShown>(Translate(request.source, request.mode));
            // Once posted, the window owns the result; if the post fails, the unique_ptr deletes
            // it here.
            if (PostMessageW(m_window, kTranslated, WPARAM(request.nEdits), reinterpret_cast<LPARAM>(shown.get())))
                shown.release();
        }
    }

    HWND m_window;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::optional<SRequest> m_next;
    bool m_bStop = false;
    std::thread m_thread;
};

class CZandorDlg {
public:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog();
    void OnSize();
    void OnEdited();
    void OnTranslate();
    void OnTranslated(int nEdits, SShown* shown);
    void Show(const SShown& shown);
    void SetStale(bool bStale);
    void GoToError();
    void OnOpen();
    void OnSave();
    void OnClose();
    ETranslateMode Mode() const;
    std::u16string SourceText() const;
    void SetSourceText(std::wstring_view text);

    HWND m_hWnd = nullptr;
    HWND m_source = nullptr;
    HWND m_result = nullptr;
    HFONT m_mono = nullptr;
    std::unique_ptr<CTranslationThread> m_thread;
    int m_nEdits = 0;         // changes of the source or the mode so far
    // True while the result pane shows a translation of older text.
    bool m_bStale = false;
    // True when the status line shows an error with a place, which a click selects.
    bool m_bError = false;
    // The error's characters in the source pane, CR LF counted.
    std::size_t m_nErrorFrom = 0;
    std::size_t m_nErrorTo = 0;
};

INT_PTR CALLBACK CZandorDlg::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The object pointer is kept in DWLP_USER from WM_INITDIALOG on; messages before it get
    // default handling.
    auto* self = reinterpret_cast<CZandorDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self && message != WM_INITDIALOG)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<CZandorDlg*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_hWnd = dialog;
        self->OnInitDialog();
        return FALSE; // the focus is set, with the caret at the start rather than all selected
    case WM_SIZE:
        self->OnSize();
        return TRUE;
    case WM_GETMINMAXINFO: {
        // The least window size, 240 by 140 dialog units turned into pixels for this dialog's
        // font.
        RECT least{0, 0, 240, 140};
        MapDialogRect(dialog, &least);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.right, least.bottom};
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_SOURCE:
            // Typing and each mode button count as edits, so both restart the pause timer.
            if (HIWORD(wParam) == EN_CHANGE)
                self->OnEdited();
            return TRUE;
        case IDC_MODULE:
        case IDC_DIALOG:
            if (HIWORD(wParam) == BN_CLICKED)
                self->OnEdited();
            return TRUE;
        case IDC_TRANSLATE:
            self->OnTranslate();
            return TRUE;
        case IDC_STATUS:
            if (HIWORD(wParam) == STN_CLICKED)
                self->GoToError();
            return TRUE;
        case ID_FILE_OPEN:
            self->OnOpen();
            return TRUE;
        case ID_FILE_SAVE:
            self->OnSave();
            return TRUE;
        case ID_APP_ABOUT:
            ShowAboutBox(dialog);
            return TRUE;
        case IDCANCEL:
            self->OnClose();
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam, so they are masked off before comparing.
        if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {
            ShowAboutBox(dialog);
            return TRUE;
        }
        break;
    case WM_TIMER:
        if (wParam == kTypingTimer) {
            // Killed at its first tick, so a pause sends one request; the count sent with it lets
            // OnTranslated drop the result if more edits follow.
            KillTimer(dialog, kTypingTimer);
            self->m_thread->Request(self->SourceText(), self->Mode(), self->m_nEdits);
            return TRUE;
        }
        break;
    case kTranslated:
        self->OnTranslated(int(wParam), reinterpret_cast<SShown*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The read-only result pane looks like an editor, its text greyed
        // while it is stale.
        if (reinterpret_cast<HWND>(lParam) == self->m_result) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(self->m_bStale ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            // A system colour brush, which is not to be deleted.
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
        }
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_STATUS) && self->m_bError) {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0xB0, 0, 0));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_SETCURSOR:
        // A click on an error in the status line leads to its place.
        if (reinterpret_cast<HWND>(wParam) == GetDlgItem(dialog, IDC_STATUS) && self->m_bError) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // A dialog procedure returns message results through DWLP_MSGRESULT; TRUE keeps the
            // default cursor from replacing the hand.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        // The system scales the dialog's own font; the panes' follows it.
        DefWindowProcW(dialog, message, wParam, lParam);
        // The old font is deleted only after both panes have taken the new one; if creation fails,
        // the old one stays.
        if (HFONT mono = CreateMonospaceFont(dialog)) {
            SendMessageW(self->m_source, WM_SETFONT, reinterpret_cast<WPARAM>(mono), TRUE);
            SendMessageW(self->m_result, WM_SETFONT, reinterpret_cast<WPARAM>(mono), TRUE);
            DeleteObject(self->m_mono);
            self->m_mono = mono;
        }
        return TRUE;
    case WM_DESTROY:
        // Joining the thread here stops it before the dialog object, which RunTranslatorWindow
        // holds, goes out of scope.
        self->m_thread.reset();
        DeleteObject(self->m_mono);
        SetMessageOwner(nullptr);
        // Ends the message loop in RunTranslatorWindow.
        PostQuitMessage(0);
        break;
    }
    return FALSE;
}

void CZandorDlg::OnInitDialog()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    SetProgramIcon(m_hWnd);
    if (const HMENU system = GetSystemMenu(m_hWnd, FALSE)) {
        wchar_t about[64] = {};
        // The About item is added only when its string loads.
        if (LoadStringW(instance, IDS_ABOUTBOX, about, int(std::size(about))) > 0) {
            AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
            AppendMenuW(system, MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    // From here on, the boxes Notify shows belong to this window; WM_DESTROY clears it again.
    SetMessageOwner(m_hWnd);
    m_source = GetDlgItem(m_hWnd, IDC_SOURCE);
    m_result = GetDlgItem(m_hWnd, IDC_RESULT);
    m_mono = CreateMonospaceFont(m_hWnd);
    SendMessageW(m_source, WM_SETFONT, reinterpret_cast<WPARAM>(m_mono), TRUE);
    SendMessageW(m_result, WM_SETFONT, reinterpret_cast<WPARAM>(m_mono), TRUE);
    SetCodeViewColouring(m_source, ColourOneCLine);
    SetCodeViewColouring(m_result, ColourCppLine);
    // The thread needs m_hWnd, which WM_INITDIALOG has just set.
    m_thread = std::make_unique<CTranslationThread>(m_hWnd);
    CheckRadioButton(m_hWnd, IDC_MODULE, IDC_DIALOG, IDC_MODULE);

    // Never larger than the screen's work area, and whole on it.
    const RECT work = WorkArea(m_hWnd);
    RECT frame{};
    GetWindowRect(m_hWnd, &frame);
    // E.g. a 1200-pixel-wide frame on a work area from 0 to 1000 becomes 1000 wide at left 0; a
    // smaller frame is centred.
    const int nWidth = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int nHeight = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    SetWindowPos(m_hWnd, nullptr, (work.left + work.right - nWidth) / 2, (work.top + work.bottom - nHeight) / 2,
                 nWidth, nHeight, SWP_NOZORDER);
    // SetWindowPos sends no WM_SIZE when the size is unchanged, so the layout is done here as
    // well.
    OnSize();

    const std::optional<std::wstring> stored = ReadSettingText(kTranslatorSection, kSourceKey);
    // A stored empty text stays empty; the sample is used only when nothing was ever stored.
    SetSourceText(stored ? *stored : WideOf(kSampleModule));
    SetFocus(m_source);
}

// The panes share the width; the translate button stands between them, the
// mode, the status line and Cancel below.
void CZandorDlg::OnSize()
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    // Margin, gap and button size in dialog units, turned into pixels so the layout follows the
    // dialog's font.
    RECT units{7, 4, 24, 14};
    MapDialogRect(m_hWnd, &units);
    const int nMargin = units.left;
    const int nGap = units.top;
    const int nButtonWidth = units.right;
    const int nButtonHeight = units.bottom;
    RECT radios{0, 0, 84, 24};
    MapDialogRect(m_hWnd, &radios);
    RECT cancel{0, 0, 50, 14};
    MapDialogRect(m_hWnd, &cancel);

    // Where the panes end: above the radio block, its gap and the margin.
    const int nBottom = client.bottom - nMargin - radios.bottom - nGap;
    // E.g. client width 800, margin 11, button 36, gap 6: (800 - 22 - 36 - 12) / 2 = 365 per pane;
    // a window too narrow gives 0, not a negative width.
    const int nPaneWidth = std::max<int>(0, (client.right - 2 * nMargin - nButtonWidth - 2 * nGap) / 2);
    const int nPaneHeight = std::max<int>(0, nBottom - nMargin);
    // All moves are applied together at EndDeferWindowPos, so the controls do not repaint one by
    // one.
    HDWP moves = BeginDeferWindowPos(8);
    const auto place = [&moves, this](int nId, int x, int y, int cx, int cy) {
        moves = DeferWindowPos(moves, GetDlgItem(m_hWnd, nId), nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place(IDC_SOURCE, nMargin, nMargin, nPaneWidth, nPaneHeight);
    place(IDC_TRANSLATE, nMargin + nPaneWidth + nGap, nMargin + (nPaneHeight - nButtonHeight) / 2, nButtonWidth,
          nButtonHeight);
    place(IDC_RESULT, client.right - nMargin - nPaneWidth, nMargin, nPaneWidth, nPaneHeight);
    const int y = nBottom + nGap;
    // The two radio buttons split the block's height, one above the other.
    place(IDC_MODULE, nMargin, y, radios.right, radios.bottom / 2);
    place(IDC_DIALOG, nMargin, y + radios.bottom / 2, radios.right, radios.bottom / 2);
    const int nStatusLeft = nMargin + radios.right + nGap;
    const int nCancelLeft = client.right - nMargin - cancel.right;
    // The status line fills what is left between the radios and Cancel.
    place(IDC_STATUS, nStatusLeft, y, std::max<int>(0, nCancelLeft - nGap - nStatusLeft), radios.bottom);
    place(IDCANCEL, nCancelLeft, client.bottom - nMargin - cancel.bottom, cancel.right, cancel.bottom);
    EndDeferWindowPos(moves);
}

ETranslateMode CZandorDlg::Mode() const
{
    return IsDlgButtonChecked(m_hWnd, IDC_DIALOG) == BST_CHECKED ? ETranslateMode::kDialog : ETranslateMode::kModule;
}

std::u16string CZandorDlg::SourceText() const
{
    // The edit control's CR LF line ends become LF before translation.
    return std::u16string(Utf16View(LfLines(WindowText(m_source))));
}

// A pane takes any line ends, and tells no change of a text set whole, as
// an edit control.
void CZandorDlg::SetSourceText(std::wstring_view text)
{
    SetWindowTextView(m_source, text);
    // Setting the text counts as an edit, so it is translated after the pause like typed text.
    OnEdited();
}

void CZandorDlg::OnEdited()
{
    // The raised count makes any result still on its way for older text be dropped; SetTimer with
    // the same id restarts the pause.
    ++m_nEdits;
    SetTimer(m_hWnd, kTypingTimer, kTypingPauseMs, nullptr);
}

// "=>": at once, and a failure is also told in a box.
void CZandorDlg::OnTranslate()
{
    // Stopped so the pause does not send the same text to the thread again.
    KillTimer(m_hWnd, kTypingTimer);
    // Runs on the window's thread, so the window waits for the translation.
    const SShown shown = Translate(SourceText(), Mode());
    Show(shown);
    const STranslation& translation = shown.translation;
    if (translation.bOk)
        return;
    // A failure with no line has no place to select, so it gets a warning only.
    if (translation.nLine == 0) {
        ShowMessageBox(m_hWnd, {SMessageBox::kWarning, ToUtf8(translation.strMessage), {}, {}, {}});
        return;
    }
    // The error is selected before the modal box, so it shows behind it.
    GoToError();
    ShowMessageBox(m_hWnd, {SMessageBox::kError, ToUtf8("Ошибка!"_w), ToUtf8(ErrorText(translation)),
                            ToUtf8(translation.strExcerpt), {}});
}

// A result of older text would mark errors in the wrong places; the newer
// text is on its way.
void CZandorDlg::OnTranslated(int nEdits, SShown* shown)
{
    // Owning the pointer deletes it whether or not it is shown.
    const std::unique_ptr<SShown> owned(shown);
    if (nEdits == m_nEdits)
        Show(*owned);
}

void CZandorDlg::Show(const SShown& shown)
{
    const STranslation& translation = shown.translation;
    const HWND status = GetDlgItem(m_hWnd, IDC_STATUS);
    const HMENU menu = GetMenu(m_hWnd);
    if (translation.bOk) {
        // The view stays where the reader left it.
        ReplaceCodeViewText(m_result, WideOf(translation.strResult));
        SetStale(false);
        m_bError = false;
        SetWindowTextW(status, L"");
        // Saving is offered only while the result matches the source; OnSave checks this grey
        // state.
        EnableMenuItem(menu, ID_FILE_SAVE, MF_BYCOMMAND | MF_ENABLED);
        return;
    }
    // The last good translation stays, greyed, so the text does not jump
    // while a line is half typed.
    SetStale(true);
    EnableMenuItem(menu, ID_FILE_SAVE, MF_BYCOMMAND | MF_GRAYED);
    // Only a failure with a line has a place that GoToError can select.
    m_bError = translation.nLine > 0;
    m_nErrorFrom = shown.nFrom;
    m_nErrorTo = shown.nTo;
    SetWindowTextW(status, WideOf(ErrorText(translation)).c_str());
    // Repainting asks again for WM_CTLCOLORSTATIC, which picks red or the default colour from
    // m_bError.
    InvalidateRect(status, nullptr, TRUE);
}

void CZandorDlg::SetStale(bool bStale)
{
    // Repaints only on a change; the colour itself is chosen in WM_CTLCOLORSTATIC.
    if (bStale == m_bStale)
        return;
    m_bStale = bStale;
    InvalidateRect(m_result, nullptr, TRUE);
}

void CZandorDlg::GoToError()
{
    if (!m_bError)
        return;
    // The offsets count CR LF, as Translate computed them, so they match the control's characters.
    SendMessageW(m_source, EM_SETSEL, WPARAM(m_nErrorFrom), LPARAM(m_nErrorTo));
    SendMessageW(m_source, EM_SCROLLCARET, 0, 0);
    SetFocus(m_source);
}

void CZandorDlg::OnOpen()
{
    const std::wstring filter = FileDialogFilter(kSourceFilter);
    std::wstring file;
    OPENFILENAMEW open = FileDialog(m_hWnd, filter, file);
    open.lpstrTitle = L"Открыть";
    open.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetOpenFileNameW(&open))
        return;
    // The dialog writes a zero-terminated path into the large buffer; the string is cut at that
    // zero.
    file.resize(wcsnlen(file.c_str(), file.size()));
    // The old cursor is put back once the file is read.
    const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const SOpenedSource opened = ReadSourceFile(std::filesystem::path(file), ProgramDirectory());
    SetCursor(cursor);
    if (!opened.bOk) {
        // A failure without text shows no box.
        if (!opened.failure.strText.empty())
            ShowMessageBox(m_hWnd, opened.failure);
        return;
    }
    if (opened.bContainer)
        CheckRadioButton(m_hWnd, IDC_MODULE, IDC_DIALOG, IDC_MODULE);
    SetSourceText(WideView(opened.text));
}

void CZandorDlg::OnSave()
{
    // The command may also come by its accelerator; while there is no good result it does nothing.
    if (GetMenuState(GetMenu(m_hWnd), ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED)
        return;
    // The two filters one after the other, the first without its closing zero.
    std::wstring filter = FileDialogFilter(kCp1251Filter);
    filter.pop_back();
    filter += FileDialogFilter(kUtf8Filter);
    std::wstring file;
    OPENFILENAMEW save = FileDialog(m_hWnd, filter, file);
    // The first filter is offered first; afterwards the chosen index picks the encoding, index 2
    // (kUtf8Filter) setting EncodeText's flag.
    save.nFilterIndex = 1;
    save.lpstrTitle = L"Сохранить C++";
    save.lpstrDefExt = L"cpp";
    save.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!GetSaveFileNameW(&save))
        return;
    file.resize(wcsnlen(file.c_str(), file.size()));
    std::string bytes;
    // The result pane's text, with LF line ends, is what is written, not a fresh translation.
    EncodeText(Utf16View(LfLines(WindowText(m_result))), save.nFilterIndex == 2, bytes);
    if (!WriteTextFile(std::filesystem::path(file), bytes))
        ShowMessageBox(m_hWnd, {SMessageBox::kError, Utf8OfWide(L"Не удалось записать файл " + file),
                                std::strerror(errno), {}, {}});
}

// Closing the window, Escape included, must not lose what was typed.
void CZandorDlg::OnClose()
{
    WriteSettingText(kTranslatorSection, kSourceKey, WideView(SourceText()));
    // DestroyWindow leads to WM_DESTROY, which stops the thread and ends the loop.
    DestroyWindow(m_hWnd);
}

} // namespace

void RunTranslatorWindow()
{
    // The code view class must be registered before the dialog creates its panes.
    RegisterCodeView(GetModuleHandleW(nullptr));
    // Lives on this stack until the loop ends, which comes after WM_DESTROY has joined the thread.
    CZandorDlg window;
    // The object's address reaches WM_INITDIALOG as lParam.
    const HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ZANDOR_DIALOG), nullptr,
                                           CZandorDlg::Proc, reinterpret_cast<LPARAM>(&window));
    if (!dialog)
        return;
    ShowWindow(dialog, SW_SHOW);
    const HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_TRANSLATOR));
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on failure; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Accelerators come first, then the dialog's keyboard handling (Tab, Enter, Escape as
        // IDCANCEL); only other messages are dispatched.
        if (TranslateAcceleratorW(dialog, accelerators, &message) || IsDialogMessageW(dialog, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
