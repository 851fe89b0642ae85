// Compiles a converter's resource script, filled into a template that gives
// the Windows style names and the resource header, with the free resource
// compilers: mingw-w64 windres, and llvm-rc after the mingw preprocessor
// (llvm-rc 14 does not preprocess), the script turned into UTF-8 for it.
// Each compiled dialog is read back and set against the texts of the
// description, read here on their own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "CompiledDialog.h"
#include "FormTestUtil.h"
#include "Records.h"
#include "TempDir.h"

namespace resource_compile {

namespace fs = std::filesystem;

// The first of the programs found on the PATH; empty when none is.
inline fs::path FindProgram(std::initializer_list<std::string_view> names)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (std::string_view name : names)
            if (!dir.empty() && fs::exists(fs::path(dir) / name))
                return fs::path(dir) / name;
    return {};
}

struct STools {
    fs::path windres = FindProgram({"x86_64-w64-mingw32-windres", "i686-w64-mingw32-windres"});
    fs::path preprocessor = FindProgram({"x86_64-w64-mingw32-gcc", "i686-w64-mingw32-gcc"});
    fs::path llvmRc = FindProgram({"llvm-rc", "llvm-rc-14", "llvm-rc-15"});
};

inline const STools& Tools()
{
    static const STools tools;
    return tools;
}

// "" when the command succeeds, else what it wrote.
inline std::string Run(const std::string& command, const fs::path& log)
{
    if (std::system((command + " > '" + log.string() + "' 2>&1").c_str()) == 0)
        return "";
    const std::string messages = ReadFile(log);
    return messages.empty() ? "failed without a message: " + command : messages;
}

// The quoted texts at the top level of the record whose "{" is at at, a
// doubled quote made one; at is left after the record's "}".
inline std::vector<std::string> RecordTexts(const std::string& text, size_t& at)
{
    std::vector<std::string> texts;
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '{')
            ++depth;
        if (c == '}' && --depth == 0)
            break;
        if (c != '"')
            continue;
        std::string quoted;
        for (; at < text.size(); ++at) {
            if (text[at] == '"' && (at + 1 == text.size() || text[at + 1] != '"'))
                break;
            quoted += text[at];
            at += text[at] == '"';
        }
        ++at;
        if (depth == 1)
            texts.push_back(quoted);
    }
    return texts;
}

// The frame's texts and each control's, in the order of the description.
struct SFormTexts {
    std::vector<std::string> frame;
    std::vector<std::vector<std::string>> controls;
};

inline SFormTexts ReadForm(const std::string& description)
{
    SFormTexts form;
    size_t at = description.find("{\"Frame\",");
    if (at != std::string::npos) {
        at = description.find('{', at + 1);
        form.frame = RecordTexts(description, at);
    }
    at = description.find("{\"Controls\"");
    if (at == std::string::npos)
        return form;
    at += 11;
    while ((at = description.find_first_of("{}", at)) != std::string::npos && description[at] == '{')
        form.controls.push_back(RecordTexts(description, at));
    return form;
}

// The statement a control gets, by its kind and type letter: none, one
// without a text, or one that quotes the caption.
enum class EStatement { None, NoText, Caption };

inline EStatement StatementOf(const std::vector<std::string>& control)
{
    const std::string& kind = control.at(kControlKind - 1);
    const std::string& letter = control.at(kControlTypeLetter - 1);
    if (kind == "LISTBOX" || kind == "COMBOBOX")
        return EStatement::NoText;
    if (kind == "1CEDIT" || kind == "BMASKED")
        return letter == "D" ? EStatement::Caption : EStatement::NoText;
    for (std::string_view captioned : {"BUTTON", "STATIC", "TABLE", "CHECKBOX", "RADIO", "1CGROUPBOX", "PICTURE",
                                       "SysTreeView32"})
        if (kind == captioned)
            return EStatement::Caption;
    return EStatement::None;
}

