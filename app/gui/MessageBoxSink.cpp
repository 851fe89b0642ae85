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
        if (text == CTranslateError::GetMessage())
            ShowTranslateErrorText(nullptr, QString(), text);
        else
            ShowMessage(nullptr, QMessageBox::Critical, ToQString(text));
    });
}
