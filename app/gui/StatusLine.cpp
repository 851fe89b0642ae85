/*
 * Shows the last translation's message: an error in dark red with a hand cursor and its full text
 * as tooltip, since a long one is cut off; normal text resets all three.
 */
#include "StatusLine.h"

#include <QMouseEvent>

CStatusLine::CStatusLine(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // A long message must not widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CStatusLine::ShowError(const QString& text)
{
    setText(text);
    setStyleSheet(QStringLiteral("color: #b00000"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(text);
}

void CStatusLine::ShowNormal(const QString& text)
{
    setText(text);
    setStyleSheet(QString());
    unsetCursor();
    setToolTip(QString());
}

void CStatusLine::mousePressEvent(QMouseEvent* event)
{
    // Every press still reaches QLabel.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}
