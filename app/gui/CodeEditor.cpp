/*
 * Builds the code editor pane on QPlainTextEdit: a child margin paints line numbers by calling
 * back into the editor, which keeps the margin's width and place in step through
 * blockCountChanged, updateRequest and resizeEvent. ShowMarks rebuilds all extra selections from
 * both the marked lines and the error span, so setting one keeps the other.
 */
#include "CodeEditor.h"

#include <QFontDatabase>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace {

// Holds only the editor pointer; its sizing and painting defer to the editor, which is its parent.
class CLineNumberArea : public QWidget {
public:
    explicit CLineNumberArea(CCodeEditor* editor) : QWidget(editor), m_editor(editor) {}

    QSize sizeHint() const override { return QSize(m_editor->LineNumberAreaWidth(), 0); }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->PaintLineNumbers(event); }

private:
    CCodeEditor* m_editor;
};

} // namespace

CCodeEditor::CCodeEditor(QWidget* parent)
    : QPlainTextEdit(parent), m_lineNumberArea(new CLineNumberArea(this))
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Qt's default tab stops are far wider than the code's indentation needs.
    setTabStopDistance(4 * fontMetrics().horizontalAdvance(QLatin1Char(' ')));

    connect(this, &CCodeEditor::blockCountChanged, this, &CCodeEditor::UpdateLineNumberAreaWidth);
    connect(this, &CCodeEditor::updateRequest, this, &CCodeEditor::UpdateLineNumberArea);
    UpdateLineNumberAreaWidth();
}

int CCodeEditor::LineNumberAreaWidth() const
{
    int digits = 1;
    for (int max = qMax(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void CCodeEditor::UpdateLineNumberAreaWidth()
{
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
}

void CCodeEditor::UpdateLineNumberArea(const QRect& rect, int dy)
{
    // dy is a vertical scroll in pixels: the margin scrolls along with the text, otherwise only
    // the changed strip repaints.
    if (dy)
        m_lineNumberArea->scroll(0, dy);
    else
        m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        UpdateLineNumberAreaWidth();
}

void CCodeEditor::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    m_lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), LineNumberAreaWidth(), cr.height()));
}

void CCodeEditor::PaintLineNumbers(QPaintEvent* event)
{
    QPainter painter(m_lineNumberArea);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::PlaceholderText));

    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    const int width = m_lineNumberArea->width() - 4;
    // Walks blocks from the first visible one and stops below the repainted area; the numbers
    // shown are 1-based.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, width, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}

void CCodeEditor::MarkError(int from, int to)
{
    // characterCount includes the closing paragraph separator, so last is the position after the
    // final character.
    const int last = document()->characterCount() - 1;
    from = qBound(0, from, last);
    to = qBound(from, to, last);
    // An empty span widens to one character: (5,5) becomes (4,5), (0,0) becomes (0,1), and an
    // empty text keeps (0,0).
    if (from == to) {
        if (from > 0)
            --from;
        else if (to < last)
            ++to;
    }
    m_errorSpan = QTextCursor(document());
    m_errorSpan.setPosition(from);
    m_errorSpan.setPosition(to, QTextCursor::KeepAnchor);
    ShowMarks();
}

void CCodeEditor::ClearError()
{
    m_errorSpan = QTextCursor();
    ShowMarks();
}

void CCodeEditor::MarkLines(const QList<int>& lines)
{
    // An unchanged list returns early, neither rebuilding the marks nor scrolling.
    if (lines == m_markedLines)
        return;
    m_markedLines = lines;
    ShowMarks();
    if (lines.isEmpty())
        return;
    const int first = firstVisibleBlock().blockNumber();
    const int shown = qMax(1, viewport()->height() / qMax(1, fontMetrics().height()));
    for (int line : lines)
        if (line >= first && line < first + shown)
            return;
    verticalScrollBar()->setValue(qMax(0, lines.first() - shown / 3));
}

QList<int> CCodeEditor::MarkedLines() const
{
    return m_markedLines;
}

// The marked lines under the error's span, which must stay visible on them.
void CCodeEditor::ShowMarks()
{
    QList<QTextEdit::ExtraSelection> selections;
    for (int line : m_markedLines) {
        // Line numbers past the document's end are skipped.
        const QTextBlock block = document()->findBlockByNumber(line);
        if (!block.isValid())
            continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(QColor(0xFF, 0xF2, 0xB3));
        // FullWidthSelection colours the whole line, though the cursor selects nothing.
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        selections.append(mark);
    }
    if (!m_errorSpan.isNull()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = m_errorSpan;
        mark.format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
        mark.format.setUnderlineColor(Qt::red);
        mark.format.setBackground(QColor(0xFF, 0xD8, 0xD8));
        selections.append(mark);
    }
    setExtraSelections(selections);
}

QTextCursor CCodeEditor::ErrorSpan() const
{
    return m_errorSpan;
}

void CCodeEditor::SetStale(bool bStale)
{
    if (bStale == IsStale())
        return;
    if (bStale) {
        // The viewport owns the effect; setting nullptr deletes it.
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.4);
        viewport()->setGraphicsEffect(effect);
    } else {
        viewport()->setGraphicsEffect(nullptr);
    }
}

bool CCodeEditor::IsStale() const
{
    // Any graphics effect on the viewport reads as stale.
    return viewport()->graphicsEffect() != nullptr;
}
