#include "MessageBoxSink.h"

#include "Cp1251.h"
#include "GuiText.h"
#include "MessageBoxes.h"
#include "ModuleTranslator.h"
#include "Notify.h"

namespace {

QString& CompiledErt()
{
    static QString ert;
    return ert;
}

QString& CompileOutput()
{
    static QString output;
    return output;
}

} // namespace

void SetCompileContext(const QString& ert, const QString& output)
{
    CompiledErt() = ert;
    CompileOutput() = output;
}

// What the workflows tell in a box is what went wrong, but for the success
// of an ert compile.
void InstallMessageBoxSink()
{
    SetNotifySink([](const std::string& text) {
        const QString shown = ToQString(text);
        const qsizetype source = shown.indexOf(QStringLiteral("\n\n"));
        if (text == std::string_view("Компиляция выполнена успешно!"_w) && !CompileOutput().isEmpty())
            ShowCompileSuccess(nullptr, shown, CompileOutput());
        else if (text == CTranslateError::GetMessage())
            ShowTranslateErrorText(nullptr, CompiledErt(), text);
        else if (source > 0)
            ShowMessage(nullptr, QMessageBox::Critical, shown.left(source), QString(), shown.mid(source + 2));
        else
            ShowMessage(nullptr, QMessageBox::Critical, shown);
    });
}
