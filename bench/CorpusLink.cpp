// Which real modules of ../shared/corpus become programs: each module text
// (modules/, expected/*.module.txt) is translated as a stand-alone module and
// built with the runtime library. Prints one line per module, "linked",
// "translation failed" or "build failed" with the compiler's first error,
// and the counts. Usage: corpus_link [CORPUS]
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "Cp1251.h"
#include "ModuleRun.h"
#include "ModuleTranslator.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes. A file that cannot be opened gives an empty string, because the
// stream ends at once.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Picks the log text to print: the first line that holds "error:", from that word to the line's
// end, or the log's first line if no such word appears. For example, "a.cpp:3:1: error: x\nnext"
// gives "error: x".
std::string FirstError(const std::string& log)
{
    const std::size_t at = log.find("error:");
    if (at == std::string::npos)
        return log.substr(0, log.find('\n'));
    return log.substr(at, log.find('\n', at) - at);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path corpus = argc > 1 ? fs::path(argv[1]) : fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus";
    std::vector<fs::path> modules;
    std::error_code ec;
    // Because ec is passed, a missing modules/ or expected/ directory adds no entries instead of
    // throwing. The run stops only when both give nothing.
    for (const auto& entry : fs::recursive_directory_iterator(corpus / "modules", ec))
        if (entry.path().extension() == ".1s" || entry.path().extension() == ".txt")
            modules.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(corpus / "expected", ec))
        if (entry.path().string().ends_with(".module.txt"))
            modules.push_back(entry.path());
    if (modules.empty()) {
        std::cerr << "no module texts under " << corpus << "\n";
        return 1;
    }
    // Sorting keeps the output order independent of the order in which the directories list their
    // files.
    std::sort(modules.begin(), modules.end());

    // The runtime build is looked up once and shared by every module's compile.
    const CRuntimeBuild build = RuntimeBuild(ZANDOR_BIN_DIR);
    int nLinked = 0, nUntranslated = 0;
    for (const fs::path& module : modules) {
        const std::string name = fs::relative(module, corpus).string();
        CModuleTranslator translator;
        std::string cpp;
        try {
            cpp = translator.TranslateModule(ReadText(module), "");
        } catch (CTranslateError*) {
            // The caught pointer goes unused; the text comes from the static GetMessage. Only what
            // follows the last newline is printed. With no newline, rfind gives npos, and npos + 1
            // wraps to 0, so the whole message prints.
            ++nUntranslated;
            std::cout << name << ": translation failed: " << ToUtf8(CTranslateError::GetMessage().substr(
                CTranslateError::GetMessage().rfind('\n') + 1)) << "\n";
            continue;
        }
        const CTempDir temp;
        std::ofstream(temp.Path() / "module.cpp", std::ios::binary) << cpp;
        // This must follow TranslateModule, because it passes along the routines that translation
        // found named like built-ins.
        const CProcessResult built =
            CompileModule(temp.Path() / "module.cpp", temp.Path() / "module", temp.Path() / "build.log", build,
                translator.RoutinesNamedLikeBuiltins());
        // Only a normal exit with status 0 counts as linked; any other end is reported as a build
        // failure.
        if (built.end == CProcessResult::kExited && built.nStatus == 0) {
            ++nLinked;
            std::cout << name << ": linked\n";
        } else {
            std::cout << name << ": build failed: " << FirstError(ReadText(temp.Path() / "build.log")) << "\n";
        }
        // Flushing shows each module's line as soon as it is known, while the remaining builds
        // run.
        std::cout.flush();
    }
    // The not-built count is derived. For example, 10 modules with 6 linked and 1 not translated
    // give 3 not built.
    std::cout << modules.size() << " modules: " << nLinked << " linked, " << nUntranslated
              << " not translated, " << modules.size() - nLinked - nUntranslated << " not built\n";
    // The exit status is 0 even when modules fail; only an empty corpus returns 1.
    return 0;
}
