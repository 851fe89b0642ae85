// Every real module text of the corpus translates, and its C++ compiles
// against the runtime interface, with line directives back to the module.
// A name the runtime does not declare is the runtime's business when the
// built-in table does not know it either (a global variable of another
// module, a platform name the table lacks): such names are counted and
// printed, every other compiler error fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "Cp1251.h"
#include "Keywords.h"
#include "LineMap.h"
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

// The 1C line of each "#line" directive of cpp, in order.
std::vector<int> DirectiveLines(const std::string& cpp)
{
    std::vector<int> lines;
    for (size_t at = cpp.find("#line "); at != std::string::npos; at = cpp.find("#line ", at + 1))
        if (at == 0 || cpp[at - 1] == '\n')
            lines.push_back(std::atoi(cpp.c_str() + at + 6));
    return lines;
}

// Translated with line directives: the text is the one without them, with
// the directives put in; each names a line of the module, and they go down
// the module in order, but for the first line's, which goes to where the
// first implicit variable is assigned.
std::string TranslatedWithLines(const std::string& source, const std::string& plain, bool bImplicitLine)
{
    CModuleTranslator t;
    t.m_bMarkLines = true;
    const std::string cpp = t.TranslateModule(source, "");
    EXPECT_EQ(cpp, plain);
    const std::string withLines = WithLineDirectives(cpp, t.m_lineMap.lines, "module.1s", "module.cpp");
    const int nLines = int(std::count(source.begin(), source.end(), '\n')) + (source.ends_with('\n') ? 0 : 1);
    const std::vector<int> lines = DirectiveLines(withLines);
    EXPECT_FALSE(lines.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i] >= 1 && lines[i] <= nLines) << "line " << lines[i] << " of " << nLines;
        if (i > (bImplicitLine ? 1u : 0u)) {
            EXPECT_GE(lines[i], lines[i - 1]) << "directive " << i;
        }
    }
    return withLines;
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
        const std::string source = ReadText(module);
        std::string text;
        try {
            text = t.TranslateModule(source, "");
            // What is compiled is the text with line directives.
            text = TranslatedWithLines(source, text, !t.m_moduleVarList.empty());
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
