// The first step of both workflows: stgpick and infrax take the streams of a
// 1C container apart in a private temporary directory of the run, where the
// dumps are then read. Only what the user is told differs per workflow.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"

// The streams of a container and the text infrax makes of the module dump.
inline constexpr std::string_view kModuleStream = "MD Programm text";
inline constexpr std::string_view kDialogStream = "Dialog Stream";
inline constexpr std::string_view kModuleText = "module1c.1c";

// True when bytes begin with the signature of a compound file.
bool IsCompoundFile(std::string_view bytes);
// True when the file at path begins with it.
bool FileIsCompound(const std::filesystem::path& path);

// How long each tool may run before it is stopped.
inline constexpr std::chrono::milliseconds kToolTimeLimit = std::chrono::minutes(5);

// What a workflow tells about a tool that could not run to its end.
struct SToolMessages {
    // Told before the tool's path and the system's reason when the tool
    // cannot be started; empty: not told, the dump the tool did not leave
    // tells it, and the run goes on.
    std::string_view notStarted;
    // Told before the tool's path when the tool outlives the time limit.
    std::string_view timedOut;
};

class CExtraction {
public:
    // The tools are looked for in toolDirs in order; when none holds one,
    // it is taken from the last.
    CExtraction(const std::vector<std::filesystem::path>& toolDirs, std::chrono::milliseconds timeLimit,
                const SToolMessages& messages);

    // False when the private directory could not be made; Why() says why
    // (UTF-8, as the system said it).
    bool Ok() const;
    const std::string& Why() const;

    // stgpick: the stream at streamPath ("\storage\...\stream") of container
    // into a dump of the stream's name. False, told, when the tool could not
    // run to its end.
    bool Pick(const std::filesystem::path& container, const std::string& streamPath);
    // infrax: the dump into text; false as Pick.
    bool Expand(std::string_view dump, std::string_view text);
    // The module of a container, the global module of an .md file or else
    // the module at the root of an external processing, expanded into
    // kModuleText when the container has one; false as Pick.
    bool ExtractModule(const std::filesystem::path& container);

    // Where a dump or text of this run lies.
    std::filesystem::path PathOf(std::string_view name) const;
    bool Has(std::string_view name) const;

    // What the tools said, in the order they ran (Windows-1251).
    std::string Said() const;

private:
    // made: the name of the file the tool leaves in the run's directory.
    bool Run(const std::filesystem::path& tool, const std::vector<std::string>& args, std::string_view made);

    CTempDir m_dir;
    std::filesystem::path m_stgpick, m_infrax;
    std::chrono::milliseconds m_timeLimit;
    SToolMessages m_messages;
    std::vector<std::filesystem::path> m_logs;
};
