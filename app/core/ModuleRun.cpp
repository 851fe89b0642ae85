#include "ModuleRun.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "Notify.h"
#include "TempDir.h"

namespace fs = std::filesystem;

CRuntimeBuild DefaultRuntimeBuild()
{
    CRuntimeBuild build;
    const char* cxx = std::getenv("CXX");
    build.compiler = cxx && *cxx ? fs::path(cxx) : fs::path(ZANDOR_RUNTIME_CXX);
    build.includeDir = ZANDOR_RUNTIME_INCLUDE;
    build.libraries = {ZANDOR_RUNTIME_MAIN_LIBRARY, ZANDOR_RUNTIME_LIBRARY};
    return build;
}

// The module text is Windows-1251, and so stay its string constants in the
// program; names are ASCII or, for three built-ins, carry a Cyrillic letter.
CProcessResult CompileModule(const fs::path& cpp, const fs::path& exe, const fs::path& log,
    const CRuntimeBuild& build)
{
    std::vector<std::string> args = {"-std=c++20", "-O2", "-w", "-finput-charset=cp1251", "-fexec-charset=cp1251",
        "-I", build.includeDir.string(), "-include", "zandor_runtime.h", cpp.string(), "-o", exe.string()};
    for (const fs::path& library : build.libraries)
        args.push_back(library.string());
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
    if (RunBatch(source, cpp.string(), settings) != 0)
        return 1;
    const fs::path exe = temp.Path() / "module";
    const fs::path log = temp.Path() / "compile.log";
    const CRuntimeBuild build = DefaultRuntimeBuild();
    const CProcessResult compiled = CompileModule(cpp, exe, log, build);
    if (compiled.end != CProcessResult::kExited || compiled.nStatus != 0) {
        std::ifstream in(log, std::ios::binary);
        const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        Notify(std::string("Ошибка компиляции "_w) + FromUtf8(source) + ": " + FromUtf8(build.compiler.string()) +
            (compiled.end == CProcessResult::kNotStarted ? " " + FromUtf8(compiled.strWhy) : "\n" + FromUtf8(said)));
        return 1;
    }
    CProcessOptions options;
    options.timeLimit = std::chrono::hours(24);
    const CProcessResult run = RunProcess(exe, {}, options);
    if (run.end == CProcessResult::kNotStarted) {
        Notify(std::string("Не удалось запустить "_w) + FromUtf8(exe.string()) + ": " + FromUtf8(run.strWhy));
        return 1;
    }
    return run.end == CProcessResult::kExited ? run.nStatus : 128 + run.nStatus;
}
