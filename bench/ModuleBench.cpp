// Translation speed of whole generated modules of 1 MB and 10 MB, with and
// without one "//cpp:" and one "//cppdef:" line at the very end: the cost
// must grow with the size alone, wherever the markers lie.
#include <benchmark/benchmark.h>

#include <string>

#include "LargeModule.h"
#include "ModuleTranslator.h"

namespace {

void BM_TranslateModule(benchmark::State& state)
{
    const size_t size = size_t(state.range(0)) << 20;
    const std::string source = large_module::Module(size, state.range(1) != 0);
    CModuleTranslator translator;
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(translator.TranslateModule(source, ""));
        } catch (CTranslateError*) {
            state.SkipWithError(CTranslateError::GetMessage().c_str());
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
}

} // namespace

BENCHMARK(BM_TranslateModule)
    ->ArgNames({"MB", "late_cpp"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);
