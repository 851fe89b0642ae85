// The program's message boxes: the title "Zandor", the system's icon, the
// message on top, details below it, source lines in a monospace font, and
// on a compile's success a button that opens the output directory.
#pragma once

#include <windows.h>

#include "MessageText.h"

// Shows box modally over owner (the window given to SetMessageOwner when
// null) and returns once it is closed.
void ShowMessageBox(HWND owner, const SMessageBox& box);

// Makes Notify show these boxes. A text told on another thread (a compile
// runs on one) is shown on the thread that installed the sink, which must
// be pumping messages, while the telling thread waits.
void InstallMessageBoxSink();

// The window that owns the boxes Notify shows; null: none.
void SetMessageOwner(HWND owner);

// What the sink knows of the ert compile running while it is set; an empty
// one clears it.
void SetCompileContext(const SCompileContext& compile);

// A monospace font as tall as window's own font; the caller deletes it.
HFONT CreateMonospaceFont(HWND window);
