// Syntax colouring of the translator window's two panes: the 1C source and
// the C++ that Zandor makes of it, as app/core reads their lines.
#pragma once

#include <QSyntaxHighlighter>

#include "SyntaxColours.h"

// The one look of each kind of token, shared by both highlighters.
QTextCharFormat SyntaxFormat(ESyntax kind);

// A character of a 1C name as the translator reads names: Latin and
// Cyrillic letters of the code page's main range, Ё, digits and "_".
bool IsOneCNameChar(QChar c);

// 1C: keywords and built-in names in both languages, strings (which may run
// over several lines), dates, numbers, comments, and "//cpp:" lines.
class COneCHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit COneCHighlighter(QTextDocument* parent);

protected:
    void highlightBlock(const QString& text) override;
};

// Generated C++: keywords, strings, comments, and the names the runtime
// library lends the generated code (_S, _D, DEFAULT, Method, Attribute).
class CCppHighlighter : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit CCppHighlighter(QTextDocument* parent);

protected:
    void highlightBlock(const QString& text) override;
};
