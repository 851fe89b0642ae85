// The translator window's panes: a monospace text view that lays out and
// paints only the lines in sight, so that a module of megabytes opens and
// takes keystrokes at once (the edit control lays out every line of such a
// text first, for minutes under Wine). It answers the edit control's
// messages the window and its users send: WM_SETTEXT and WM_GETTEXT (lines
// ending in CR LF), EM_SETSEL, EM_GETSEL and EM_SCROLLCARET (offsets as the
// edit control counts them), WM_SETFONT, WM_UNDO, WM_CUT, WM_COPY, WM_PASTE
// and WM_CLEAR; it tells its parent EN_CHANGE after each edit and asks it
// for its colours as an edit control does. ES_READONLY makes it a view that
// still selects and copies.
#pragma once

#include <windows.h>

#include <string_view>

#include "SyntaxColours.h"

void RegisterCodeView(HINSTANCE instance);

// Colours the lines in sight as colour reads them (ColourOneCLine,
// ColourCppLine of app/core); none when it is null.
void SetCodeViewColouring(HWND view, SyntaxColourer colour);

// A new text for the whole view that keeps the view and the selection where
// they were, as far as the new text reaches (the result pane after each
// translation); it clears the undo steps, as WM_SETTEXT does.
void ReplaceCodeViewText(HWND view, std::wstring_view text);
