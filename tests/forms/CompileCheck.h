// Fills the test templates of a dialog project with a converter's texts and
// checks the class with g++ -fsyntax-only against the dialog stub and the
// runtime interface it includes.
#pragma once

#include "FormTestUtil.h"
#include "TempDir.h"
#include "support/SyntaxCheck.h"

inline std::filesystem::path CompileFixture(const std::string& name)
{
    return FixturePath("compile/" + name);
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// "" when the filled project compiles, else the compiler's messages.
inline std::string CompileErrors(CFormConverter& converter, const std::string& name)
{
    const CTempDir scratch;
    const std::filesystem::path dir = scratch.Path() / name;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(CompileFixture("zandor_dialog_stub.h"), dir / "zandor_dialog_stub.h");
    WriteFile(dir / "Dialog.rc", converter.FillResourceScript(ReadFile(CompileFixture("Dialog.rc"))));
    WriteFile(dir / "Resource.h", converter.FillResourceHeader(ReadFile(CompileFixture("Resource.h"))));
    WriteFile(dir / "DialogDlg.h", converter.FillDialogHeader(ReadFile(CompileFixture("DialogDlg.h"))));
    WriteFile(dir / "DialogDlg.cpp", converter.FillDialogSource(ReadFile(CompileFixture("DialogDlg.cpp"))));
    return SyntaxErrors(dir / "DialogDlg.cpp", dir);
}
