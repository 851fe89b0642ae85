/*
 * A window class, registered by RegisterCodeView, that works like a multi-line edit control for
 * code. The text is a vector of lines without line ends, and the caret and anchor are line/index
 * positions. Edit-control messages (text, selection, undo, clipboard) are answered with each line
 * end counted as two characters, and the parent receives EN_CHANGE. Every user change goes through
 * Edit or Undo, which record undo steps. LinesChanged then widens m_nWidest and forgets colouring
 * states from the first changed line down. Painting draws only the lines in view, and StateBefore
 * runs the colourer lazily over the lines above them.
 */
#include "CodeView.h"

#include <windowsx.h>

#include <algorithm>
#include <compare>
#include <cwctype>
#include <string>
#include <vector>

#include "SyntaxColours.h"
#include "WinText.h"
#include "resource.h"

namespace {

constexpr int kMargin = 3; // pixels left of the text
// Private messages behind SetCodeViewColouring and ReplaceCodeViewText. kReplaceText carries a
// pointer to a std::wstring_view that is valid only while the message is being handled.
constexpr UINT kReplaceText = WM_USER + 100;
constexpr UINT kSetColouring = WM_USER + 101;

// A place in the text: a line and a character of it.
struct SPos {
    std::size_t nLine = 0;
    std::size_t nIndex = 0;
    // Declaration order makes the comparison go by line first, then index. SelStart, SelEnd and
    // the typing merge in Edit rely on this.
    auto operator<=>(const SPos&) const = default;
};

// One undo step: at `at`, `removed` gave way to `inserted` (lines end in LF).
struct SStep {
    SPos at;
    std::wstring removed;
    std::wstring inserted;
};

// The end of text put at a place.
SPos EndOf(SPos at, std::wstring_view text)
{
    // Without a line break the index just advances: {2,5} with "ab" gives {2,7}. With breaks, the
    // line advances by their count and the index is the length after the last one: {2,5} with
    // "ab\ncd\nef" gives {4,2}.
    const std::size_t nLast = text.rfind(L'\n');
    if (nLast == std::wstring_view::npos)
        return {at.nLine, at.nIndex + text.size()};
    return {at.nLine + std::size_t(std::count(text.begin(), text.end(), L'\n')), text.size() - nLast - 1};
}

bool IsWordChar(wchar_t c)
{
    return IsCharAlphaNumericW(c) || c == L'_';
}

class CCodeView {
public:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    explicit CCodeView(HWND window) : m_hWnd(window) {}
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    bool ReadOnly() const { return GetWindowLongW(m_hWnd, GWL_STYLE) & ES_READONLY; }
    // The text
    void SetText(std::wstring_view text);
    void ShowText(std::wstring_view text);
    std::wstring Text(SPos from, SPos to, std::wstring_view lineEnd) const;
    SPos Insert(SPos at, std::wstring_view lf);
    void Erase(SPos from, SPos to);
    void Edit(SPos from, SPos to, std::wstring_view text, bool bTyped = false);
    void Undo(std::vector<SStep>& from, std::vector<SStep>& to);
    std::size_t Length() const;
    std::size_t Offset(SPos at) const;
    SPos PosOf(std::size_t nOffset) const;
    // Columns, tabs expanded
    int Column(const std::wstring& line, std::size_t nIndex) const;
    std::size_t IndexOf(const std::wstring& line, int nColumn) const;
    void SetFont(HFONT font);
    void LinesChanged(std::size_t nFirst, std::size_t nLast);
    int StateBefore(std::size_t nLine);
    // Caret, selection and view
    SPos SelStart() const { return std::min(m_caret, m_anchor); }
    SPos SelEnd() const { return std::max(m_caret, m_anchor); }
    SPos Next(SPos at, bool bWord) const;
    SPos Previous(SPos at, bool bWord) const;
    void MoveTo(SPos at, bool bExtend, bool bKeepColumn = false);
    int Rows() const;
    int Columns() const;
    void ScrollTo(std::size_t nTop, int nLeft);
    void ScrollToCaret();
    void UpdateScrollBars();
    void PlaceCaret();
    SPos Hit(int x, int y) const;
    void Changed();
    // Messages
    void OnPaint();
    void OnKeyDown(WPARAM key);
    void OnChar(wchar_t c);
    void OnScroll(int nBar, int nCode);
    void OnContextMenu(LPARAM lParam);
    void Copy() const;
    void Paste();

