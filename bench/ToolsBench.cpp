// stgpick and infrax on a large stream, against cat of the same bytes.
// Each case runs the real program on a file made once in a temporary
// directory: a version 4 compound file with one 40 MB stream, and a 40 MB
// module text deflated raw.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "../tests/support/Deflate.h"
#include "Cp1251.h"
#include "TempDir.h"
#include "Process.h"

namespace {

namespace fs = std::filesystem;

// The size of the stream and the module text is 40 << 20 = 41,943,040 bytes.
constexpr size_t kStreamSize = 40u << 20;
// This sector size goes with version 4, whose header gives sector shift 12.
constexpr uint32_t kSector = 4096;

// Writes v little-endian into the four bytes at off; b must already reach off + 4.
void Put32(std::string& b, size_t off, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[off + i] = char(v >> (8 * i));
}

// Header, FAT sectors, one directory sector, then the stream's sectors in a
// row: the simplest version 4 layout that holds one large stream.
std::string CompoundFile(const std::string& stream)
{
    // This is the number of stream sectors, rounded up: the 40 MiB stream needs 10240.
    const uint32_t nData = uint32_t((stream.size() + kSector - 1) / kSector);
    // Each FAT sector also describes itself.
    const uint32_t nFat = (nData + 1 + kSector / 4 - 2) / (kSector / 4 - 1);
    // The file holds the header, the FAT sectors and one directory sector before the stream. The
    // FAT count must cover itself, the directory and the data: nFat * 1023 >= nData + 1. For 10240
    // data sectors, nFat is 11, so the stream starts at file sector 13.
    std::string file(size_t(kSector) * (1 + nFat + 1), '\0');
    const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    file.replace(0, 8, signature, 8);
    // These header fields are the minor version 0x3E, major version 4, byte order FFFE, sector
    // shift 12 and mini sector shift 6.
    file[24] = 0x3E;
    file[26] = 4;
    file[28] = char(0xFE);
    file[29] = char(0xFF);
    file[30] = 12;
    file[32] = 6;
    // These fields set one directory sector, the FAT sector count, the directory at sector nFat
    // right after the FAT, a mini stream cutoff of 4096, and end-of-chain for the absent mini FAT
    // and DIFAT chains. The mini FAT and DIFAT counts stay zero.
    Put32(file, 40, 1);
    Put32(file, 44, nFat);
    Put32(file, 48, nFat);
    Put32(file, 56, 4096);
    Put32(file, 60, 0xFFFFFFFE);
    Put32(file, 68, 0xFFFFFFFE);
    // The header's 109 DIFAT entries list FAT sectors 0 to nFat-1 and mark the rest free. No DIFAT
    // sectors are written, so nFat must stay at or below 109; here it is 11.
    for (uint32_t i = 0; i < 109; ++i)
        Put32(file, 76 + 4 * i, i < nFat ? i : 0xFFFFFFFF);
    std::string fat(size_t(nFat) * kSector, '\xFF');
    for (uint32_t i = 0; i < nFat; ++i)
        Put32(fat, 4 * i, 0xFFFFFFFD);
    Put32(fat, 4 * nFat, 0xFFFFFFFE);
    // Each stream sector points to the next one, and the last ends the chain. With nFat 11, the
    // chain runs from sector 12 to 13 and so on, ending at sector 10251.
    for (uint32_t i = 0; i < nData; ++i)
        Put32(fat, 4 * (nFat + 1 + i), i + 1 == nData ? 0xFFFFFFFE : nFat + 2 + i);
    file.replace(kSector, fat.size(), fat);
    const size_t dir = size_t(kSector) * (1 + nFat);
    // The left, right and child links of every directory entry start as no-stream, so the unused
    // entries stay empty. entry() then sets only the root's child.
    for (size_t e = 0; e < kSector / 128; ++e)
        for (int off : {68, 72, 76})
            Put32(file, dir + 128 * e + size_t(off), 0xFFFFFFFF);
    // Each entry gets its name in UTF-16LE, the name's length in bytes with the terminator, its
    // type, colour 1, child, start sector and the low 32 bits of its size.
    const auto entry = [&](size_t e, const std::u16string& name, char type, uint32_t child, uint32_t start,
                           uint32_t size) {
        const size_t at = dir + 128 * e;
        for (size_t i = 0; i < name.size(); ++i) {
            file[at + 2 * i] = char(name[i] & 0xFF);
            file[at + 2 * i + 1] = char(name[i] >> 8);
        }
        file[at + 64] = char(2 * (name.size() + 1));
        file[at + 66] = type;
        file[at + 67] = 1;
        Put32(file, at + 76, child);
        Put32(file, at + 116, start);
        Put32(file, at + 120, size);
    };
    entry(0, u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
    // The stream entry starts at sector nFat + 1, the sector right after the directory.
    entry(1, u"MD Programm text", 2, 0xFFFFFFFF, nFat + 1, uint32_t(stream.size()));
    file += stream;
    // Pads to a whole sector. The modulo makes a size that is already a multiple of 4096 gain
    // nothing.
    file.resize(file.size() + (kSector - stream.size() % kSector) % kSector, '\0');
    return file;
}

std::string ModuleText(size_t size)
{
    std::string text;
    text.reserve(size + 64);
    for (int i = 0; text.size() < size; ++i)
        text += std::string("Итог"_w) + std::to_string(i % 997) + " = " + std::string("Сумма"_w) + "(" +
            std::to_string(i) + ", " + std::to_string(i * 7 % 1013) + ");\r\n";
    // The repeated lines end in CRLF, and the text is cut to exactly size bytes, so the last line
    // may stop partway.
    text.resize(size);
    return text;
}

void Write(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The inputs, made once: the container with the text packed in it (as
// stgpick meets it), its dump and the plain text.
struct CInputs {
    CTempDir dir;
    CInputs()
    {
        const std::string text = ModuleText(kStreamSize);
        const std::string packed = Deflate(text, -15, 6);
        Write(dir.Path() / "big.cfb", CompoundFile(std::string(text)));
        Write(dir.Path() / "dump", packed);
        Write(dir.Path() / "text", text);
    }
};

// The inputs are built on first use and then shared by all three cases. RunEach calls this before
// its timed loop, so building them is never timed.
CInputs& Inputs()
{
    static CInputs inputs;
    return inputs;
}

// Runs the program in the inputs' directory each iteration. A failed run marks the benchmark with
// an error, but the loop goes on. Every case counts the same 40 MiB per run, so their MB/s figures
// compare directly.
void RunEach(benchmark::State& state, const fs::path& program, const std::vector<std::string>& args,
    const fs::path& stdoutPath, size_t bytes)
{
    CProcessOptions options;
    options.workDir = Inputs().dir.Path();
    options.stdoutPath = stdoutPath;
    for (auto _ : state) {
        const CProcessResult result = RunProcess(program, args, options);
        if (result.end != CProcessResult::kExited || result.nStatus != 0)
            state.SkipWithError("the program failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_CatStream(benchmark::State& state)
{
    RunEach(state, "/bin/cat", {"text"}, Inputs().dir.Path() / "cat.out", kStreamSize);
}

void BM_StgpickStream(benchmark::State& state)
{
    // Picks the stream out of the container; the output is discarded through /dev/null.
    RunEach(state, fs::path(ZANDOR_BIN_DIR) / "stgpick", {"big.cfb", "\\MD Programm text"}, "/dev/null",
        kStreamSize);
}

void BM_InfraxExpand(benchmark::State& state)
{
    RunEach(state, fs::path(ZANDOR_BIN_DIR) / "infrax", {"dump", "module1c.1c"}, "", kStreamSize);
}

// Real time is used because the measured work runs in child processes.
BENCHMARK(BM_CatStream)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_StgpickStream)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_InfraxExpand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace
