#include "ModuleRun.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "Paths.h"
#include "System.h"
#include "SystemError.h"
#include "TempDir.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// A name not found on PATH stays as it is, so that the failed start names it.
fs::path Compiler()
{
    fs::path chosen = ZANDOR_RUNTIME_CXX;
    for (const char* variable : {"ZANDOR_CXX", "CXX"})
        if (const fs::path set = EnvironmentPath(variable); !set.empty()) {
            chosen = set;
            break;
        }
    const fs::path found = FindProgram(chosen);
    return found.empty() ? chosen : found;
}

} // namespace

CRuntimeBuild RuntimeBuild(const fs::path& programDir)
{
    CRuntimeBuild build;
    build.compiler = Compiler();
    build.includeDir = programDir / ZANDOR_RUNTIME_INCLUDE_DIR;
    const fs::path libraryDir = programDir / ZANDOR_RUNTIME_LIBRARY_DIR;
    build.libraries = {libraryDir / ZANDOR_RUNTIME_MAIN_LIBRARY, libraryDir / ZANDOR_RUNTIME_LIBRARY};
    return build;
}

// The module text is Windows-1251, and so stay its string constants in the
// program; names are ASCII or, for three built-ins, carry a Cyrillic letter.
// A Windows program is linked statically: it runs without the compiler's
// DLLs on PATH.
CProcessResult CompileModule(const fs::path& cpp, const fs::path& exe, const fs::path& log,
    const CRuntimeBuild& build, const std::vector<std::string>& hidden)
{
    fs::path prelude = cpp;
    prelude.replace_extension(".prelude.h");
    if (!ReplaceFile(prelude, RuntimePrelude(hidden), "zandor")) {
        CProcessResult failed;
        failed.strWhy = Utf8Of(prelude) + ": " + SystemErrorText(errno);
        return failed;
    }
    std::vector<std::string> args = {"-std=c++20", "-O2", "-w", "-finput-charset=cp1251", "-fexec-charset=cp1251",
        "-I", Utf8Of(build.includeDir), "-include", Utf8Of(prelude), Utf8Of(cpp), "-o", Utf8Of(exe)};
    for (const fs::path& library : build.libraries)
        args.push_back(Utf8Of(library));
    if (*kExeSuffix)
        args.push_back("-static");
    if (*ZANDOR_RUNTIME_FLAG)
        args.push_back(ZANDOR_RUNTIME_FLAG);
    CProcessOptions options;
    options.stdoutPath = log;
    options.stderrPath = log;
    return RunProcess(build.compiler, args, options);
}

int RunModule(const std::string& source, const CBatchSettings& settings)
{
    const CTempDir temp;
    if (!temp.Ok()) {
        Notify(std::string("Не удалось создать временный каталог "_w) + FromUtf8(temp.Why()));
        return 1;
    }
    const fs::path cpp = temp.Path() / "module.cpp";
    std::vector<std::string> hidden;
    if (RunBatch(source, Utf8Of(cpp), settings, &hidden) != 0)
        return 1;
    const fs::path exe = temp.Path() / (std::string("module") + kExeSuffix);
    const fs::path log = temp.Path() / "compile.log";
    const CRuntimeBuild build = RuntimeBuild(settings.toolDir);
    const CProcessResult compiled = CompileModule(cpp, exe, log, build, hidden);
    const std::string compiler = FromUtf8(Utf8Of(build.compiler));
    if (compiled.end == CProcessResult::kNotStarted) {
        Notify(std::string("Не удалось запустить компилятор C++ "_w) + compiler + ": " + FromUtf8(compiled.strWhy) +
            std::string("\nДля zandor run нужен компилятор C++20: укажите его в переменной ZANDOR_CXX или CXX"_w));
        return 1;
    }
    if (compiled.end != CProcessResult::kExited || compiled.nStatus != 0) {
        std::ifstream in(log, std::ios::binary);
        std::string said;
        // A compiler on Windows ends its lines with CR LF; the message gets
        // its line ends where it is written.
        for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
            if (*it != '\r')
                said += *it;
        Notify(std::string("Ошибка компиляции "_w) + FromUtf8(source) + ": " + compiler + "\n" + FromUtf8(said));
        return 1;
    }
    CProcessOptions options;
    options.timeLimit = std::chrono::hours(24);
    const CProcessResult run = RunProcess(exe, {}, options);
    if (run.end == CProcessResult::kNotStarted) {
        Notify(std::string("Не удалось запустить "_w) + FromUtf8(Utf8Of(exe)) + ": " + FromUtf8(run.strWhy));
        return 1;
    }
    return run.end == CProcessResult::kExited ? run.nStatus : 128 + run.nStatus;
}
