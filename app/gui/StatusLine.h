// The line under the translator window's panes: what the last translation
// said; a click on it leads to the place it names.
#pragma once

#include <QLabel>

class CStatusLine : public QLabel {
    Q_OBJECT

public:
    explicit CStatusLine(QWidget* parent = nullptr);

    void ShowError(const QString& text);
    void ShowNormal(const QString& text);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
