#include "TranslateMany.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>

#include "Configuration.h"
#include "Cp1251.h"
#include "FileFunctions.h"
#include "Diagnostic.h"
#include "LineMap.h"
#include "ModuleTranslator.h"
#include "RunReport.h"
#include "SourceText.h"
#include "System.h"
#include "SystemError.h"
#include "Utf8.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned char kCompoundSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The module texts a directory is searched for, besides .ert and .md files.
constexpr std::string_view kTextExtensions[] = {".1s", ".txt"};

// One module to translate: where it came from, where its C++ goes.
struct SJob {
    std::string strName;   // shown on the progress line (UTF-8)
    std::string strSource; // FILE of its diagnostics (UTF-8)
    fs::path output;
    std::string strText;   // Windows-1251
    std::string strFailed; // told instead of translating (UTF-8 lines)
    bool bExtracted = false; // the text was taken out of a container
    fs::path input;          // the file read
};

// Where the text of an extracted module is written for the line directives
// to name: beside its C++ file.
fs::path ModuleCopy(const SJob& job)
{
    return fs::path(job.output).replace_extension(".1s");
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool IsCompoundFile(const fs::path& path)
{
    std::FILE* file = OpenFile(path, "rb");
    unsigned char head[sizeof kCompoundSignature] = {};
    const bool bRead = file && std::fread(head, 1, sizeof head, file) == sizeof head;
    if (file)
        std::fclose(file);
    return bRead && std::memcmp(head, kCompoundSignature, sizeof head) == 0;
}

// The jobs of one file; name is its path below the input (no extension),
// what the output is named after. A configuration that is the run's only
// input fills the output directory; others get a directory of their own.
void AddFile(const fs::path& file, const fs::path& name, bool bOwnDir, const fs::path& outputDir,
             std::vector<SJob>& jobs)
{
    const std::string ext = Lower(file.extension().string());
    const std::string source = file.string();
    if (ext == ".md") {
        std::vector<CConfigModule> modules;
        std::string why;
        if (!ReadConfiguration(source, modules, why)) {
            jobs.push_back({name.string(), source, fs::path(), "", Failure(source, why), true, file});
            return;
        }
        const fs::path dir = bOwnDir ? outputDir / name : outputDir;
        for (CConfigModule& m : modules) {
            const std::string moduleName = ToUtf8(m.strName);
            SJob job{moduleName, source + "/" + moduleName, dir / PathFromUtf8(ToUtf8(SafeFileName(m.strName)) + ".cpp"),
                     std::move(m.strText), "", true, file};
            if (!m.strError.empty())
                job.strFailed = Failure(job.strSource, m.strError);
            jobs.push_back(std::move(job));
        }
        return;
    }
    SJob job{name.string(), source, outputDir / PathFromUtf8(name.string() + ".cpp"), "", "", ext == ".ert", file};
    std::string why;
    if (ext == ".ert") {
        if (!ReadProcessingModule(source, job.strText, why))
            job.strFailed = Failure(source, why);
    } else if (!ReadWhole(file, job.strText)) {
        job.strFailed = Failure(source, FromUtf8(SystemErrorText(errno)));
    } else {
        SSourceProblem problem;
        if (!ToWindows1251(job.strText, problem))
            job.strFailed = CompilerDiagnostic(source, job.strText, problem.offset, problem.message);
    }
    jobs.push_back(std::move(job));
}

// The text of an extracted module never takes the place of an input of the
// run (a module text beside the container it came from).
void KeepInputs(std::vector<SJob>& jobs)
{
    std::set<fs::path> inputs;
    std::error_code ec;
    for (const SJob& job : jobs)
        if (!job.bExtracted)
            if (fs::path input = fs::weakly_canonical(job.input, ec); !ec)
                inputs.insert(std::move(input));
    for (SJob& job : jobs) {
        if (!job.bExtracted || !job.strFailed.empty())
            continue;
        const fs::path copy = ModuleCopy(job);
        if (const fs::path canonical = fs::weakly_canonical(copy, ec); !ec && inputs.count(canonical))
            job.strFailed = Failure(job.strSource, std::string("текст модуля не записан поверх входа "_w) + PathText(copy));
    }
}

bool IsSearchedFor(const fs::path& file)
{
    const std::string ext = Lower(file.extension().string());
    if (ext == ".ert")
        return true;
    if (ext == ".md")
        return IsCompoundFile(file); // not the text of a README
    return std::find(std::begin(kTextExtensions), std::end(kTextExtensions), ext) != std::end(kTextExtensions);
}

bool CollectJobs(const std::vector<std::string>& inputs, const fs::path& outputDir, bool bModuleCopies,
                 std::vector<SJob>& jobs)
{
    for (const std::string& input : inputs) {
        const fs::path path = PathFromUtf8(input);
        std::error_code ec;
        if (!fs::is_directory(path, ec)) {
            AddFile(path, path.stem(), inputs.size() > 1, outputDir, jobs);
            continue;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(path, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file() && IsSearchedFor(it->path()))
                files.push_back(it->path());
        if (ec) {
            WriteText(stderr, Failure(input, FromUtf8(SystemErrorText(ec))));
            return false;
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const fs::path relative = file.lexically_relative(path);
            AddFile(file, relative.parent_path() / relative.stem(), true, outputDir, jobs);
        }
    }
    // Two modules never share an output file: the later one is not written.
    std::map<fs::path, const SJob*> outputs;
    for (SJob& job : jobs) {
        if (job.output.empty())
            continue;
        const auto [it, bNew] = outputs.emplace(job.output, &job);
        if (!bNew && job.strFailed.empty())
            job.strFailed = Failure(job.strSource, FromUtf8(job.output.string() + " ") +
                                                       std::string("уже пишется для "_w) + FromUtf8(it->second->strSource));
    }
    if (bModuleCopies)
        KeepInputs(jobs);
    return true;
}

// Translates the job; the text to tell (UTF-8), empty when it was written.
// A source error's whole context goes to debug, for the debug log.
std::string Translate(const SJob& job, const STranslateManyOptions& options, std::string& debug)
{
    if (!job.strFailed.empty())
        return job.strFailed;
    CModuleTranslator translator;
    translator.m_bMarkLines = options.bLineDirectives;
    std::string cpp;
    try {
        cpp = translator.TranslateModule(job.strText, "");
    } catch (CTranslateError*) {
        return SourceFailure(job.strSource, translator, debug);
    } catch (const std::exception& e) {
        return Failure(job.strSource, FromUtf8(e.what()));
    }
    std::error_code ec;
    fs::create_directories(job.output.parent_path(), ec);
    if (options.bLineDirectives) {
        // The text as extracted, line ends and code page as they are.
        const fs::path copy = ModuleCopy(job);
        if (job.bExtracted && !ReplaceFile(copy, job.strText, "zandor"))
            return WriteFailure(copy);
        cpp = WithLineDirectives(cpp, translator.m_lineMap.lines, job.bExtracted ? Utf8Of(copy) : job.strSource,
                                 Utf8Of(job.output));
    }
    if (!ReplaceFile(job.output, TextModeLines(options.bUtf8Output ? ToUtf8(cpp) : cpp), "zandor"))
        return WriteFailure(job.output);
    return {};
}

} // namespace

int TranslateMany(const std::vector<std::string>& inputs, const STranslateManyOptions& options)
{
    std::vector<SJob> jobs;
    if (!CollectJobs(inputs, options.outputDir, options.bLineDirectives, jobs))
        return 1;
    if (jobs.empty()) {
        WriteText(stderr, ToUtf8("Модули не найдены\n"_w));
        return 1;
    }
    if (std::string why; !MakeDirectories(options.outputDir, why)) {
        WriteText(stderr, Failure(options.outputDir.string(), why));
        return 1;
    }
    CReporter reporter(jobs.size(), options.bProgress);
    ForEachJob(jobs.size(), options.nJobs, [&](size_t i) {
        std::string debug;
        const std::string told = Translate(jobs[i], options, debug);
        reporter.Done(jobs[i].strName, told, debug);
    });
    reporter.Summary();
    return reporter.Failed() == 0 ? 0 : 1;
}