    HWND m_hWnd;
    // There is always at least one line, possibly empty. m_lines.back(), size() - 1 and the clamps
    // elsewhere rely on it, and SetText and Erase keep it.
    std::vector<std::wstring> m_lines{1};
    SPos m_caret;
    SPos m_anchor;
    int m_nWantedColumn = -1; // the column Up and Down go on in
    std::size_t m_nTop = 0;   // the first line in sight
    int m_nLeft = 0;          // the first column in sight
    int m_nWidest = 0;        // the columns of the widest line
    // Only entries 1 to 3 are created here and deleted; entry 0 belongs to whoever set it, or is a
    // stock object.
    HFONT m_fonts[4] = {}; // the font given, and its bold, italic and bold italic faces
    // The colouring: what reads a line, the state each line leaves, and how
    // many lines from the first have theirs read.
    SyntaxColourer m_colour = nullptr;
    std::vector<int> m_states;
    std::size_t m_nStatesKnown = 0;
    // Scratch space for OnPaint, reused line after line.
    std::vector<SSyntaxSpan> m_spans;
    // Placeholder sizes until SetFont measures the real font at WM_CREATE.
    int m_cxChar = 8;
    int m_cyLine = 16;
    int m_nWheel = 0; // wheel turns short of a line
    std::vector<SStep> m_undo;
    std::vector<SStep> m_redo;
    bool m_bTyping = false; // the last undo step is typing the next character extends
};

LRESULT CALLBACK CCodeView::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The instance pointer lives in the window's extra bytes, which RegisterCodeView reserves.
    // Messages arriving before WM_NCCREATE find none and go to DefWindowProcW.
    auto* self = reinterpret_cast<CCodeView*>(GetWindowLongPtrW(window, 0));
    if (message == WM_NCCREATE) {
        self = new CCodeView(window);
        SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(self));
    }
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The slot is cleared first, so no message after this finds a deleted instance.
        SetWindowLongPtrW(window, 0, 0);
        for (std::size_t i = 1; i < std::size(self->m_fonts); ++i)
            if (self->m_fonts[i])
                DeleteObject(self->m_fonts[i]);
        delete self;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

