// Helpers of the tests that run the programs stgpick, infrax and zandor:
// the Linux build's, or, in the Wine tests (ZANDOR_WINE names wine), the
// Windows build's under Wine.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "Process.h"
#include "support/Files.h"

namespace tooltest {

namespace fs = std::filesystem;

struct CRun {
    int nStatus = -1;
    std::string out;
    std::string err;
};

#ifdef ZANDOR_WINE
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

inline fs::path BinDir()
{
    return ZANDOR_BIN_DIR;
}

// A path as the programs take it: on Windows through Wine's drive Z:, the
// root of the Linux file system.
inline std::string Arg(const fs::path& path)
{
    if (!kWindows || !path.is_absolute())
        return path.string();
    std::string windows = "Z:" + path.string();
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

// Text-mode output of a Windows program with Linux line ends.
inline std::string UnixLines(std::string text)
{
    if (kWindows)
        for (size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos; ++pos)
            text.erase(pos, 1);
    return text;
}

inline fs::path Fixture(const std::string& name)
{
    return fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "stgpick" / name;
}

inline fs::path Corpus()
{
    return fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus";
}

// A real container of the corpus: kind is "ert" or "md"; the recorded texts
// of the file are Corpus() / "expected" / (key + ".module.txt") and so on.
struct CCorpusFile {
    std::string kind;
    fs::path path;
    std::string key;
};

// Every container of the corpus of the given kinds, the ert files first.
inline std::vector<CCorpusFile> CorpusFiles(std::initializer_list<const char*> kinds = {"ert", "md"})
{
    std::vector<CCorpusFile> files;
    for (const char* kind : kinds)
        for (const auto& repo : fs::directory_iterator(Corpus() / kind))
            for (const auto& entry : fs::directory_iterator(repo.path()))
                files.push_back(
                    {kind, entry.path(), repo.path().filename().string() + "__" + entry.path().stem().string()});
    return files;
}

// Runs one of our programs in workDir and collects what it printed.
inline CRun RunTool(const std::string& program, const std::vector<std::string>& args, const fs::path& workDir)
{
    CTempDir logs;
    CProcessOptions options;
    options.workDir = workDir;
    options.stdoutPath = logs.Path() / "out";
    options.stderrPath = logs.Path() / "err";
#ifdef ZANDOR_WINE
    // "zandor.com" as it is, "zandor" as zandor.exe.
    std::vector<std::string> wineArgs{Arg(BinDir() / (fs::path(program).has_extension() ? program : program + ".exe"))};
    wineArgs.insert(wineArgs.end(), args.begin(), args.end());
    const CProcessResult result = RunProcess(ZANDOR_WINE, wineArgs, options);
#else
    const CProcessResult result = RunProcess(BinDir() / program, args, options);
#endif
    CRun run;
    run.nStatus = result.end == CProcessResult::kExited ? result.nStatus : -1;
    run.out = UnixLines(ReadFile(options.stdoutPath));
    run.err = UnixLines(ReadFile(options.stderrPath));
    return run;
}

// The names in a directory, sorted.
inline std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The bytes of the test streams that make_fixtures.js wrote.
inline std::string Pattern(size_t size, int seed)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + size_t(seed) * 7 + (i >> 8)) & 0xFF);
    return bytes;
}

} // namespace tooltest
