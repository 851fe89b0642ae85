/*
 * Runs the modal compile dialog. Its fields are filled from the settings when it opens and written
 * back when it is destroyed, and Compile reads them into an input that a worker thread compiles.
 * Proc keeps the CCompileErtDlg object, passed through DialogBoxParamW, in DWLP_USER and routes
 * messages to it. While m_bBusy is set, clicks and closing are ignored and the wait cursor shows.
 * The worker posts kCompiled when done, and OnCompiled joins it and clears the busy state.
 */
#include "CompileErtDlg.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>
#include <thread>

#include "CompileFields.h"
#include "MessageBox.h"
#include "Paths.h"
#include "Settings.h"
#include "Utf8.h"
#include "WinText.h"
#include "resource.h"

namespace {

// Posted by the compile thread to the dialog once CompileErt returns.
constexpr UINT kCompiled = WM_APP + 10;

// The buttons that start something: none works while a compile runs.
constexpr int kCommandButtons[] = {IDC_COMPILE, IDCANCEL, IDOK};

class CCompileErtDlg {
public:
    static INT_PTR CALLBACK Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void OnInitDialog();
    void OnDestroy();
    void OnCompile();
    void OnCompiled();
    void SetBusy(bool bBusy);
    void ResolveTemplateField();
    void BrowseIntoField(const SCompileField& field);
    void BrowseFile(HWND edit, const SCompileField& field, const std::wstring& current);
    void BrowseFolder(HWND edit, const SCompileField& field, const std::wstring& current);

    HWND m_hWnd = nullptr;
    // Started in OnCompile and joined in OnCompiled; no second compile can start in between,
    // because clicks are dropped while busy.
    std::thread m_compile;
    // Set only through SetBusy; Proc reads it to drop clicks and WM_CLOSE and to show the wait
    // cursor.
    bool m_bBusy = false;
};

INT_PTR CALLBACK CCompileErtDlg::Proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before WM_INITDIALOG find DWLP_USER still zero and get FALSE, the default
    // handling.
    auto* self = reinterpret_cast<CCompileErtDlg*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self && message != WM_INITDIALOG)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<CCompileErtDlg*>(lParam);
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        self->m_hWnd = dialog;
        self->OnInitDialog();
        return TRUE;
    case WM_COMMAND: {
        // Only button clicks are handled; notifications from the edit fields fall through to
        // FALSE.
        if (self->m_bBusy || HIWORD(wParam) != BN_CLICKED)
            break;
        const int nId = LOWORD(wParam);
        if (nId == IDC_COMPILE) {
            self->OnCompile();
            return TRUE;
        }
        if (nId == IDOK || nId == IDCANCEL) {
            EndDialog(dialog, nId);
            return TRUE;
        }
        // Any other button is looked up among the fields' browse buttons; an id that matches none
        // is left unhandled.
        for (const SCompileField& field : kCompileFields) {
            if (field.nBrowse == nId) {
                self->BrowseIntoField(field);
                return TRUE;
            }
        }
        break;
    }
    case WM_CLOSE:
        // TRUE is returned even when busy, so the close is swallowed and the dialog cannot end
        // while the thread may still post to it.
        if (!self->m_bBusy)
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_SETCURSOR:
        if (self->m_bBusy) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            // A dialog procedure returns its message result through DWLP_MSGRESULT; TRUE there
            // tells the system that the cursor is already set.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        break;
    case kCompiled:
        self->OnCompiled();
        return TRUE;
    case WM_DESTROY:
        self->OnDestroy();
        break;
    }
    return FALSE;
}

void CCompileErtDlg::OnInitDialog()
{
    SetProgramIcon(m_hWnd);
    SetMessageOwner(m_hWnd);
    // A field stored empty comes back empty; one never stored gets its default.
    for (const SCompileField& field : kCompileFields) {
        const std::wstring text =
            ReadSettingText(kSettingsSection, field.key).value_or(WideOfUtf8(field.defaultText));
        // An empty value sets nothing and leaves the control with the text the dialog resource
        // gives it.
        if (!text.empty())
            SetDlgItemTextW(m_hWnd, field.nEdit, text.c_str());
    }
    // This runs after every field is filled, so it sees the stored or default template text.
    ResolveTemplateField();
}

// The default template folder, when it is not in the current directory,
// is the template set beside the program; the field shows which it found.
void CCompileErtDlg::ResolveTemplateField()
{
    const HWND edit = GetDlgItem(m_hWnd, IDC_TEMPLATE);
    const std::string text = Utf8OfWide(WindowText(edit));
    const std::string folder = TemplateFolder(text, ProgramDirectory());
    // When TemplateFolder returns the text unchanged, the field keeps the user's own spelling.
    if (folder != text)
        SetWindowTextW(edit, WideOfUtf8(Utf8Of(PathFromUtf8(folder).make_preferred())).c_str());
}

// Stored however the dialog ends.
void CCompileErtDlg::OnDestroy()
{
    for (const SCompileField& field : kCompileFields) {
        const std::wstring text = WindowText(GetDlgItem(m_hWnd, field.nEdit));
        WriteSettingText(kSettingsSection, field.key, std::wstring_view(text).substr(0, kMaxFieldText));
    }
    // Clears the owner set in OnInitDialog, so later boxes are not owned by this destroyed window.
    SetMessageOwner(nullptr);
}