LRESULT CCodeView::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // The system's fixed font, until the parent sends WM_SETFONT.
        SetFont(nullptr);
        return 0;
    case WM_SETTEXT:
        // As an edit control: the caret to the start, the view to the top.
        m_caret = m_anchor = {};
        m_nTop = 0;
        m_nLeft = 0;
        ShowText(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        return TRUE;
    case kSetColouring:
        m_colour = reinterpret_cast<SyntaxColourer>(lParam);
        m_nStatesKnown = 0;
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case kReplaceText:
        ShowText(*reinterpret_cast<const std::wstring_view*>(lParam));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return LRESULT(Length());
    case WM_GETTEXT: {
        // With no room even for the terminator, nothing is written.
        if (wParam == 0 || !lParam)
            return 0;
        const std::wstring text = Text({}, {m_lines.size() - 1, m_lines.back().size()}, L"\r\n");
        // wParam counts the terminator. With 5 and the text "ab\r\ncd", four characters "ab\r\n"
        // are copied, then a NUL, and 4 is returned.
        const std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
        auto* buffer = reinterpret_cast<wchar_t*>(lParam);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = L'\0';
        return LRESULT(n);
    }
    case EM_GETSEL: {
        const auto nStart = DWORD(Offset(SelStart()));
        const auto nEnd = DWORD(Offset(SelEnd()));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = nStart;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = nEnd;
        // The packed return value holds only 16 bits each, so it is capped at 0xFFFF; the pointers
        // receive the full offsets.
        return MAKELRESULT(std::min<DWORD>(nStart, 0xFFFF), std::min<DWORD>(nEnd, 0xFFFF));
    }
    case EM_SETSEL: {
        // (0, -1) is all of the text; a start of -1 takes the selection away.
        const auto nFrom = static_cast<std::ptrdiff_t>(wParam);
        const auto nTo = static_cast<std::ptrdiff_t>(lParam);
        // A negative end means the end of the text. PosOf clamps offsets past the end onto the
        // last line.
        m_caret = nTo < 0 ? PosOf(Length()) : PosOf(std::size_t(nTo));
        m_anchor = nFrom < 0 ? m_caret : PosOf(std::size_t(nFrom));
        PlaceCaret();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    }
    case EM_SCROLLCARET:
        ScrollToCaret();
        return TRUE;
    case EM_CANUNDO:
        return !m_undo.empty();
    case WM_UNDO:
    case EM_UNDO:
        // A read-only view ignores undo but still reports TRUE.
        if (!ReadOnly())
            Undo(m_undo, m_redo);
        return TRUE;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        Copy();
        // In a read-only view, cut only copies: WM_CLEAR below does nothing there.
        [[fallthrough]];
    case WM_CLEAR:
        if (!ReadOnly() && m_caret != m_anchor)
            Edit(SelStart(), SelEnd(), {});
        return 0;
    case WM_PASTE:
        if (!ReadOnly())
            Paste();
        return 0;
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam));
        UpdateScrollBars();
        PlaceCaret();
        // The low word of lParam is the redraw flag of WM_SETFONT.
        if (LOWORD(lParam))
            InvalidateRect(m_hWnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        // Never null after WM_CREATE, since the stock font stands in when none was given.
        return reinterpret_cast<LRESULT>(m_fonts[0]);
    case WM_GETDLGCODE: {
        // The source pane takes Tab and Enter for the code; the result
        // pane leaves them to the dialog.
        LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
        const auto* pending = reinterpret_cast<const MSG*>(lParam);
        if (!ReadOnly()) {
            code |= DLGC_WANTTAB;
            if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_RETURN)
                code |= DLGC_WANTMESSAGE;
        }
        return code;
    }
    case WM_SETFOCUS:
        // The caret is two pixels wide and one line high. It exists only while focused, which is
        // why PlaceCaret checks the focus.
        CreateCaret(m_hWnd, nullptr, 2, m_cyLine);
        PlaceCaret();
        ShowCaret(m_hWnd);
        return 0;
    case WM_KILLFOCUS:
        DestroyCaret();
        return 0;
    case WM_SIZE:
        // Resizing re-clamps the scroll position, so a taller window never leaves blank rows under
        // the last line.
        ScrollTo(m_nTop, m_nLeft);
        UpdateScrollBars();
        return 0;
    case WM_ERASEBKGND:
        return 1; // the painting fills every pixel
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(wParam);
        return 0;
    case WM_CHAR:
        OnChar(wchar_t(wParam));
        return 0;
    case WM_VSCROLL:
        OnScroll(SB_VERT, LOWORD(wParam));
        return 0;
    case WM_HSCROLL:
        OnScroll(SB_HORZ, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL: {
        UINT nLines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
        // Partial wheel turns add up. Two deltas of 60 give no step, then one step. A delta of 120
        // with 3 lines per notch moves the top up 3, and -120 moves it down 3. The remainder keeps
        // its sign.
        m_nWheel += GET_WHEEL_DELTA_WPARAM(wParam);
        const int nSteps = m_nWheel / WHEEL_DELTA;
        m_nWheel %= WHEEL_DELTA;
        // WHEEL_PAGESCROLL means a page per notch rather than a line count.
        const long long nMove = nLines == WHEEL_PAGESCROLL ? nSteps * Rows() : nSteps * int(nLines);
        ScrollTo(std::size_t(std::max<long long>(0, (long long)(m_nTop) - nMove)), m_nLeft);
        return 0;
    }
    case WM_LBUTTONDOWN:
        SetFocus(m_hWnd);
        // Capture keeps WM_MOUSEMOVE arriving while the button is held outside the window, for
        // drag selection.
        SetCapture(m_hWnd);
        MoveTo(Hit(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), wParam & MK_SHIFT);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == m_hWnd)
            MoveTo(Hit(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == m_hWnd)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK: {
        // The word under the pointer.
        const SPos at = Hit(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const std::wstring& line = m_lines[at.nLine];
        std::size_t nFrom = at.nIndex;
        std::size_t nTo = at.nIndex;
        // Extends both ways over word characters. On a non-word character the selection is empty.
        while (nFrom > 0 && IsWordChar(line[nFrom - 1]))
            --nFrom;
        while (nTo < line.size() && IsWordChar(line[nTo]))
            ++nTo;
        m_anchor = {at.nLine, nFrom};
        MoveTo({at.nLine, nTo}, true);
        return 0;
    }
    case WM_CONTEXTMENU:
        OnContextMenu(lParam);
        return 0;
    }
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

void CCodeView::SetText(std::wstring_view text)
{
    // Replacing the whole text is not an undo step; the history is dropped. LinesChanged from 0
    // recomputes the widest line and forgets every colouring state.
    m_lines.assign(1, std::wstring());
    Insert({}, LfLines(text));
    m_undo.clear();
    m_redo.clear();
    m_bTyping = false;
    m_nWantedColumn = -1;
    m_nWidest = 0;
    LinesChanged(0, m_lines.size());
}

// A new text whose view, caret and selection stay where they are, as far as
// the text reaches.
void CCodeView::ShowText(std::wstring_view text)
{
    SetText(text);
    // A caret past the new text is pulled back to the last line, or to the end of its line.
    const auto clamp = [this](SPos at) {
        at.nLine = std::min(at.nLine, m_lines.size() - 1);
        at.nIndex = std::min(at.nIndex, m_lines[at.nLine].size());
        return at;
    };
    m_caret = clamp(m_caret);
    m_anchor = clamp(m_anchor);
    ScrollTo(m_nTop, m_nLeft);
    UpdateScrollBars();
    PlaceCaret();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

// Precondition: from <= to. The line end is the caller's choice: "\r\n" for the clipboard and
// WM_GETTEXT, "\n" for undo steps.
std::wstring CCodeView::Text(SPos from, SPos to, std::wstring_view lineEnd) const
{
    if (from.nLine == to.nLine)
        return m_lines[from.nLine].substr(from.nIndex, to.nIndex - from.nIndex);
    std::wstring text = m_lines[from.nLine].substr(from.nIndex);
    for (std::size_t n = from.nLine + 1; n < to.nLine; ++n)
        (text += lineEnd) += m_lines[n];
    (text += lineEnd) += std::wstring_view(m_lines[to.nLine]).substr(0, to.nIndex);
    return text;
}

// Puts text with LF line ends at a place and gives the place after it.
SPos CCodeView::Insert(SPos at, std::wstring_view lf)
{
    std::wstring& line = m_lines[at.nLine];
    const std::size_t nBreak = lf.find(L'\n');
    if (nBreak == std::wstring_view::npos) {
        line.insert(at.nIndex, lf);
        return {at.nLine, at.nIndex + lf.size()};
    }
    std::vector<std::wstring> added;
    std::size_t nStart = nBreak + 1;
    for (std::size_t nEnd; (nEnd = lf.find(L'\n', nStart)) != std::wstring_view::npos; nStart = nEnd + 1)
        added.emplace_back(lf.substr(nStart, nEnd - nStart));
    // The text after the insertion point moves to the end of the last new line. Inserting
    // "X\nY\nZ" at index 2 of "abcd" gives "abX", "Y", "Zcd" and returns {line+2, 1}.
    added.emplace_back(std::wstring(lf.substr(nStart)) + line.substr(at.nIndex));
    line.replace(at.nIndex, std::wstring::npos, lf.substr(0, nBreak));
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(at.nLine) + 1, std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return EndOf(at, lf);
}

void CCodeView::Erase(SPos from, SPos to)
{
    if (from.nLine == to.nLine) {
        m_lines[from.nLine].erase(from.nIndex, to.nIndex - from.nIndex);
        return;
    }
    // Precondition: from <= to. The tail of the last line joins the first line, and the lines from
    // the one after the first through the last are removed.
    m_lines[from.nLine].replace(from.nIndex, std::wstring::npos, m_lines[to.nLine].substr(to.nIndex));
    m_lines.erase(m_lines.begin() + std::ptrdiff_t(from.nLine) + 1, m_lines.begin() + std::ptrdiff_t(to.nLine) + 1);
}

// An edit as the user makes it: an undo step, the caret after the new text,
// and the parent told. Characters typed one after another are one step.
void CCodeView::Edit(SPos from, SPos to, std::wstring_view text, bool bTyped)
{
    const std::wstring lf = LfLines(text);
    std::wstring removed = Text(from, to, L"\n");
    // A typed character joins the last step when that step was typing, nothing is replaced, and
    // the character lands right after that step's text. Typing "a" at {0,3} and then "b" at {0,4}
    // makes one step inserting "ab", undone at once.
    if (bTyped && m_bTyping && removed.empty() && !m_undo.empty() &&
        EndOf(m_undo.back().at, m_undo.back().inserted) == from)
        m_undo.back().inserted += lf;
    else
        m_undo.push_back({from, std::move(removed), lf});
    // Any new edit ends the redo chain.
    m_redo.clear();
    m_bTyping = bTyped;
    Erase(from, to);
    const SPos end = Insert(from, lf);
    LinesChanged(from.nLine, end.nLine + 1);
    m_caret = m_anchor = end;
    m_nWantedColumn = -1;
    Changed();
}

// Takes the last step of one list back and keeps it in the other, for redo
// and undo in turn.
void CCodeView::Undo(std::vector<SStep>& from, std::vector<SStep>& to)
{
    // Called as Undo(m_undo, m_redo) for undo and Undo(m_redo, m_undo) for redo. The swap below
    // turns a step into its own inverse.
    if (from.empty())
        return;
    SStep step = std::move(from.back());
    from.pop_back();
    Erase(step.at, EndOf(step.at, step.inserted));
    const SPos end = Insert(step.at, step.removed);
    LinesChanged(step.at.nLine, end.nLine + 1);
    // The restored text is left selected, anchor at its start and caret at its end.
    m_anchor = step.at;
    m_caret = end;
    m_bTyping = false;
    m_nWantedColumn = -1;
    std::swap(step.removed, step.inserted);
    to.push_back(std::move(step));
    Changed();
}

std::size_t CCodeView::Length() const
{
    // Lines "ab", "" and "c" give 2 * 2 + 3 = 7.
    std::size_t n = 2 * (m_lines.size() - 1);
    for (const std::wstring& line : m_lines)
        n += line.size();
    return n;
}

// The edit control's count: each line end is two characters.
std::size_t CCodeView::Offset(SPos at) const
{
    std::size_t n = at.nIndex;
    for (std::size_t i = 0; i < at.nLine; ++i)
        n += m_lines[i].size() + 2;
    return n;
}

SPos CCodeView::PosOf(std::size_t nOffset) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        // An offset up to one past the line's end stays in the line, so an offset between the CR
        // and the LF lands at the line's end. With lines "ab" and "cd", offset 3 gives {0,2} and
        // offset 4 gives {1,0}. The last line absorbs any offset beyond the text.
        if (nOffset <= m_lines[i].size() + 1 || i + 1 == m_lines.size())
            return {i, std::min(nOffset, m_lines[i].size())};
        nOffset -= m_lines[i].size() + 2;
    }
    return {};
}

