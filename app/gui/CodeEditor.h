// A plain-text editor for code: a monospace font, line numbers in a margin,
// one marked span for a source error, and marked lines that correspond to a
// place in the other pane.
#pragma once

#include <QPlainTextEdit>

class CCodeEditor : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CCodeEditor(QWidget* parent = nullptr);

    // Underlines the characters [from, to) of the text; an empty span marks
    // the character before it, or the first one.
    void MarkError(int from, int to);
    void ClearError();
    // The marked span as a cursor with a selection; null when none.
    QTextCursor ErrorSpan() const;

    // Gives the lines (block numbers from 0) a background of their own, and
    // scrolls the first of them into view when none is in view.
    void MarkLines(const QList<int>& lines);
    QList<int> MarkedLines() const;

    // Greys the whole text out, for a result that no longer matches its source.
    void SetStale(bool bStale);
    bool IsStale() const;

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateLineNumberAreaWidth();
    void UpdateLineNumberArea(const QRect& rect, int dy);
    void ShowMarks();

    QWidget* m_lineNumberArea;
    QTextCursor m_errorSpan;
    QList<int> m_markedLines;
};
