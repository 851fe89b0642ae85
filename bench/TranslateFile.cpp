// Translates one module file a number of times and prints the median thread
// CPU time of one translation; with --generate it writes the generated module
// of the benchmarks instead. Uses only the translator's oldest entry, so that
// scripts/compare_translator.sh can build it against any earlier revision.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleTranslator.h"
#ifdef ZANDOR_GENERATOR
#include "LargeModule.h"
#endif

namespace {

double ThreadSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

int Usage()
{
    std::fprintf(stderr, "usage: translate_file MODULE [RUNS]\n"
#ifdef ZANDOR_GENERATOR
                         "       translate_file --generate MB OUTPUT\n"
#endif
    );
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef ZANDOR_GENERATOR
    if (argc == 4 && std::string(argv[1]) == "--generate") {
        std::ofstream out(argv[3], std::ios::binary);
        out << large_module::Module(size_t(std::atoi(argv[2])) << 20, false);
        return out.flush() ? 0 : 1;
    }
#endif
    if (argc < 2 || argc > 3)
        return Usage();
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "translate_file: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string source = text.str();
    const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    CModuleTranslator translator;
    std::vector<double> seconds;
    size_t outputSize = 0;
    for (int i = 0; i < runs; ++i) {
        const double start = ThreadSeconds();
        try {
            outputSize = translator.TranslateModule(source, "").size();
        } catch (CTranslateError*) {
            std::fprintf(stderr, "translate_file: %s\n", CTranslateError::GetMessage().c_str());
            return 1;
        }
        seconds.push_back(ThreadSeconds() - start);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%zu bytes -> %zu bytes, median of %d: %.1f ms\n", source.size(), outputSize, runs,
                seconds[seconds.size() / 2] * 1e3);
    return 0;
}