int CCodeView::Column(const std::wstring& line, std::size_t nIndex) const
{
    int nColumn = 0;
    for (std::size_t i = 0; i < nIndex && i < line.size(); ++i)
        nColumn = NextColumn(nColumn, line[i]);
    return nColumn;
}

// The character nearest to a column.
std::size_t CCodeView::IndexOf(const std::wstring& line, int nColumn) const
{
    int nAt = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const int nNext = NextColumn(nAt, line[i]);
        if (nColumn < nNext)
            return nColumn - nAt <= nNext - nColumn ? i : i + 1;
        nAt = nNext;
    }
    return line.size();
}

// The font (the system's fixed one for none), its bold and italic faces for
// the colouring, and its cell: every character takes one, a tab up to the
// next stop.
void CCodeView::SetFont(HFONT font)
{
    for (std::size_t i = 1; i < std::size(m_fonts); ++i)
        if (m_fonts[i])
            DeleteObject(m_fonts[i]);
    m_fonts[0] = font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FIXED_FONT));
    LOGFONTW logFont{};
    GetObjectW(m_fonts[0], sizeof logFont, &logFont);
    for (std::size_t i = 1; i < std::size(m_fonts); ++i) {
        LOGFONTW face = logFont;
        // Bit 0 of the index is bold and bit 1 italic, the same indexing OnPaint uses when it
        // picks a face for a token.
        face.lfWeight = i & 1 ? FW_BOLD : logFont.lfWeight;
        face.lfItalic = i & 2 ? TRUE : FALSE;
        m_fonts[i] = CreateFontIndirectW(&face);
    }
    const HDC dc = GetDC(m_hWnd);
    const HGDIOBJ old = SelectObject(dc, m_fonts[0]);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(m_hWnd, dc);
    // Every character is drawn in a cell of the average width. Both sizes are at least 1, since
    // Rows, Columns, Hit and OnPaint divide by them.
    m_cxChar = std::max<int>(1, metrics.tmAveCharWidth);
    m_cyLine = std::max<int>(1, metrics.tmHeight);
}

