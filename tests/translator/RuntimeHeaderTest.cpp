// The runtime interface header holds every name of the built-in table, each
// assignable and callable, and lets a module define a routine of such a name.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "Keywords.h"
#include "TempDir.h"
#include "support/SyntaxCheck.h"

namespace {

std::string CompileErrors(const std::string& text)
{
    const CTempDir dir;
    const std::filesystem::path path = dir.Path() / "uses.cpp";
    std::ofstream(path, std::ios::binary) << text;
    return SyntaxErrors(path, dir.Path(), ZANDOR_SOURCE_DIR "/runtime/zandor_runtime.h");
}

TEST(RuntimeHeader, DeclaresEveryBuiltinNameAsAnAssignableCallableValue)
{
    std::set<std::string_view> names;
    for (const NamePair& pair : kBuiltinNames)
        names.insert(pair.english);
    std::string text = "void Uses()\n{\n";
    for (std::string_view name : names)
        text += "\t" + std::string(name) + "=" + std::string(name) + "(1,_S(\"a\"),DEFAULT)+1;\n";
    text += "}\n";
    EXPECT_EQ(CompileErrors(text).substr(0, 2000), "");
    EXPECT_NE(CompileErrors(text + "void More()\n{\n\tNoSuchBuiltin(1);\n}\n"), "");
}

TEST(RuntimeHeader, AModuleDefinesARoutineNamedLikeABuiltin)
{
    EXPECT_EQ(CompileErrors("void OnOpen()\n{\n\tMessage(_S(\"x\"));\n}\nCValue Status_;\n"), "");
}

} // namespace