// The workflow runs on a thread of its own, so that the window repaints;
// its messages are shown here (InstallMessageBoxSink), and nothing else
// can be started until it ends.
void CCompileErtDlg::OnCompile()
{
    // Resolved again, because the template field may have been edited since the dialog opened.
    ResolveTemplateField();
    std::string texts[std::size(kCompileFields)];
    for (std::size_t i = 0; i < std::size(kCompileFields); ++i)
        texts[i] = Utf8OfWide(WindowText(GetDlgItem(m_hWnd, kCompileFields[i].nEdit)));
    const SErtCompileInput input = CompileInputOf(texts);
    // Set before the thread starts, so any message the compile raises already carries the ert file
    // and the output directory; OnCompiled clears it.
    SetCompileContext({StripQuotes(input.strErt), CompileOutputDirectory(input)});
    SetBusy(true);
    // The lambda copies input and the window handle rather than capturing this, so it reads no
    // member of the dialog while the dialog goes on running.
    m_compile = std::thread([input, dialog = m_hWnd] {
        CompileErt(input, ProgramDirectory());
        PostMessageW(dialog, kCompiled, 0, 0);
    });
}

void CCompileErtDlg::OnCompiled()
{
    // The thread has posted its last message, so join waits only for its lambda to return, and
    // m_compile is free for the next compile.
    m_compile.join();
    SetCompileContext({});
    SetBusy(false);
}

void CCompileErtDlg::SetBusy(bool bBusy)
{
    m_bBusy = bBusy;
    for (int nId : kCommandButtons)
        EnableWindow(GetDlgItem(m_hWnd, nId), !bBusy);
    for (const SCompileField& field : kCompileFields)
        EnableWindow(GetDlgItem(m_hWnd, field.nBrowse), !bBusy);
    if (!bBusy)
        SetFocus(GetDlgItem(m_hWnd, IDC_COMPILE));
    POINT cursor{};
    GetCursorPos(&cursor);
    SetCursorPos(cursor.x, cursor.y); // the cursor takes its new shape at once
}

void CCompileErtDlg::BrowseIntoField(const SCompileField& field)
{
    const HWND edit = GetDlgItem(m_hWnd, field.nEdit);
    // Quotes are stripped, so that a quoted path can still start the picker.
    const std::wstring current = WideOfUtf8(StripQuotes(Utf8OfWide(WindowText(edit))));
    if (field.bFolder)
        BrowseFolder(edit, field, current);
    else
        BrowseFile(edit, field, current);
}

void CCompileErtDlg::BrowseFile(HWND edit, const SCompileField& field, const std::wstring& current)
{
    const std::wstring filter = FileDialogFilter(field.browseText);
    std::wstring file = current;
    OPENFILENAMEW open = FileDialog(m_hWnd, filter, file);
    // A name typed without an extension gets .ini added by the dialog.
    open.lpstrDefExt = L"ini";
    // The current directory stays, so that relative entries keep their meaning.
    open.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR |
                 OFN_EXPLORER;
    if (!GetOpenFileNameW(&open))
        return;
    // The buffer is cut at its first null, which drops the unused space after the chosen name.
    file.resize(wcsnlen(file.c_str(), file.size()));
    // Without bFullPath, only the name after nFileOffset is kept; for C:\t\a.ini the offset is 5,
    // giving a.ini.
    SetWindowTextW(edit, (field.bFullPath ? file : file.substr(open.nFileOffset)).c_str());
}

void CCompileErtDlg::BrowseFolder(HWND edit, const SCompileField& field, const std::wstring& current)
{
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return;
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // The dialog's own options are kept, and folder picking and FOS_NOCHANGEDIR are added, as in
    // BrowseFile.
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR);
    dialog->SetTitle(WideOf(field.browseText).c_str());
    // Starts in the folder typed, made absolute against the current directory.
    std::error_code ec;
    const std::filesystem::path start = std::filesystem::absolute(std::filesystem::path(current), ec);
    IShellItem* folder = nullptr;
    // An empty field, a path that cannot be made absolute, or one the shell cannot parse leaves
    // the picker in its default folder.
    if (!current.empty() && !ec &&
        SUCCEEDED(SHCreateItemFromParsingName(start.c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
        dialog->SetFolder(folder);
        folder->Release();
    }
    IShellItem* chosen = nullptr;
    if (SUCCEEDED(dialog->Show(m_hWnd)) && SUCCEEDED(dialog->GetResult(&chosen))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            SetWindowTextW(edit, path);
            CoTaskMemFree(path);
        }
        chosen->Release();
    }
    dialog->Release();
}

} // namespace

bool RunCompileDialog()
{
    CCompileErtDlg dialog;
    // The dialog object lives on this frame for the whole modal loop, so the pointer in DWLP_USER
    // stays valid. Only IDOK gives true.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_COMPILE), nullptr, CCompileErtDlg::Proc,
                           reinterpret_cast<LPARAM>(&dialog)) == IDOK;
}
