// A fixture for tests that run the zandor program: each test gets its own
// working, temporary and state directories, so that what a run leaves
// behind can be seen.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "tooltest/ToolRun.h"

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
