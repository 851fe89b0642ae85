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
#include "support/SyntaxCheck.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> BuiltinEnglishNames()
{
    std::set<std::string> names;
    for (const NamePair& pair : kBuiltinNames)
        names.insert(std::string(pair.english.starts_with("::") ? pair.english.substr(2) : pair.english));
    return names;
}

TEST(CorpusCompile, RealModulesCompileAgainstTheRuntimeInterface)
{
    const std::vector<fs::path> modules = CorpusModuleTexts();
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
        std::set<std::string> undeclared;
        std::string others;
        CheckModule(text, t.RoutinesNamedLikeBuiltins(), undeclared, others);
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