// The lines [nFirst, nLast) are new: the widest line so far, and the
// colouring of every line from the first on is to be read again.
void CCodeView::LinesChanged(std::size_t nFirst, std::size_t nLast)
{
    for (std::size_t n = nFirst; n < nLast && n < m_lines.size(); ++n)
        m_nWidest = std::max(m_nWidest, Column(m_lines[n], m_lines[n].size()));
    // A line's state depends on every line above it, so all states from nFirst down must be read
    // again.
    m_nStatesKnown = std::min(m_nStatesKnown, nFirst);
}

// The colouring state the lines above leave for a line, read as far as
// needed: the view colours only what it shows.
int CCodeView::StateBefore(std::size_t nLine)
{
    m_states.resize(m_lines.size());
    std::vector<SSyntaxSpan> spans;
    // Lines between the last known state and nLine are coloured only for the state they leave;
    // their spans are thrown away. Precondition: m_colour is set. OnPaint calls this only then.
    for (; m_nStatesKnown < nLine; ++m_nStatesKnown) {
        spans.clear();
        const int nBefore = m_nStatesKnown ? m_states[m_nStatesKnown - 1] : kSyntaxLineStart;
        m_states[m_nStatesKnown] = m_colour(Utf16View(m_lines[m_nStatesKnown]), nBefore, spans);
    }
    return nLine ? m_states[nLine - 1] : kSyntaxLineStart;
}

SPos CCodeView::Next(SPos at, bool bWord) const
{
    const std::wstring& line = m_lines[at.nLine];
    // At the end of a line, the next position is the start of the following line, or nowhere at
    // the text's end.
    if (at.nIndex == line.size())
        return at.nLine + 1 < m_lines.size() ? SPos{at.nLine + 1, 0} : at;
    if (!bWord) { // a surrogate pair is one character
        const wchar_t next = at.nIndex + 1 < line.size() ? line[at.nIndex + 1] : 0;
        return {at.nLine, at.nIndex + (IS_SURROGATE_PAIR(line[at.nIndex], next) ? 2 : 1)};
    }
    const bool bInWord = IsWordChar(line[at.nIndex]);
    // A word step skips a run of one kind, word characters or other non-space characters, then any
    // spaces. From 0 in "foo  = bar" it stops at 5, before "=".
    while (at.nIndex < line.size() && IsWordChar(line[at.nIndex]) == bInWord && !iswspace(line[at.nIndex]))
        ++at.nIndex;
    while (at.nIndex < line.size() && iswspace(line[at.nIndex]))
        ++at.nIndex;
    return at;
}

SPos CCodeView::Previous(SPos at, bool bWord) const
{
    if (at.nIndex == 0)
        return at.nLine > 0 ? SPos{at.nLine - 1, m_lines[at.nLine - 1].size()} : at;
    const std::wstring& line = m_lines[at.nLine];
    if (!bWord) {
        const bool bPair = at.nIndex >= 2 && IS_SURROGATE_PAIR(line[at.nIndex - 2], line[at.nIndex - 1]);
        return {at.nLine, at.nIndex - (bPair ? 2 : 1)};
    }
    // Backwards, the spaces come first and then one run of a single kind.
    while (at.nIndex > 0 && iswspace(line[at.nIndex - 1]))
        --at.nIndex;
    if (at.nIndex == 0)
        return at;
    const bool bInWord = IsWordChar(line[at.nIndex - 1]);
    while (at.nIndex > 0 && IsWordChar(line[at.nIndex - 1]) == bInWord && !iswspace(line[at.nIndex - 1]))
        --at.nIndex;
    return at;
}

void CCodeView::MoveTo(SPos at, bool bExtend, bool bKeepColumn)
{
    // Up, Down and the paging keys pass bKeepColumn, so a short line passed on the way does not
    // pull later lines to its column.
    if (!bKeepColumn)
        m_nWantedColumn = -1;
    m_caret = at;
    if (!bExtend)
        m_anchor = at;
    // A caret move ends the typing run, so the next character starts a new undo step.
    m_bTyping = false;
    ScrollToCaret();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

int CCodeView::Rows() const
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    return std::max<int>(1, client.bottom / m_cyLine);
}

int CCodeView::Columns() const
{
    RECT client{};
    GetClientRect(m_hWnd, &client);
    return std::max<int>(1, (client.right - kMargin) / m_cxChar);
}

