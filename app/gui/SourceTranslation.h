// One translation of the translator window's text, as a plain function so
// that it can run away from the GUI thread.
#pragma once

#include <QString>

enum class ETranslateMode { kModule, kDialog };

struct STranslation {
    bool bOk = false;
    QString strResult;  // the generated text, lines ending in "\n"
    // On failure: the message, and where the source went wrong (line and
    // column from 1, the column in characters; 0 when there is no place)
    // with the lines before it and a caret under it.
    QString strMessage;
    int nLine = 0;
    int nColumn = 0;
    QString strExcerpt;
};

// Translates source with a fresh translator or form converter, on any
// thread. Source errors come back in the result, nothing is shown.
STranslation TranslateSource(const QString& source, ETranslateMode mode);
