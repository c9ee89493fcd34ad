#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Ref.h"
#include "support/AllocationCount.h"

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

// Every frame clears the pool: its room stays for the next frame, which hands over as many
// objects without allocating for them.
TEST(AutoreleasePool, ClearingKeepsTheRoomForTheNextFrame)
{
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    std::vector<int> died;
    std::vector<Probe*> kept;
    for (int i = 0; i < 20; ++i)
        kept.push_back(new Probe(&died, i));
    auto frame = [&] {
        for (Probe* probe : kept) {
            probe->retain();
            probe->autorelease();
        }
        pool.clear();
    };
    frame();
    eng::test::AllocationCount::start();
    frame();
    frame();
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
    for (Probe* probe : kept) {
        EXPECT_EQ(1u, probe->getReferenceCount());
        probe->release();
    }
    EXPECT_EQ(20u, died.size());
}

// An object whose release clears the pool again: what waited goes then, and the rest of the
// first batch is still released once.
TEST(AutoreleasePool, AClearFromAReleaseReleasesWhatWaitedAndTheBatchGoesOn)
{
    struct Clearing : Probe {
        Clearing(std::vector<int>* died, int id, Probe* waiting) : Probe(died, id), waiting(waiting) {}
        ~Clearing() override
        {
            waiting->autorelease();
            AutoreleasePool::getInstance().clear();
        }
        Probe* waiting;
    };
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    pool.clear();
    std::vector<int> died;
    pool.addObject(new Clearing(&died, 1, new Probe(&died, 3)));
    pool.addObject(new Probe(&died, 2));
    pool.clear();
    EXPECT_EQ(died, (std::vector<int>{3, 1, 2}));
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
