// Shows the program's messages in Qt message boxes.
#pragma once

#include "MessageText.h"

// Makes Notify show an OK message box with the program's title and the
// error icon. A text whose message is followed by an empty line and source
// lines (SourceExcerpt) shows those lines in a monospace font below it; a
// translator's raw error text is shown with its message on top. Needs a
// QApplication.
void InstallMessageBoxSink();

// What the sink knows of the ert compile running while it is set; an empty
// one clears it.
void SetCompileContext(const SCompileContext& compile);
