// What the ert compile tests of both rooms start from: a template directory
// as a user keeps one.
#pragma once

#include <filesystem>
#include <string>

#include "support/Files.h"

// The four templates (one with Windows line ends), a sub-directory, a tool
// and a two-letter name.
inline void MakeTemplates(const std::filesystem::path& dir)
{
    WriteFile(dir / "Dialog.rc", "// Generated resource script\r\n#include \"resource.h\"\r\n\r\n%s\r\n"
                                 "// 100%% of the dialog\r\n");
    WriteFile(dir / "Resource.h", "%s#define _APS_NEXT 3100\n");
    WriteFile(dir / "DialogDlg.h", "class CDialogDlg : public CDialog\n{\npublic:\n%s\n%s\nprotected:\n%s};\n");
    WriteFile(dir / "DialogDlg.cpp",
              "#include \"DialogDlg.h\"\n%s\nvoid CDialogDlg::DoDataExchange(CDataExchange* pDX)\n{\n%s}\n"
              "BEGIN_MESSAGE_MAP(CDialogDlg, CDialog)\n%sEND_MESSAGE_MAP()\nBOOL CDialogDlg::OnInitDialog()\n{\n"
              "%s\treturn TRUE;\n}\nvoid CDialogDlg::UpdateForm()\n{\n%s%s}\n%s");
    WriteFile(dir / "res" / "app.rc2", "// extra resources\n");
    WriteFile(dir / "x.exe", "MZ");
    WriteFile(dir / "ab", "two letters");
}
