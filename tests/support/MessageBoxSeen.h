// What the next message box showed, read as it opens and then closed, for
// the tests of the Qt dialogs.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

struct SBox {
    bool bSeen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    QString informative;
};

// Reads and closes the next message box that opens.
inline void CloseNextMessageBox(SBox& box)
{
    QTimer::singleShot(10, [&box] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown) {
            CloseNextMessageBox(box);
            return;
        }
        box = {true, shown->icon(), shown->text(), shown->informativeText()};
        shown->accept();
    });
}
