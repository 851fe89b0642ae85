// What the desktop programs' message boxes show of a told text: the icon,
// the message on top, details below it, and source lines laid out in a
// monospace font last. Texts are UTF-8, ready for the window layer.
#pragma once

#include <filesystem>
#include <string>

struct SMessageBox {
    enum EIcon { kError, kWarning, kInformation };
    EIcon icon = kError;
    std::string strText;
    std::string strDetails;
    std::string strSource;
    // When not empty, the box offers to open this directory.
    std::filesystem::path openable;
};

// What the ert compile running while a text is told is about: the .ert file
// (UTF-8, as typed), named before a source error in it, and the output
// directory, named in the success box with the offer to open it. Empty
// when no compile runs.
struct SCompileContext {
    std::string strErt;
    std::filesystem::path output;
};

// A text told through Notify (Windows-1251): a failure, but for the success
// of an ert compile. A message followed by an empty line and source lines
// (SourceExcerpt) shows those lines below it; a translator's raw error text
// is shown with its message on top.
SMessageBox MessageOf(const std::string& told, const SCompileContext& compile);

// A translator's error text (quoted source, "<?>", "...", the message;
// Windows-1251) with the message on top, and the last lines of the quote
// with a caret under the error below it; file, when not empty, names where
// the source came from.
SMessageBox TranslateErrorMessage(const std::string& errorText, const std::string& file);
