// Every real module text of the corpus translates, and its C++ compiles
// against the runtime interface. A name the runtime does not declare is the
// runtime's business when the built-in table does not know it either (a
// global variable of another module, a platform name the table lacks): such
// names are counted and printed, every other compiler error fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "Cp1251.h"
#include "Keywords.h"
#include "ModuleTranslator.h"
#include "TempDir.h"
#include "support/SyntaxCheck.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The module files (.1s, .txt) and the expanded module streams.
std::vector<fs::path> CorpusModules()
{
    std::vector<fs::path> modules;
    if (fs::is_directory(kCorpus / "modules"))
        for (const auto& entry : fs::recursive_directory_iterator(kCorpus / "modules"))
            if (entry.path().extension() == ".1s" || entry.path().extension() == ".txt")
                modules.push_back(entry.path());
    if (fs::is_directory(kCorpus / "expected"))
        for (const auto& entry : fs::directory_iterator(kCorpus / "expected"))
            if (entry.path().string().ends_with(".module.txt"))
                modules.push_back(entry.path());
    std::sort(modules.begin(), modules.end());
    return modules;
}

std::set<std::string> BuiltinEnglishNames()
{
    std::set<std::string> names;
    for (const NamePair& pair : kBuiltinNames)
        names.insert(std::string(pair.english.starts_with("::") ? pair.english.substr(2) : pair.english));
    return names;
}

// The routines a translation defines, by their C++ names.
std::set<std::string> RoutineNames(const CModuleTranslator& t)
{
    std::set<std::string> names;
    for (const std::string& prototype : t.m_prototypes) {
        const std::string head = prototype.substr(0, prototype.find('('));
        names.insert(head.substr(head.find_last_of(" \t*&") + 1));
    }
    return names;
}

// The runtime interface with the built-in names that the module defines as
// its own routines hidden: C++ cannot tell a call of such a routine from the
// runtime's value of that name.
std::string Prelude(const std::set<std::string>& hidden)
{
    std::string text;
    for (const std::string& name : hidden)
        text += "#define " + name + " zandor_hidden_" + name + "\n";
    text += "#include \"" ZANDOR_SOURCE_DIR "/runtime/zandor_runtime.h\"\n";
    for (const std::string& name : hidden)
        text += "#undef " + name + "\n";
    return text;
}

TEST(CorpusCompile, RealModulesCompileAgainstTheRuntimeInterface)
{
    const std::vector<fs::path> modules = CorpusModules();
    if (modules.empty())
        GTEST_SKIP() << "no corpus at " << kCorpus;
    const std::set<std::string> builtins = BuiltinEnglishNames();
    std::map<std::string, int> gaps; // undeclared name -> modules using it
    int compiled = 0;
    for (const fs::path& module : modules) {
        SCOPED_TRACE(module.filename().string());
        CModuleTranslator t;
        std::string text;
        try {
            text = t.TranslateModule(ReadText(module), "");
        } catch (CTranslateError*) {
            const std::string message = CTranslateError::GetMessage();
            ADD_FAILURE() << "does not translate: " << ToUtf8(message.substr(message.size() > 300 ? message.size() - 300 : 0));
            continue;
        }
        std::set<std::string> hidden;
        for (const std::string& name : RoutineNames(t))
            if (builtins.count(name))
                hidden.insert(name);
        const CTempDir dir;
        std::ofstream(dir.Path() / "prelude.h", std::ios::binary) << Prelude(hidden);
        const fs::path path = dir.Path() / "module.cpp";
        std::ofstream(path, std::ios::binary) << text;
        std::set<std::string> undeclared;
        std::string others;
        SortErrors(SyntaxErrors(path, dir.Path(), dir.Path() / "prelude.h"), undeclared, others);
        for (const std::string& name : undeclared) {
            EXPECT_EQ(builtins.count(name), 0u) << name << " is a built-in name the runtime interface lacks";
            ++gaps[name];
        }
        EXPECT_EQ(others.substr(0, 3000), ""); // g++ writes UTF-8
        compiled += others.empty() && undeclared.empty();
    }
    std::cout << "[ corpus  ] " << modules.size() << " modules, " << compiled
              << " compile with no name missing; names the runtime interface does not declare (" << gaps.size()
              << "):";
    for (const auto& [name, count] : gaps)
        std::cout << " " << name << "(" << count << ")";
    std::cout << "\n";
}

} // namespace
