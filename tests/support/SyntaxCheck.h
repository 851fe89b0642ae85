// Compiles generated C++ with -fsyntax-only against the runtime interface
// header (runtime/zandor_runtime.h), so that broken output (a lost brace, a
// missing semicolon, a name C++ cannot take) is caught. Each check works in a
// private temporary directory.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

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
