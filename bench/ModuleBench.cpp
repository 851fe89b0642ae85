// Translation speed of whole generated modules of 1 MB and 10 MB, with and
// without one "//cpp:" and one "//cppdef:" line at the very end: the cost
// must grow with the size alone, wherever the markers lie. Besides MB/s each
// case shows how many times a one-pass byte scan of the same buffer, timed
// in the same run, the translation costs (x_scan), and the heap a fresh
// translator needs for one translation beyond the caller's text (peak_x,
// in multiples of the text's size; peak_MB). BM_TenToOne shows what 10 MB
// cost against 1 MB, BM_LineDirectives what line directives cost.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <ctime>
#include <array>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "LargeModule.h"
#include "LineMap.h"
#include "ModuleTranslator.h"

namespace {

// Live and peak heap bytes of the whole program; the benchmark runs on one thread.
size_t g_nLive = 0;
size_t g_nPeak = 0;

} // namespace

void* operator new(size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    g_nLive += malloc_usable_size(p);
    g_nPeak = std::max(g_nPeak, g_nLive);
    return p;
}

namespace {

// Out of line: the compiler would take the inlined free for a mismatch with new.
[[gnu::noinline]] void Release(void* p)
{
    if (!p)
        return;
    g_nLive -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void operator delete(void* p) noexcept
{
    Release(p);
}

void operator delete(void* p, size_t) noexcept
{
    Release(p);
}

namespace {

// The cheapest reading of the text: one pass that counts its words. Out of
// line and on a boundary of its own, so that its speed does not follow the
// place the linker gives the code around it: a changed translator would
// otherwise move it and change the yardstick (by a third, seen here).
[[gnu::noinline, gnu::aligned(64)]] size_t CountWords(const std::string& text)
{
    static const std::array<bool, 256> kNameChar = [] {
        std::array<bool, 256> table{};
        for (int c = 0; c < 256; ++c)
            table[c] = c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
        return table;
    }();
    size_t nWords = 0;
    bool bInWord = false;
    for (unsigned char c : text) {
        const bool bName = kNameChar[c];
        nWords += bName && !bInWord;
        bInWord = bName;
    }
    return nWords;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU time of the thread: other work on a shared machine does not count.
template <class F>
double Seconds(F f)
{
    const double start = ThreadSeconds();
    f();
    return ThreadSeconds() - start;
}

void BM_TranslateModule(benchmark::State& state)
{
    const size_t size = size_t(state.range(0)) << 20;
    const std::string source = large_module::Module(size, state.range(1) != 0);
    CModuleTranslator translator;
    std::vector<double> translateTimes;
    std::vector<double> scanTimes;
    for (auto _ : state) {
        state.PauseTiming();
        scanTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(CountWords(source)); }));
        state.ResumeTiming();
        try {
            translateTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(translator.TranslateModule(source, "")); }));
        } catch (CTranslateError*) {
            state.SkipWithError(CTranslateError::GetMessage().c_str());
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()));
    state.counters["x_scan"] = Median(translateTimes) / Median(scanTimes);
    state.counters["scan_ms"] = Median(scanTimes) * 1e3;

    // Once more with a fresh translator, counting what it allocates.
    CModuleTranslator fresh;
    const size_t nBefore = g_nLive;
    g_nPeak = g_nLive;
    benchmark::DoNotOptimize(fresh.TranslateModule(source, ""));
    const double peak = double(g_nPeak - nBefore);
    state.counters["peak_MB"] = peak / (1 << 20);
    state.counters["peak_x"] = peak / double(source.size());
}

// What the 10 MB module costs against the 1 MB one, the two translated in
// turn in every iteration: the machine's speed may shift between the cases
// of BM_TranslateModule, which would skew their ratio (x_1MB).
void BM_TenToOne(benchmark::State& state)
{
    const std::string small = large_module::Module(size_t(1) << 20, false);
    const std::string large = large_module::Module(size_t(10) << 20, false);
    CModuleTranslator translator;
    std::vector<double> smallTimes;
    std::vector<double> largeTimes;
    for (auto _ : state) {
        smallTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(translator.TranslateModule(small, "")); }));
        largeTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(translator.TranslateModule(large, "")); }));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(small.size() + large.size()));
    state.counters["x_1MB"] = Median(largeTimes) / Median(smallTimes);
}

// What the way back to the 1C text costs: the same module translated
// plainly and with line marks and directives, in turn in every iteration
// (x_plain: with them against without; peak_x: the heap of one translation
// with them, the directives' text included, in multiples of the text).
void BM_LineDirectives(benchmark::State& state)
{
    const std::string source = large_module::Module(size_t(state.range(0)) << 20, false);
    CModuleTranslator plain;
    CModuleTranslator lined;
    lined.m_bMarkLines = true;
    const auto withLines = [&](CModuleTranslator& translator) {
        const std::string cpp = translator.TranslateModule(source, "");
        return WithLineDirectives(cpp, translator.m_lineMap.lines, "module.1s", "module.cpp");
    };
    std::vector<double> plainTimes;
    std::vector<double> linedTimes;
    for (auto _ : state) {
        plainTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(plain.TranslateModule(source, "")); }));
        linedTimes.push_back(Seconds([&] { benchmark::DoNotOptimize(withLines(lined)); }));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(source.size()) * 2);
    state.counters["x_plain"] = Median(linedTimes) / Median(plainTimes);
    state.counters["plain_ms"] = Median(plainTimes) * 1e3;
    state.counters["lines_ms"] = Median(linedTimes) * 1e3;

    CModuleTranslator fresh;
    fresh.m_bMarkLines = true;
    const size_t nBefore = g_nLive;
    g_nPeak = g_nLive;
    benchmark::DoNotOptimize(withLines(fresh));
    state.counters["peak_x"] = double(g_nPeak - nBefore) / double(source.size());
}

} // namespace

BENCHMARK(BM_LineDirectives)->ArgNames({"MB"})->Arg(1)->Arg(10)->Iterations(9)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TenToOne)->Iterations(15)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TranslateModule)
    ->ArgNames({"MB", "late_cpp"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);
