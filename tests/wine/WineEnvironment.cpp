// The Wine tests skip themselves, with the reason, when wine-prefix.sh found
// that Wine cannot start. Every Wine program they start gets the X display
// of the prefix: the first one that needs the desktop starts Wine's desktop
// process, and one started without a display would leave every later window
// without one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tooltest/ToolRun.h"

namespace {

class CWine : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string why = ReadFile(ZANDOR_WINE_PREFIX ".cannot-start");
        if (!why.empty())
            GTEST_SKIP() << why;
        std::string display = ReadFile(ZANDOR_WINE_PREFIX ".display");
        while (!display.empty() && (display.back() == '\n' || display.back() == '\r'))
            display.pop_back();
        if (!display.empty())
            setenv("DISPLAY", (":" + display).c_str(), 1);
    }
};

const auto* const g_wine = ::testing::AddGlobalTestEnvironment(new CWine);

} // namespace
