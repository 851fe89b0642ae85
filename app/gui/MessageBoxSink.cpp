#include "MessageBoxSink.h"

#include "GuiText.h"
#include "MessageBoxes.h"
#include "ModuleTranslator.h"
#include "Notify.h"

// What the workflows tell in a box is what went wrong; their success is
// shown by the dialog that started them.
void InstallMessageBoxSink()
{
    SetNotifySink([](const std::string& text) {
        const QString shown = ToQString(text);
        const qsizetype source = shown.indexOf(QStringLiteral("\n\n"));
        if (text == CTranslateError::GetMessage())
            ShowTranslateErrorText(nullptr, QString(), text);
        else if (source > 0)
            ShowMessage(nullptr, QMessageBox::Critical, shown.left(source), QString(), shown.mid(source + 2));
        else
            ShowMessage(nullptr, QMessageBox::Critical, shown);
    });
}
