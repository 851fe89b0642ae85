// zandor.exe --ert under Wine against the Linux zandor: Cyrillic names for
// the .ert, the templates and the output, the same project apart from the
// line ends of the generated files, the same messages and exit statuses.
#include <gtest/gtest.h>

#include "tooltest/ToolRun.h"
#include "support/ErtProject.h"
#include "wine/LinuxZandor.h"
#include "Cp1251.h"

namespace {

using namespace tooltest;

const fs::path kErtFixtures = fs::path(ZANDOR_TESTS_DIR) / "fixtures" / "ert";

bool IsGenerated(const std::string& name)
{
    return name == "Dialog.rc" || name == "Resource.h" || name == "DialogDlg.h" || name == "DialogDlg.cpp";
}

class ErtExe : public ::testing::Test {
protected:
    void SetUp() override { MakeTemplates(Templates()); }

    fs::path Templates() const { return m_work.Path() / "Шаблоны"; }

    // Both programs compile ert into directories of their own, the
    // templates named with a trailing separator; the Windows one's project
    // is the Linux one's with CR LF in the generated files.
    void ExpectTheLinuxProject(const fs::path& ert)
    {
        const fs::path linux = m_work.Path() / "Linux";
        const fs::path windows = m_work.Path() / "Проект";
        fs::remove_all(linux);
        fs::remove_all(windows);
        const CRun expected = RunLinuxZandor(
            {"--ert", ert.string(), "--templates", Templates().string() + "/", "-o", linux.string()}, m_work.Path());
        ASSERT_EQ(expected.nStatus, 0) << expected.err;
        const CRun run = RunTool(
            "zandor", {"--ert", Arg(ert), "--templates", Arg(Templates()) + "\\", "-o", Arg(windows)}, m_work.Path());
        EXPECT_EQ(run.nStatus, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
        EXPECT_EQ(run.err, expected.err);

        std::map<std::string, std::string> project = Snapshot(linux);
        size_t nGenerated = 0;
        for (auto& [name, text] : project) {
            if (IsGenerated(name)) {
                text = WindowsLines(text);
                ++nGenerated;
            }
        }
        EXPECT_EQ(nGenerated, 4u);
        EXPECT_EQ(Snapshot(windows), project);
    }

    CTempDir m_work;
};

TEST_F(ErtExe, CompilesWithCyrillicPathsAsOnLinux)
{
    const fs::path ert = m_work.Path() / "Обработки" / "Форма.ert";
    fs::create_directories(ert.parent_path());
    fs::copy_file(kErtFixtures / "form.ert", ert);
    ExpectTheLinuxProject(ert);
}

// Several of them have Cyrillic names of their own.
TEST_F(ErtExe, CompilesTheRealFilesOfTheCorpusAsOnLinux)
{
    if (!fs::exists(Corpus() / "ert"))
        GTEST_SKIP() << "no corpus at " << Corpus();
    for (const CCorpusFile& file : CorpusFiles({"ert"})) {
        SCOPED_TRACE(file.key);
        ExpectTheLinuxProject(file.path);
    }
}

// Relative names, made absolute by both programs against the same directory;
// the Windows message names each file through drive Z: with backslashes.
TEST_F(ErtExe, TellsErrorsAsOnLinux)
{
    fs::copy_file(kErtFixtures / "form.ert", m_work.Path() / "Форма.ert");
    fs::copy_file(kErtFixtures / "badmodule.ert", m_work.Path() / "Ошибка.ert");
    WriteFile(m_work.Path() / "Текст.ert", "Процедура А()\r\n"_w);
    fs::create_directory(m_work.Path() / "Пусто");
    const struct {
        const char* what;
        std::vector<std::string> args;
        int nStatus;
        // What the message names, relative to the work directory.
        std::vector<std::string> named;
    } cases[] = {
        {"no such ert", {"--ert", "Нет.ert", "--templates", "Шаблоны", "-o", "Проект"}, 1, {"Нет.ert"}},
        {"a template missing", {"--ert", "Форма.ert", "--templates", "Пусто", "-o", "Проект"}, 1,
            {"Пусто/Dialog.rc"}},
        {"no compound file", {"--ert", "Текст.ert", "--templates", "Шаблоны", "-o", "Проект"}, 1, {"Текст.ert"}},
        {"a source error", {"--ert", "Ошибка.ert", "--templates", "Шаблоны", "-o", "Проект"}, 1, {"Ошибка.ert"}},
        {"output into the templates", {"--ert", "Форма.ert", "--templates", "Шаблоны", "-o", "Шаблоны"}, 1,
            {"Шаблоны/Dialog.rc"}},
        {"no templates", {"--ert", "Форма.ert", "-o", "Проект"}, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun expected = RunLinuxZandor(c.args, m_work.Path());
        EXPECT_EQ(expected.nStatus, c.nStatus);
        std::string err = expected.err;
        for (const std::string& name : c.named) {
            const std::string linux = (m_work.Path() / name).string();
            const size_t pos = err.find(linux);
            ASSERT_NE(pos, std::string::npos) << err;
            err.replace(pos, linux.size(), Arg(m_work.Path() / name));
        }
        const CRun run = RunTool("zandor", c.args, m_work.Path());
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_NE(run.err, "");
        EXPECT_EQ(run.err, err);
        EXPECT_EQ(run.out, expected.out);
        EXPECT_FALSE(fs::exists(m_work.Path() / "Проект"));
    }
}

} // namespace
