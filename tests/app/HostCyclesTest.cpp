#include <malloc.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostOptions.h"
#include "app/HostRunner.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "net/TKFileDowndloader.h"
#include "support/Host.h"
#include "support/TempDir.h"

namespace {

// Bytes the allocator holds for the program, after handing free memory back.
long heapInUse()
{
    malloc_trim(0);
    return static_cast<long>(mallinfo2().uordblks);
}

// The app started and stopped again and again in one process: each run goes from the login
// screen through an offline match to its result screen and back out.
class HostCyclesTest : public ::testing::Test {
protected:
    void cycle()
    {
        HostOptions options;
        const std::vector<std::string> args = {"--res", eng::test::Host::resDir(), "--writable", temp.file("w")};
        ASSERT_EQ(options.parse(args, [](const char*) -> const char* { return nullptr; }), HostOptions::Result::Run);
        {
            HostRunner runner(options);
            ASSERT_EQ(runner.run(), 0);
        }
        TKFileDowndloader::destroyInstance();
        eng::Settings::destroyInstance();
        eng::Files::destroyInstance();
    }

    eng::test::TempDir temp;
};

TEST_F(HostCyclesTest, TheHeapStaysFlatOverManyStartsAndStops)
{
    constexpr int kWarmUp = 3;
    constexpr int kCycles = 6;
    // A run used to keep about 14 kB; what the allocator itself drifts by stays far below this.
    constexpr long kAllowedPerCycle = 4096;
    for (int i = 0; i < kWarmUp; ++i)
        ASSERT_NO_FATAL_FAILURE(cycle());
    const long before = heapInUse();
    for (int i = 0; i < kCycles; ++i)
        ASSERT_NO_FATAL_FAILURE(cycle());
    const long growth = heapInUse() - before;
    EXPECT_LT(growth, kAllowedPerCycle * kCycles) << growth << " bytes kept over " << kCycles << " runs";
}

} // namespace
