#include "ModuleRun.h"

#include <cerrno>
#include <exception>
#include <fstream>
#include <iterator>

#include "CompilerMessages.h"
#include "Cp1251.h"
#include "DebugLog.h"
#include "Diagnostic.h"
#include "FileFunctions.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "Paths.h"
#include "Project.h"
#include "System.h"
#include "SystemError.h"
#include "TempDir.h"
#include "Utf8.h"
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

// The arguments of every compile against the runtime. The module text is
// Windows-1251, and so stay its string constants in the program; names are
// ASCII or, for three built-ins, carry a Cyrillic letter.
std::vector<std::string> RuntimeArgs(const CRuntimeBuild& build)
{
    return {"-std=c++20", "-w", "-finput-charset=cp1251", "-fexec-charset=cp1251", "-I", Utf8Of(build.includeDir)};
}

// The arguments both ways of compiling cpp share, with the prelude that
// hides the runtime's copies of the names in hidden written beside cpp;
// false with why when it cannot be written.
bool CompilerArgs(const fs::path& cpp, const CRuntimeBuild& build, const std::vector<std::string>& hidden,
                  std::vector<std::string>& args, std::string& why)
{
    fs::path prelude = cpp;
    prelude.replace_extension(".prelude.h");
    if (!ReplaceFile(prelude, RuntimePrelude(hidden), "zandor")) {
        why = Utf8Of(prelude) + ": " + SystemErrorText(errno);
        return false;
    }
    args = RuntimeArgs(build);
    args.insert(args.end(), {"-include", Utf8Of(prelude)});
    return true;
}

// args with the runtime library and the link options after them.
std::vector<std::string> Linked(const CRuntimeBuild& build, std::vector<std::string> args)
{
    args.push_back(Utf8Of(build.library));
    if (*kExeSuffix)
        args.push_back("-static");
    if (*ZANDOR_RUNTIME_FLAG)
        args.push_back(ZANDOR_RUNTIME_FLAG);
    return args;
}

CProcessResult RunCompiler(const CRuntimeBuild& build, const std::vector<std::string>& args, const fs::path& log)
{
    CProcessOptions options;
    options.stdoutPath = log;
    options.stderrPath = log;
    return RunProcess(build.compiler, args, options);
}

std::string ReadLog(const fs::path& log)
{
    std::ifstream in(log, std::ios::binary);
    std::string said;
    // A compiler on Windows ends its lines with CR LF; the message gets
    // its line ends where it is written.
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
        if (*it != '\r')
            said += *it;
    return said;
}

// What is wrong with the C++ of a module, told at the module's places:
// the compiler checks the C++ again without the directives, whose
// numbering cannot tell two C++ lines of one 1C line apart, and the places
// it names are taken back through the line map. When that check names
// none (a failed link), the build's own messages are told, the file the
// directives name (lineFile) called source.
std::string BuildMessages(const fs::path& dir, const std::string& cpp, const CModuleTranslator& translator,
                          const std::string& source, const std::string& lineFile, const std::string& text,
                          const fs::path& buildLog, const CRuntimeBuild& build)
{
    const fs::path plain = dir / "plain.cpp";
    const fs::path log = dir / "check.log";
    if (ReplaceFile(plain, TextModeLines(cpp), "zandor")) {
        const CProcessResult checked =
            CheckModuleSyntax(plain, log, build, translator.RoutinesNamedLikeBuiltins());
        const std::string said = ReadLog(log);
        const std::string name = Utf8Of(plain.filename());
        if (checked.end == CProcessResult::kExited && MessagesName(said, name))
            return MessagesAtSource(said, name, translator.m_lineMap, source, text);
    }
    std::string said = ReadLog(buildLog);
    for (size_t at = said.find(lineFile); at != std::string::npos; at = said.find(lineFile, at + source.size()))
        said.replace(at, lineFile.size(), source);
    return said;
}

