// "zandor run": the program itself translates a module, builds it with the
// runtime library and runs it; the module's exit status comes back.
#include <gtest/gtest.h>

#include "tooltest/ToolRun.h"
#include "Cp1251.h"

namespace {

using namespace tooltest;

const fs::path kPrograms = fs::path(ZANDOR_TESTS_DIR) / "run" / "programs";

class ZandorRun : public ::testing::Test {
protected:
    // The module file as 1C keeps it: Windows-1251.
    fs::path Module(const std::string& name, const std::string& utf8Text)
    {
        const fs::path path = m_work.Path() / name;
        std::ofstream(path, std::ios::binary) << FromUtf8(utf8Text);
        return path;
    }
    CRun Run(const fs::path& module) { return RunTool("zandor", {"run", module.string()}, m_work.Path()); }

    CTempDir m_work;
};

TEST_F(ZandorRun, PrintsWhatTheProgramPrints)
{
    const CRun run = Run(Module("byref.1s", ReadFile(kPrograms / "byref.1s")));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ReadFile(kPrograms / "byref.out"));
    EXPECT_EQ(run.nStatus, 0);
}

TEST_F(ZandorRun, PassesAnUncaughtErrorAndItsStatusThrough)
{
    const CRun run = Run(Module("uncaught.1s", ReadFile(kPrograms / "uncaught.1s")));
    EXPECT_EQ(run.out, ReadFile(kPrograms / "uncaught.out"));
    EXPECT_EQ(run.err, ReadFile(kPrograms / "uncaught.err"));
    EXPECT_EQ(run.nStatus, 1);
}

TEST_F(ZandorRun, ReportsASourceErrorAtItsPlaceAndRunsNothing)
{
    const fs::path module = Module("broken.1s", "Сообщить(1);\nЕсли 1 Тогда\n");
    const CRun run = Run(module);
    EXPECT_EQ(run.out, "");
    // the end keyword is missing where the text ends, after the last line's "Тогда"
    EXPECT_NE(run.err.find(module.string() + ":2:13: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(ToUtf8(std::string("Ожидается слово"_w))), std::string::npos) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

TEST_F(ZandorRun, ReportsWhatTheCompilerSaid)
{
    const CRun run = Run(Module("cpp.1s", "//cpp: this is no C++\nСообщить(1);\n"));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(ToUtf8(std::string("Ошибка компиляции "_w)), 0), 0u) << run.err;
    EXPECT_NE(run.err.find("error:"), std::string::npos) << run.err;
    EXPECT_EQ(run.nStatus, 1);
}

} // namespace