void CCodeView::ScrollTo(std::size_t nTop, int nLeft)
{
    const std::size_t nRows = std::size_t(Rows());
    // The top is clamped so the last page is full: with 100 lines and 30 rows, the top is at most
    // 70.
    nTop = std::min(nTop, m_lines.size() > nRows ? m_lines.size() - nRows : 0);
    nLeft = std::clamp(nLeft, 0, std::max(0, m_nWidest + 1 - Columns()));
    // Nothing is redrawn when the position does not change.
    if (nTop == m_nTop && nLeft == m_nLeft)
        return;
    m_nTop = nTop;
    m_nLeft = nLeft;
    UpdateScrollBars();
    PlaceCaret();
    InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CCodeView::ScrollToCaret()
{
    const std::size_t nRows = std::size_t(Rows());
    std::size_t nTop = m_nTop;
    if (m_caret.nLine < nTop)
        nTop = m_caret.nLine;
    else if (m_caret.nLine >= nTop + nRows)
        nTop = m_caret.nLine + 1 - nRows;
    const int nColumn = Column(m_lines[m_caret.nLine], m_caret.nIndex);
    int nLeft = m_nLeft;
    if (nColumn < nLeft)
        nLeft = std::max(0, nColumn - Columns() / 4);
    else if (nColumn >= nLeft + Columns())
        nLeft = nColumn + 1 - Columns() + Columns() / 4;
    ScrollTo(nTop, nLeft);
    PlaceCaret();
}

void CCodeView::UpdateScrollBars()
{
    // A range of 0 to lines - 1 with a page of Rows() gives the same largest top as ScrollTo
    // allows.
    SCROLLINFO vertical{sizeof vertical, SIF_ALL | SIF_DISABLENOSCROLL, 0, int(m_lines.size()) - 1, UINT(Rows()),
                        int(m_nTop), 0};
    SetScrollInfo(m_hWnd, SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal{sizeof horizontal, SIF_ALL | SIF_DISABLENOSCROLL, 0, m_nWidest, UINT(Columns()), m_nLeft, 0};
    SetScrollInfo(m_hWnd, SB_HORZ, &horizontal, TRUE);
}

void CCodeView::PlaceCaret()
{
    if (GetFocus() != m_hWnd)
        return;
    const long long nRow = (long long)(m_caret.nLine) - (long long)(m_nTop);
    const int nColumn = Column(m_lines[m_caret.nLine], m_caret.nIndex) - m_nLeft;
    // Out of sight the caret stays just outside the window.
    const int y = int(std::clamp<long long>(nRow, -1, Rows() + 1)) * m_cyLine;
    SetCaretPos(kMargin + nColumn * m_cxChar, y);
}

SPos CCodeView::Hit(int x, int y) const
{
    const long long nRow = y < 0 ? -1 : y / m_cyLine;
    const auto nLast = (long long)(m_lines.size()) - 1;
    const auto nLine = std::size_t(std::clamp<long long>((long long)(m_nTop) + nRow, 0, nLast));
    // Half a cell is added so a click snaps to the nearer column boundary. Above the window y is
    // negative, so a drag past the top reaches for the line before the first in sight, and MoveTo
    // scrolls to it.
    const int nColumn = m_nLeft + std::max(0, x - kMargin + m_cxChar / 2) / m_cxChar;
    return {nLine, IndexOf(m_lines[nLine], nColumn)};
}

void CCodeView::Changed()
{
    ScrollToCaret();
    UpdateScrollBars();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    // The parent hears of the change as it would from an edit control: EN_CHANGE with this
    // control's ID.
    SendMessageW(GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hWnd), EN_CHANGE),
                 reinterpret_cast<LPARAM>(m_hWnd));
}

// Only the lines in sight, each drawn whole from the first column in sight;
// the parent chooses the colours, as for an edit control.
void CCodeView::OnPaint()
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(m_hWnd, &paint);
    const HGDIOBJ oldFont = SelectObject(dc, m_fonts[0]);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // The parent may set the DC's colours and return a brush, as for an edit or, when read-only, a
    // static control.
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(m_hWnd),
                                                       ReadOnly() ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_WINDOW);
    // Read back after the parent had its say, since it may have changed both.
    const COLORREF text = GetTextColor(dc);
    const COLORREF back = GetBkColor(dc);
    // A colour of the parent's own (the greyed stale result) wins.
    const bool bColoured = m_colour && text == GetSysColor(COLOR_WINDOWTEXT);
    SetBkMode(dc, OPAQUE);
    RECT client{};
    GetClientRect(m_hWnd, &client);
    const SPos from = SelStart();
    const SPos to = SelEnd();
    // One column more, for a column partly in sight at the right edge.
    const int nColumns = Columns() + 1;
    std::vector<int> cells(std::size_t(nColumns), m_cxChar);
    // Painting starts at the row boundary at or above the invalid area.
    for (int y = paint.rcPaint.top / m_cyLine * m_cyLine; y < paint.rcPaint.bottom; y += m_cyLine) {
        const std::size_t nLine = m_nTop + std::size_t(y / m_cyLine);
        RECT row{client.left, y, client.right, y + m_cyLine};
        if (nLine >= m_lines.size()) {
            FillRect(dc, &row, brush);
            continue;
        }
        // The line as columns, tabs as spaces, from the first in sight.
        const std::wstring& line = m_lines[nLine];
        std::wstring shown;
        for (wchar_t c : line) {
            if (c == L'\t')
                shown.append(std::size_t(NextColumn(int(shown.size()), c)) - shown.size(), L' ');
            else
                shown += c;
            if (int(shown.size()) >= m_nLeft + nColumns)
                break;
        }
        shown.erase(0, std::min<std::size_t>(std::size_t(m_nLeft), shown.size()));
        shown.resize(std::min<std::size_t>(shown.size(), std::size_t(nColumns)));
        FillRect(dc, &row, brush);
        SetTextColor(dc, text);
        SetBkColor(dc, back);
        ExtTextOutW(dc, kMargin, y, ETO_CLIPPED, &row, shown.c_str(), UINT(shown.size()), cells.data());
        // Each token again over its columns, in its look.
        if (bColoured) {
            m_spans.clear();
            const int nState = StateBefore(nLine);
            m_colour(Utf16View(line), nState, m_spans);
            for (const SSyntaxSpan& span : m_spans) {
                const int nFirst = Column(line, std::size_t(span.nFrom)) - m_nLeft;
                const int nLast = Column(line, std::size_t(span.nFrom + span.nLength)) - m_nLeft;
                RECT token{kMargin + nFirst * m_cxChar, y, kMargin + nLast * m_cxChar, y + m_cyLine};
                // A token ending left of the view, or lying outside the row, is skipped.
                if (nLast <= 0 || !IntersectRect(&token, &token, &row))
                    continue;
                const SSyntaxLook& look = SyntaxLook(span.kind);
                SelectObject(dc, m_fonts[(look.bBold ? 1 : 0) + (look.bItalic ? 2 : 0)]);
                SetTextColor(dc, RGB(look.rgb >> 16, (look.rgb >> 8) & 0xFF, look.rgb & 0xFF));
                // The whole row's text is drawn again, clipped to the token's cells, so only those
                // cells take the token's face, colour and an opaque background.
                ExtTextOutW(dc, kMargin, y, ETO_CLIPPED | ETO_OPAQUE, &token, shown.c_str(), UINT(shown.size()),
                            cells.data());
            }
            SelectObject(dc, m_fonts[0]);
        }
        if (from == to || nLine < from.nLine || nLine > to.nLine)
            continue;
        // The selection over it, its line end as one column more.
        const int nFirst = nLine == from.nLine ? Column(line, from.nIndex) : 0;
        const int nLast = nLine == to.nLine ? Column(line, to.nIndex) : Column(line, line.size()) + 1;
        RECT marked{kMargin + (nFirst - m_nLeft) * m_cxChar, y, kMargin + (nLast - m_nLeft) * m_cxChar, y + m_cyLine};
        if (!IntersectRect(&marked, &marked, &row))
            continue;
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        ExtTextOutW(dc, kMargin, y, ETO_CLIPPED | ETO_OPAQUE, &marked, shown.c_str(), UINT(shown.size()), cells.data());
    }
    SelectObject(dc, oldFont);
    EndPaint(m_hWnd, &paint);
}

