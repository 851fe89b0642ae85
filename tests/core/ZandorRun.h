// A fixture for tests that run the zandor program: each test gets its own
// working, temporary and state directories, so that what a run leaves
// behind can be seen.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Cp1251.h"
#include "TempDir.h"
#include "tooltest/ToolRun.h"

// What a command line zandor cannot take gives: the usage box as it always
// was, then where the whole help is.
inline const std::string kUsage = ToUtf8(std::string(
    "Формат вызов из командной строки:\nZandor.exe <исходный файл.md> <выходной файл.с>\n"
    "При этом в каталоге запуска должны находиться служебные программы программы:\t\t\t\n"
    "stgpick.exe\ninfrax.exe\n"
    "Справка: zandor --help\n"_w));

class CZandorRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TMPDIR", m_temp.Path().c_str(), 1);
        setenv("XDG_STATE_HOME", m_state.Path().c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("TMPDIR");
        unsetenv("XDG_STATE_HOME");
    }
    tooltest::CRun Zand(const std::vector<std::string>& args) { return tooltest::RunTool("zandor", args, m_work.Path()); }

    CTempDir m_work, m_temp, m_state;
};
