#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Ref.h"

using eng::AutoreleasePool;
using eng::Ref;

namespace {

// Notes its own destruction; may hand another object to the process-wide pool while dying.
struct Probe : Ref {
    explicit Probe(std::vector<int>* died = nullptr, int id = 0, Probe* heir = nullptr)
        : died(died), id(id), heir(heir) {}
    ~Probe() override
    {
        if (died)
            died->push_back(id);
        if (heir)
            heir->autorelease();
    }
    std::vector<int>* died;
    int id;
    Probe* heir;
};

// Says so on stderr: checked from a child process that ends without draining the pool.
struct ExitProbe : Ref {
    ~ExitProbe() override { std::fputs("released at exit\n", stderr); }
};

} // namespace

TEST(AutoreleasePool, DestroyedPoolReleasesWhatItHolds)
{
    std::vector<int> died;
    auto* kept = new Probe(&died, 3);
    {
        AutoreleasePool pool;
        pool.addObject(new Probe(&died, 1));
        pool.addObject(new Probe(&died, 2));
        kept->retain();
        pool.addObject(kept);
        EXPECT_TRUE(died.empty());
    }
    EXPECT_EQ(died, (std::vector<int>{1, 2}));
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "an object retained elsewhere loses only the pool's reference";
    kept->release();
}

TEST(AutoreleasePool, ClearingStillReleasesEachFrameAndLaterAdditionsWait)
{
    std::vector<int> died;
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    auto* heir = new Probe(&died, 2);
    pool.addObject(new Probe(&died, 1, heir));
    pool.clear();
    EXPECT_EQ(died, (std::vector<int>{1}));
    EXPECT_TRUE(pool.contains(heir)) << "autoreleased while the pool cleared: waits for the next clear";
    pool.clear();
    EXPECT_EQ(died, (std::vector<int>{1, 2}));
    EXPECT_EQ(pool.size(), 0u);
}

TEST(AutoreleasePoolDeathTest, ProcessWidePoolIsReleasedAtProcessEnd)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            AutoreleasePool::getInstance().clear();
            (new ExitProbe())->autorelease();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "released at exit");
}