// Identifier and text of each control that has a statement, as the header
// numbers them: upward from 3002 for the last control.
inline std::map<int, std::string> ExpectedItems(const SFormTexts& form)
{
    std::map<int, std::string> items;
    const int n = int(form.controls.size());
    for (int i = 0; i < n; ++i) {
        const EStatement statement = StatementOf(form.controls[i]);
        if (statement != EStatement::None)
            items[3002 + n - 1 - i] =
                statement == EStatement::Caption ? ToUtf8(form.controls[i].at(kControlCaption - 1)) : "";
    }
    return items;
}

inline std::map<int, std::string> CompiledItems(const SCompiledDialog& dialog)
{
    std::map<int, std::string> items;
    for (const SCompiledDialog::SItem& item : dialog.items)
        EXPECT_TRUE(items.emplace(item.nId, item.text).second) << "identifier " << item.nId << " twice";
    return items;
}

// Compiles the converter's script and header with each compiler found and
// compares each compiled dialog with the description's texts; a test calls
// it only when MissingCompiler() is empty.
inline void ExpectCompiledAsWritten(CFormConverter& converter, const std::string& description)
{
    const STools& tools = Tools();
    const CTempDir dir;
    ASSERT_TRUE(dir.Ok()) << dir.Why();
    WriteFile(dir.Path() / "Resource.h", converter.FillResourceHeader(ReadFile(FixturePath("compile/Resource.h"))));
    const std::string script = converter.FillResourceScript(ReadFile(FixturePath("rc/Dialog.rc")));
    WriteFile(dir.Path() / "Dialog.rc", script);
    const std::string quotedDir = "'" + dir.Path().string() + "'";

    std::vector<std::pair<std::string, fs::path>> compiled;
    const fs::path windresRes = dir.Path() / "windres.res";
    const std::string windresErrors = Run(tools.windres.string() + " -c 1251 -I " + quotedDir + " -i " + quotedDir +
                                              "/Dialog.rc -O res -o '" + windresRes.string() + "'",
                                          dir.Path() / "windres.log");
    EXPECT_EQ(windresErrors, "") << script;
    if (windresErrors.empty())
        compiled.emplace_back("windres", windresRes);
    if (!tools.llvmRc.empty() && !tools.preprocessor.empty()) {
        const fs::path llvmRes = dir.Path() / "llvm-rc.res";
        std::string errors = Run(tools.preprocessor.string() + " -E -xc -DRC_INVOKED -I " + quotedDir + " " +
                                     quotedDir + "/Dialog.rc -o " + quotedDir + "/Dialog.i",
                                 dir.Path() / "cpp.log");
        if (errors.empty()) {
            WriteFile(dir.Path() / "Dialog.utf8.rc", ToUtf8(ReadFile(dir.Path() / "Dialog.i")));
            errors = Run(tools.llvmRc.string() + " -no-preprocess -C 65001 -FO '" + llvmRes.string() + "' " +
                             quotedDir + "/Dialog.utf8.rc",
                         dir.Path() / "llvm-rc.log");
        }
        EXPECT_EQ(errors, "") << script;
        if (errors.empty())
            compiled.emplace_back("llvm-rc", llvmRes);
    }

    const SFormTexts form = ReadForm(description);
    for (const auto& [compiler, res] : compiled) {
        SCOPED_TRACE(compiler);
        const std::optional<SCompiledDialog> dialog = ReadCompiledDialog(ReadFile(res));
        ASSERT_TRUE(dialog.has_value()) << "no dialog in " << res;
        if (!form.frame.empty()) {
            EXPECT_EQ(dialog->caption, ToUtf8(form.frame.at(kFrameCaption - 1)));
            EXPECT_EQ(dialog->face, ToUtf8(form.frame.at(kFrameFontFace - 1)));
        }
        EXPECT_EQ(CompiledItems(*dialog), ExpectedItems(form));
    }
}

// Why the scripts cannot be compiled here, or "" when windres is there; a
// missing llvm-rc is told and leaves windres alone.
inline std::string MissingCompiler()
{
    if (Tools().windres.empty())
        return "no mingw-w64 windres on the PATH (Debian package binutils-mingw-w64-x86-64)";
    if (Tools().llvmRc.empty() || Tools().preprocessor.empty())
        std::cout << "[ note    ] no llvm-rc or mingw-w64 preprocessor on the PATH: windres alone\n";
    return "";
}

} // namespace resource_compile