// Tells through Notify why the compiler did not start; false then.
bool CompilerStarted(const CProcessResult& compiled, const CRuntimeBuild& build)
{
    if (compiled.end != CProcessResult::kNotStarted)
        return true;
    Notify(std::string("Не удалось запустить компилятор C++ "_w) + PathText(build.compiler) + ": " +
        FromUtf8(compiled.strWhy) +
        std::string("\nДля zandor run нужен компилятор C++20: укажите его в переменной ZANDOR_CXX или CXX"_w));
    return false;
}

void CompileFailed(const std::string& source, const CRuntimeBuild& build, std::string said)
{
    if (said.ends_with('\n'))
        said.pop_back(); // Notify ends the lines itself
    Notify(std::string("Ошибка компиляции "_w) + FromUtf8(source) + ": " + PathText(build.compiler) + "\n" +
        FromUtf8(said));
}

// Runs the program built: its exit status, or 1 when it does not start.
int RunProgram(const fs::path& exe)
{
    CProcessOptions options;
    options.timeLimit = std::chrono::hours(24);
    const CProcessResult run = RunProcess(exe, {}, options);
    if (run.end == CProcessResult::kNotStarted) {
        Notify(std::string("Не удалось запустить "_w) + PathText(exe) + ": " + FromUtf8(run.strWhy));
        return 1;
    }
    return run.end == CProcessResult::kExited ? run.nStatus : 128 + run.nStatus;
}

// "1Cv7.MD/Отчет.Остатки", which is no file, into the configuration's path
// and the module's name (UTF-8); false for anything else.
bool IsConfigurationModule(const std::string& source, std::string& config, std::string& module)
{
    std::error_code ec;
    const size_t slash = source.find_last_of("/\\");
    if (slash == std::string::npos || fs::exists(PathFromUtf8(source), ec))
        return false;
    config = source.substr(0, slash);
    module = source.substr(slash + 1);
    std::string extension = PathFromUtf8(config).extension().string();
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".md" && fs::is_regular_file(PathFromUtf8(config), ec) && !module.empty();
}

int RunConfigurationModule(const std::string& source, const std::string& module, const CBatchSettings& settings)
{
    const CTempDir temp;
    if (!temp.Ok()) {
        Notify(std::string("Не удалось создать временный каталог "_w) + FromUtf8(temp.Why()));
        return 1;
    }
    std::vector<fs::path> sources;
    if (!WriteRunProject(source, FromUtf8(module), temp.Path(), sources))
        return 1;
    const fs::path exe = temp.Path() / (std::string("module") + kExeSuffix);
    const fs::path log = temp.Path() / "compile.log";
    const CRuntimeBuild build = RuntimeBuild(settings.toolDir);
    const CProcessResult compiled = CompileProject(sources, exe, log, build);
    if (!CompilerStarted(compiled, build))
        return 1;
    if (compiled.end != CProcessResult::kExited || compiled.nStatus != 0) {
        CompileFailed(source, build, ReadLog(log));
        return 1;
    }
    return RunProgram(exe);
}

} // namespace

CRuntimeBuild RuntimeBuild(const fs::path& programDir)
{
    CRuntimeBuild build;
    build.compiler = Compiler();
    build.includeDir = programDir / ZANDOR_RUNTIME_INCLUDE_DIR;
    const fs::path libraryDir = programDir / ZANDOR_RUNTIME_LIBRARY_DIR;
    build.library = libraryDir / ZANDOR_RUNTIME_LIBRARY;
    build.mainLibrary = libraryDir / ZANDOR_RUNTIME_MAIN_LIBRARY;
    return build;
}

// Built for the debugger, unoptimised: a line of the module is where the
// debugger stops, and the work is done in the runtime library, which keeps
// its own optimisation. A Windows program is linked statically: it runs
// without the compiler's DLLs on PATH.
CProcessResult CompileModule(const fs::path& cpp, const fs::path& exe, const fs::path& log,
    const CRuntimeBuild& build, const std::vector<std::string>& hidden)
{
    std::vector<std::string> args;
    CProcessResult failed;
    if (!CompilerArgs(cpp, build, hidden, args, failed.strWhy))
        return failed;
    args.insert(args.end(), {"-O0", "-g", Utf8Of(cpp), "-o", Utf8Of(exe), Utf8Of(build.mainLibrary)});
    return RunCompiler(build, Linked(build, args), log);
}