void CCodeView::OnKeyDown(WPARAM key)
{
    // The high bit, a negative value, means the key is down.
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bControl = GetKeyState(VK_CONTROL) < 0;
    const bool bReadOnly = ReadOnly();
    const auto vertical = [this, bShift](long long nLines) {
        // The column is taken on the first vertical move and kept for the next, until another kind
        // of move resets it.
        if (m_nWantedColumn < 0)
            m_nWantedColumn = Column(m_lines[m_caret.nLine], m_caret.nIndex);
        const auto nLine = std::size_t(
            std::clamp<long long>((long long)(m_caret.nLine) + nLines, 0, (long long)(m_lines.size()) - 1));
        MoveTo({nLine, IndexOf(m_lines[nLine], m_nWantedColumn)}, bShift, true);
    };
    switch (key) {
    case VK_LEFT:
        // With a selection, plain Left and Right collapse it to its near end instead of moving.
        MoveTo(m_caret != m_anchor && !bShift && !bControl ? SelStart() : Previous(m_caret, bControl), bShift);
        break;
    case VK_RIGHT:
        MoveTo(m_caret != m_anchor && !bShift && !bControl ? SelEnd() : Next(m_caret, bControl), bShift);
        break;
    case VK_UP:
        vertical(-1);
        break;
    case VK_DOWN:
        vertical(1);
        break;
    case VK_PRIOR:
        // Paging moves the view and then the caret by one window, so the caret keeps its row on
        // screen.
        ScrollTo(m_nTop > std::size_t(Rows()) ? m_nTop - std::size_t(Rows()) : 0, m_nLeft);
        vertical(-Rows());
        break;
    case VK_NEXT:
        ScrollTo(m_nTop + std::size_t(Rows()), m_nLeft);
        vertical(Rows());
        break;
    case VK_HOME:
        MoveTo(bControl ? SPos{} : SPos{m_caret.nLine, 0}, bShift);
        break;
    case VK_END:
        MoveTo(bControl ? SPos{m_lines.size() - 1, m_lines.back().size()}
                        : SPos{m_caret.nLine, m_lines[m_caret.nLine].size()},
               bShift);
        break;
    case VK_DELETE:
        // Shift+Delete is cut, and Ctrl+Delete removes through the end of the next word step.
        if (bShift)
            SendMessageW(m_hWnd, WM_CUT, 0, 0);
        else if (!bReadOnly && m_caret != m_anchor)
            Edit(SelStart(), SelEnd(), {});
        else if (!bReadOnly && Next(m_caret, bControl) != m_caret)
            Edit(m_caret, Next(m_caret, bControl), {});
        break;
    case VK_INSERT:
        if (bControl)
            Copy();
        else if (bShift)
            SendMessageW(m_hWnd, WM_PASTE, 0, 0);
        break;
    case 'A':
        if (bControl) {
            m_anchor = {};
            MoveTo({m_lines.size() - 1, m_lines.back().size()}, true);
        }
        break;
    case 'C':
        if (bControl)
            Copy();
        break;
    case 'X':
    case 'V':
        if (bControl)
            SendMessageW(m_hWnd, key == 'X' ? WM_CUT : WM_PASTE, 0, 0);
        break;
    case 'Z':
        if (bControl && !bReadOnly)
            bShift ? Undo(m_redo, m_undo) : Undo(m_undo, m_redo);
        break;
    case 'Y':
        if (bControl && !bReadOnly)
            Undo(m_redo, m_undo);
        break;
    case VK_BACK:
        // Ctrl+Backspace takes the word before the caret (its character,
        // 0x7F, is ignored).
        if (bControl && !bReadOnly && m_caret == m_anchor && Previous(m_caret, true) != m_caret)
            Edit(Previous(m_caret, true), m_caret, {});
        break;
    }
}

