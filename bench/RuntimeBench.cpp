// Speed of translated code: bench/loops.1s (200,000 turns of arithmetic and
// string building) translated, built with the runtime library and run as a
// program; and the value operations it is made of, one by one.
#include "zandor_runtime.h" // first: it declares a built-in named EOF

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "ModuleRun.h"
#include "ModuleTranslator.h"
#include "TempDir.h"

namespace {

// Each timed iteration is one whole run of the built program, process start-up included.
// Wall-clock time is used because the work happens in a child process, outside this thread's CPU
// time.
void LoopProgram(benchmark::State& state)
{
    const CTempDir temp;
    std::ifstream in(ZANDOR_BENCH_DIR "/loops.1s", std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CModuleTranslator translator;
    // The file is read as UTF-8 and converted by FromUtf8 before translation.
    std::ofstream(temp.Path() / "loops.cpp", std::ios::binary) << translator.TranslateModule(FromUtf8(source), "");
    const std::filesystem::path exe = temp.Path() / "loops";
    const CProcessResult built =
        CompileModule(temp.Path() / "loops.cpp", exe, temp.Path() / "compile.log", RuntimeBuild(ZANDOR_BIN_DIR),
            translator.RoutinesNamedLikeBuiltins());
    // A failed compile or an abnormal end skips the benchmark instead of timing a program that
    // does not exist.
    if (built.end != CProcessResult::kExited || built.nStatus != 0) {
        state.SkipWithError("loops.1s does not build");
        return;
    }
    CProcessOptions options;
    options.stdoutPath = temp.Path() / "out.txt";
    // The program's output goes to out.txt in the temporary directory; the result of each run is
    // not checked.
    for (auto _ : state)
        RunProcess(exe, {}, options);
    // Each run counts as 200,000 items, the number of loop turns the program makes.
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(LoopProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void NumberAdd(benchmark::State& state)
{
    CValue sum = 0;
    const CValue step = 1;
    for (auto _ : state)
        sum = sum + step;
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(NumberAdd);

void NumberDivide(benchmark::State& state)
{
    const CValue a = 22, b = 7;
    for (auto _ : state)
        benchmark::DoNotOptimize(a / b);
}
BENCHMARK(NumberDivide);

void NumberCompare(benchmark::State& state)
{
    const CValue a = 12345, b = 12346;
    for (auto _ : state)
        benchmark::DoNotOptimize(a < b);
}
BENCHMARK(NumberCompare);

void StringAppend(benchmark::State& state)
{
    // The text is reset whenever it reaches 100 characters. This keeps each append's cost that of
    // a short string instead of growing with the iteration count.
    CValue text = _S("");
    const CValue piece = _S("x");
    for (auto _ : state) {
        text = text + piece;
        if (int(StrLen(text)) >= 100)
            text = _S("");
    }
}
BENCHMARK(StringAppend);

void BuiltinCall(benchmark::State& state)
{
    const CValue text = _S("abcdefghij");
    for (auto _ : state)
        benchmark::DoNotOptimize(Left(text, 5));
}
BENCHMARK(BuiltinCall);

} // namespace