// A project's sources include what they need: their headers, and through
// them the runtime's.
CProcessResult CompileProject(const std::vector<fs::path>& sources, const fs::path& exe, const fs::path& log,
    const CRuntimeBuild& build)
{
    std::vector<std::string> args = RuntimeArgs(build);
    args.insert(args.end(), {"-O0", "-g", "-I", Utf8Of(sources.front().parent_path())});
    for (const fs::path& source : sources)
        args.push_back(Utf8Of(source));
    args.insert(args.end(), {"-o", Utf8Of(exe)});
    return RunCompiler(build, Linked(build, args), log);
}

// A column in characters is a column in bytes of the Windows-1251 text.
CProcessResult CheckModuleSyntax(const fs::path& cpp, const fs::path& log, const CRuntimeBuild& build,
    const std::vector<std::string>& hidden)
{
    std::vector<std::string> args;
    CProcessResult failed;
    if (!CompilerArgs(cpp, build, hidden, args, failed.strWhy))
        return failed;
    args.insert(args.end(), {"-fsyntax-only", "-fno-diagnostics-show-caret", "-fdiagnostics-color=never",
                             "-fdiagnostics-column-unit=display", "-ftabstop=1", Utf8Of(cpp)});
    return RunCompiler(build, args, log);
}

int RunModule(const std::string& source, const CBatchSettings& settings)
{
    if (std::string config, module; IsConfigurationModule(source, config, module))
        return RunConfigurationModule(config, module, settings);
    const CTempDir temp;
    if (!temp.Ok()) {
        Notify(std::string("Не удалось создать временный каталог "_w) + FromUtf8(temp.Why()));
        return 1;
    }
    std::string text;
    bool bExtracted = false;
    if (!ReadModuleText(source, settings, text, &bExtracted))
        return 1;
    CModuleTranslator translator;
    translator.m_bMarkLines = true;
    std::string cpp;
    try {
        cpp = translator.TranslateModule(text, "");
    } catch (CTranslateError*) {
        const std::string message = CTranslateError::GetMessage();
        DebugLog(message);
        const int nPos = CTranslateError::GetPosition();
        std::string said = nPos == CModuleTranslator::kNoPosition
            ? source + ": " + ToUtf8(message)
            : CompilerDiagnostic(source, translator.SourceText(), size_t(nPos), ErrorReason(message));
        if (said.ends_with('\n'))
            said.pop_back(); // Notify ends the lines itself
        Notify(FromUtf8(said));
        return 1;
    } catch (const std::exception& e) {
        Notify(std::string("Ошибка!"_w) + " " + FromUtf8(e.what()));
        return 1;
    }
    // The directives name the module text as given, or the text taken out
    // of a container, written beside the C++ as extracted.
    const fs::path cppPath = temp.Path() / "module.cpp";
    const fs::path copy = temp.Path() / "module.1s";
    if (bExtracted && !ReplaceFile(copy, text, "zandor")) {
        Notify(WriteErrorText(copy));
        return 1;
    }
    const std::string lineFile = bExtracted ? Utf8Of(copy) : source;
    const std::string withLines = WithLineDirectives(cpp, translator.m_lineMap.lines, lineFile, Utf8Of(cppPath));
    if (!ReplaceFile(cppPath, TextModeLines(withLines), "zandor")) {
        Notify(WriteErrorText(cppPath));
        return 1;
    }
    const fs::path exe = temp.Path() / (std::string("module") + kExeSuffix);
    const fs::path log = temp.Path() / "compile.log";
    const CRuntimeBuild build = RuntimeBuild(settings.toolDir);
    const CProcessResult compiled = CompileModule(cppPath, exe, log, build, translator.RoutinesNamedLikeBuiltins());
    if (!CompilerStarted(compiled, build))
        return 1;
    if (compiled.end != CProcessResult::kExited || compiled.nStatus != 0) {
        CompileFailed(source, build, BuildMessages(temp.Path(), cpp, translator, source, lineFile, text, log, build));
        return 1;
    }
    return RunProgram(exe);
}
