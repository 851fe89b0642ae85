// The Wine tests skip themselves, with the reason, when wine-prefix.sh found
// that Wine cannot start.
#include <gtest/gtest.h>

#include "tooltest/ToolRun.h"

namespace {

class CWine : public ::testing::Environment {
public:
    void SetUp() override
    {
        const std::string why = ReadFile(ZANDOR_WINE_PREFIX ".cannot-start");
        if (!why.empty())
            GTEST_SKIP() << why;
    }
};

const auto* const g_wine = ::testing::AddGlobalTestEnvironment(new CWine);

} // namespace