// Typed characters; the control keys' characters are left to OnKeyDown.
void CCodeView::OnChar(wchar_t c)
{
    if (ReadOnly())
        return;
    // Backspace at a line's start joins it to the line above, since Previous gives the end of that
    // line. A surrogate pair goes as one character.
    if (c == L'\b') {
        if (m_caret != m_anchor)
            Edit(SelStart(), SelEnd(), {});
        else if (Previous(m_caret, false) != m_caret)
            Edit(Previous(m_caret, false), m_caret, {});
        return;
    }
    if (c == L'\r' || c == L'\n') {
        // Enter is not marked as typed, so it gets its own undo step.
        Edit(SelStart(), SelEnd(), L"\n");
        return;
    }
    // Other control characters, and 0x7F from Ctrl+Backspace, are dropped.
    if (c == L'\t' || (c >= 0x20 && c != 0x7F))
        Edit(SelStart(), SelEnd(), std::wstring_view(&c, 1), true);
}

void CCodeView::OnScroll(int nBar, int nCode)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(m_hWnd, nBar, &info);
    const int nPage = std::max<int>(1, int(info.nPage));
    int nPos = info.nPos;
    switch (nCode) {
    case SB_LINEUP: nPos -= 1; break;
    case SB_LINEDOWN: nPos += 1; break;
    case SB_PAGEUP: nPos -= nPage; break;
    case SB_PAGEDOWN: nPos += nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: nPos = info.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = info.nMax; break;
    default: return;
    }
    // Only the lower end is clamped here; ScrollTo clamps the upper one.
    nPos = std::max(0, nPos);
    if (nBar == SB_VERT)
        ScrollTo(std::size_t(nPos), m_nLeft);
    else
        ScrollTo(m_nTop, nPos);
}

// The edit control's menu: its items are the messages they send.
void CCodeView::OnContextMenu(LPARAM lParam)
{
    const HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_CODEVIEW));
    if (!menu)
        return;
    const HMENU items = GetSubMenu(menu, 0);
    const bool bReadOnly = ReadOnly();
    const bool bSelected = m_caret != m_anchor;
    const auto enable = [items](UINT nId, bool bOn) {
        EnableMenuItem(items, nId, MF_BYCOMMAND | (bOn ? MF_ENABLED : MF_GRAYED));
    };
    enable(WM_UNDO, !bReadOnly && !m_undo.empty());
    enable(WM_CUT, !bReadOnly && bSelected);
    enable(WM_COPY, bSelected);
    enable(WM_PASTE, !bReadOnly && IsClipboardFormatAvailable(CF_UNICODETEXT));
    enable(WM_CLEAR, !bReadOnly && bSelected);
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // (-1, -1) is what WM_CONTEXTMENU gives when the menu was opened from the keyboard.
    if (at.x == -1 && at.y == -1) { // from the keyboard: at the caret
        GetCaretPos(&at);
        ClientToScreen(m_hWnd, &at);
    }
    SetFocus(m_hWnd);
    // TPM_RETURNCMD returns the chosen item instead of posting it, and each item's ID is the
    // message it sends.
    const UINT nCommand = UINT(TrackPopupMenu(items, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr));
    DestroyMenu(menu);
    if (nCommand == EM_SETSEL)
        SendMessageW(m_hWnd, EM_SETSEL, 0, -1);
    else if (nCommand)
        SendMessageW(m_hWnd, nCommand, 0, 0);
}

void CCodeView::Copy() const
{
    if (m_caret == m_anchor)
        return;
    const std::wstring text = Text(SelStart(), SelEnd(), L"\r\n");
    // The clipboard needs movable global memory; the size includes the terminator.
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        return;
    std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (!OpenClipboard(m_hWnd)) {
        GlobalFree(memory);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

void CCodeView::Paste()
{
    if (!OpenClipboard(m_hWnd))
        return;
    std::wstring text;
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(memory))) {
            // Bounded by the block's size, in case the data carries no terminator.
            text.assign(chars, wcsnlen(chars, GlobalSize(memory) / sizeof(wchar_t)));
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    if (!text.empty())
        Edit(SelStart(), SelEnd(), text);
}

} // namespace

void RegisterCodeView(HINSTANCE instance)
{
    WNDCLASSEXW view{};
    view.cbSize = sizeof view;
    // Without CS_DBLCLKS, the window would never receive WM_LBUTTONDBLCLK.
    view.style = CS_DBLCLKS;
    view.lpfnWndProc = CCodeView::Proc;
    // Room for the instance pointer that Proc keeps at offset 0.
    view.cbWndExtra = sizeof(CCodeView*);
    view.hInstance = instance;
    view.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    view.lpszClassName = L"" CODEVIEW_CLASS;
    RegisterClassExW(&view);
}

void SetCodeViewColouring(HWND view, SyntaxColourer colour)
{
    SendMessageW(view, kSetColouring, 0, reinterpret_cast<LPARAM>(colour));
}

void ReplaceCodeViewText(HWND view, std::wstring_view text)
{
    // SendMessageW returns only after the view has handled the message, so the pointer to this
    // parameter stays valid for as long as it is used.
    SendMessageW(view, kReplaceText, 0, reinterpret_cast<LPARAM>(&text));
}
