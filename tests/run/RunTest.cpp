// 1C programs end to end: each programs/NAME.1s is translated, compiled with
// the runtime library and run; its standard output must be programs/NAME.out
// exactly. A program that ends with an error that nothing caught has a
// NAME.err with the expected standard error, and must exit with status 1.
// The programs are UTF-8 here and Windows-1251, as 1C keeps them, on the way in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Cp1251.h"
#include "ModuleRun.h"
#include "ModuleTranslator.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPrograms = fs::path(ZANDOR_TESTS_DIR) / "run" / "programs";

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ProgramNames()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(kPrograms))
        if (entry.path().extension() == ".1s")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Program : public testing::TestWithParam<std::string> {};

TEST_P(Program, PrintsWhatSevenSevenPrints)
{
    const fs::path source = kPrograms / (GetParam() + ".1s");
    const CTempDir temp;
    ASSERT_TRUE(temp.Ok()) << temp.Why();

    CModuleTranslator translator;
    std::string cpp;
    try {
        cpp = translator.TranslateModule(FromUtf8(ReadText(source)), "");
    } catch (CTranslateError*) {
        FAIL() << ToUtf8(CTranslateError::GetMessage());
    }
    const fs::path cppPath = temp.Path() / "module.cpp";
    std::ofstream(cppPath, std::ios::binary) << cpp;

    const fs::path exe = temp.Path() / "module";
    const fs::path log = temp.Path() / "compile.log";
    const CProcessResult compiled =
        CompileModule(cppPath, exe, log, RuntimeBuild(ZANDOR_BIN_DIR), translator.RoutinesNamedLikeBuiltins());
    ASSERT_EQ(compiled.end, CProcessResult::kExited) << compiled.strWhy;
    ASSERT_EQ(compiled.nStatus, 0) << ReadText(log) << "\n" << ToUtf8(cpp);

    CProcessOptions options;
    options.stdoutPath = temp.Path() / "out.txt";
    options.stderrPath = temp.Path() / "err.txt";
    const CProcessResult run = RunProcess(exe, {}, options);
    ASSERT_EQ(run.end, CProcessResult::kExited);
    EXPECT_EQ(ReadText(options.stdoutPath), ReadText(kPrograms / (GetParam() + ".out")));
    const fs::path err = kPrograms / (GetParam() + ".err");
    if (fs::exists(err)) {
        EXPECT_EQ(ReadText(options.stderrPath), ReadText(err));
        EXPECT_EQ(run.nStatus, 1);
    } else {
        EXPECT_EQ(ReadText(options.stderrPath), "");
        EXPECT_EQ(run.nStatus, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, Program, testing::ValuesIn(ProgramNames()),
    [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
