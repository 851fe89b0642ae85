// Compiles generated C++ with -fsyntax-only against the runtime interface
// header (runtime/zandor_runtime.h), so that broken output (a lost brace, a
// missing semicolon, a name C++ cannot take) is caught. Each check works in a
// private temporary directory.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ModuleTranslator.h"
#include "TempDir.h"

// "" when the file compiles, else the compiler's messages. includeDirs are
// searched for the file's own includes; forcedInclude, when not empty, is
// included before the file's first line.
inline std::string SyntaxErrors(const std::filesystem::path& file, const std::filesystem::path& includeDir,
                                const std::filesystem::path& forcedInclude = {})
{
    const std::filesystem::path log = file.string() + ".log";
    std::string command = std::string(ZANDOR_CXX) + " -std=c++20 -fsyntax-only -finput-charset=cp1251 -I '" +
                          includeDir.string() + "' -I '" ZANDOR_SOURCE_DIR "/runtime'";
    if (!forcedInclude.empty())
        command += " -include '" + forcedInclude.string() + "'";
    command += " '" + file.string() + "' > '" + log.string() + "' 2>&1";
    if (std::system(command.c_str()) == 0)
        return "";
    std::ifstream in(log, std::ios::binary);
    const std::string messages{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return messages.empty() ? "the compiler failed without a message" : messages;
}

// Splits compiler messages into names not declared and the other errors.
// g++ quotes names with U+2018/U+2019 in a UTF-8 locale, with ' otherwise.
inline void SortErrors(const std::string& messages, std::set<std::string>& undeclared, std::string& others)
{
    static const std::string kNotDeclared = " was not declared in this scope";
    size_t start = 0;
    while (start < messages.size()) {
        size_t end = messages.find('\n', start);
        if (end == std::string::npos)
            end = messages.size();
        const std::string line = messages.substr(start, end - start);
        start = end + 1;
        const size_t error = line.find(" error: ");
        if (error == std::string::npos)
            continue;
        const size_t at = line.find(kNotDeclared, error);
        std::string quoted = at == std::string::npos ? "" : line.substr(error + 8, at - error - 8);
        for (const std::string_view quote : {"\xE2\x80\x98", "\xE2\x80\x99", "'"})
            for (size_t q; (q = quoted.find(quote)) != std::string::npos;)
                quoted.erase(q, quote.size());
        if (!quoted.empty() && quoted.find(' ') == std::string::npos)
            undeclared.insert(quoted);
        else
            others += line + "\n";
    }
}

// Checks a translated stand-alone module the way zandor run builds it, with
// the runtime prelude before it (hidden: the module's routines named like
// built-ins): the names not declared go to undeclared, any other error to
// others.
inline void CheckModule(const std::string& cpp, const std::vector<std::string>& hidden,
                        std::set<std::string>& undeclared, std::string& others)
{
    const CTempDir dir;
    std::ofstream(dir.Path() / "prelude.h", std::ios::binary) << RuntimePrelude(hidden);
    const std::filesystem::path path = dir.Path() / "module.cpp";
    std::ofstream(path, std::ios::binary) << cpp;
    SortErrors(SyntaxErrors(path, dir.Path(), dir.Path() / "prelude.h"), undeclared, others);
}

// The module texts of the corpus (../shared/corpus beside the project): the
// module files (.1s, .txt) and the expanded module streams of its
// containers; none when the corpus is absent.
inline const std::filesystem::path kCorpus = std::filesystem::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus";

inline std::vector<std::filesystem::path> CorpusModuleTexts()
{
    namespace fs = std::filesystem;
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
