/*
 * Runs the stgpick and infrax tools to pull streams out of compound files into a tracked temporary
 * directory and turn them into text. The tools are found once, at construction. Pick and Expand
 * run them, and Has and PathOf then look at the results by their bare names. Each run writes its
 * own log, and Said reads the logs back in order.
 */
#include "Extraction.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "Cp1251.h"
#include "WholeFile.h"
#include "Notify.h"
#include "Process.h"
#include "System.h"
#include "Utf8.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The first directory that holds the tool as a file, else the last one. The
// path is made absolute: the tool starts in the run's directory.
fs::path FindTool(const std::vector<fs::path>& dirs, const std::string& name)
{
    std::error_code ec;
    // This fallback stays when no directory holds the tool as a regular file; with no directories
    // at all it is the bare name.
    fs::path tool = dirs.empty() ? fs::path(name) : dirs.back() / name;
    for (const fs::path& dir : dirs) {
        if (fs::is_regular_file(dir / name, ec)) {
            tool = dir / name;
            break;
        }
    }
    const fs::path absolute = fs::absolute(tool, ec);
    return ec ? tool : absolute;
}

} // namespace

bool IsCompoundFile(std::string_view bytes)
{
    return bytes.size() >= sizeof kCompoundSignature &&
           std::memcmp(bytes.data(), kCompoundSignature, sizeof kCompoundSignature) == 0;
}

bool FileIsCompound(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[sizeof kCompoundSignature] = {};
    in.read(head, sizeof head);
    // gcount gives the bytes actually read, so an unreadable or short file is shorter than the
    // signature and is not compound.
    return IsCompoundFile(std::string_view(head, std::size_t(in.gcount())));
}

CExtraction::CExtraction(const std::vector<fs::path>& toolDirs, std::chrono::milliseconds timeLimit,
                         const SToolMessages& messages)
    : m_stgpick(FindTool(toolDirs, std::string("stgpick") + kExeSuffix)),
      m_infrax(FindTool(toolDirs, std::string("infrax") + kExeSuffix)), m_timeLimit(timeLimit),
      m_messages(messages)
{
}

bool CExtraction::Ok() const
{
    return m_dir.Ok();
}

const std::string& CExtraction::Why() const
{
    return m_dir.Why();
}

bool CExtraction::Pick(const fs::path& container, const std::string& streamPath)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(container, ec);
    // The last argument is the stream's final path component, which Run tracks as the file stgpick
    // makes; a path without a backslash gives npos + 1 = 0 and is kept whole.
    return Run(m_stgpick, {Utf8Of(ec ? container : absolute), streamPath},
               streamPath.substr(streamPath.rfind('\\') + 1));
}

bool CExtraction::Expand(std::string_view dump, std::string_view text)
{
    return Run(m_infrax, {std::string(dump), std::string(text)}, text);
}

bool CExtraction::ExtractModule(const fs::path& container)
{
    // Where the global module of an .md file lies; an .ert holds its module at the root.
    static constexpr std::string_view kGlobalModuleStorage = "\\TypedText\\ModuleText_Number1\\";
    const std::string stream(kModuleStream);
    if (!Pick(container, std::string(kGlobalModuleStorage) + stream))
        return false;
    // When the global-module storage yields no stream, a second try reads it from the root, so the
    // same call serves .md and .ert containers.
    if (!Has(kModuleStream) && !Pick(container, "\\" + stream))
        return false;
    // A container without any module stream still succeeds, with nothing expanded.
    return !Has(kModuleStream) || Expand(kModuleStream, kModuleText);
}

fs::path CExtraction::PathOf(std::string_view name) const
{
    return m_dir.Path() / name;
}

bool CExtraction::Has(std::string_view name) const
{
    std::error_code ec;
    return fs::exists(PathOf(name), ec);
}

bool CExtraction::Run(const fs::path& tool, const std::vector<std::string>& args, std::string_view made)
{
    m_dir.Track(made);
    // Each run has a log of its own: what it says is read in order for the
    // report of a failed run.
    const fs::path log = m_dir.Track(Utf8Of(tool.filename()) + std::to_string(m_logs.size() + 1) + ".log");
    // Logs are numbered from 1 across all runs, so the second run is named after its tool followed
    // by 2.log, whichever tool ran first.
    m_logs.push_back(log);
    CProcessOptions options;
    options.workDir = m_dir.Path();
    options.stdoutPath = log;
    options.stderrPath = log;
    options.timeLimit = m_timeLimit;
    const CProcessResult result = RunProcess(tool, args, options);
    if (result.end == CProcessResult::kNotStarted && !m_messages.notStarted.empty()) {
        Notify(std::string(m_messages.notStarted) + FromUtf8(Utf8Of(tool)) + ": " + FromUtf8(result.strWhy));
        return false;
    }
    if (result.end == CProcessResult::kTimedOut) {
        Notify(std::string(m_messages.timedOut) + FromUtf8(Utf8Of(tool)) +
               std::string(" не завершилась за отведённое время и остановлена"_w));
        return false;
    }
    // The tool's exit status is not looked at here; CompileErt checks with Has for the streams it
    // expects.
    return true;
}

std::string CExtraction::Said() const
{
    std::string said;
    for (const fs::path& log : m_logs) {
        std::string text;
        ReadWhole(log, text);
        said += text;
    }
    // The logs are joined in run order and converted from UTF-8 to Windows-1251.
    return FromUtf8(said);
}
