// Shows the program's messages in Qt message boxes.
#pragma once

// Makes Notify show an OK message box with the program's title and the
// error icon. A text whose message is followed by an empty line and source
// lines (SourceExcerpt) shows those lines in a monospace font below it; a
// translator's raw error text is shown with its message on top. Needs a
// QApplication.
void InstallMessageBoxSink();

class QString;

// What the sink knows of the ert compile running while it is set: the .ert
// file, named before a source error in it, and the output directory, named
// in the success box with an offer to open it. Empty texts clear it.
void SetCompileContext(const QString& ert, const QString& output);
