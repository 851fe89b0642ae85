/*
 * Keeps one static compile context and turns each Notify text, with that context, into a message
 * box through MessageOf.
 */
#include "MessageBoxSink.h"

#include "MessageBoxes.h"
#include "Notify.h"

namespace {

SCompileContext& Compile()
{
    static SCompileContext compile;
    return compile;
}

} // namespace

void SetCompileContext(const SCompileContext& compile)
{
    Compile() = compile;
}

void InstallMessageBoxSink()
{
    SetNotifySink([](const std::string& text) { ShowMessageBox(nullptr, MessageOf(text, Compile())); });
}
