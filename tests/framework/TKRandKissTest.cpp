/*
 * Checks the random generator draw by draw against a separate model, then the one-time clock
 * seeding behind TKRand, and last the restart of a thread. TKRand works on the global g_RandKiss,
 * so the fixture resets it around each test; otherwise an earlier seed would decide the values.
 */
#include <atomic>

#include <gtest/gtest.h>

#include "framework/TKMutexLock.h"
#include "framework/TKRandKiss.h"
#include "framework/TKThread.h"
#include "support/Host.h"

namespace {

// Independent model of the generator.
struct Kiss {
    uint64_t x = 123456789, y = 362436, z = 521288629, c = 7654321;
    uint64_t next()
    {
        x = x * 69069 + 12345;
        y ^= y << 13;
        y ^= y >> 17;
        y ^= y << 5;
        // All state stays 64 bits wide: the product wraps modulo 2^64, z keeps all of t, and the
        // carry is its upper half. Cutting z to 32 bits would change the sequence.
        uint64_t t = z * 698769069 + c;
        c = t >> 32;
        z = t;
        return x + y + z;
    }
};

class TKRandKissTest : public ::testing::Test {
protected:
    void SetUp() override { g_RandKiss.Reset(); }
    void TearDown() override { g_RandKiss.Reset(); }

    eng::test::Host host;
};

TEST_F(TKRandKissTest, ValuesFromTheInitialState)
{
    TKRandKiss kiss;
    EXPECT_EQ(kiss.RandKiss(), 364268994442215174ULL);
    EXPECT_EQ(kiss.RandKiss(), 5441394207916703891ULL);
    EXPECT_EQ(kiss.RandKiss(), 12123595666219943680ULL);
    Kiss model;
    TKRandKiss again;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(again.RandKiss(), model.next()) << i;
}

TEST_F(TKRandKissTest, SeededOnceFromTheWallClock)
{
    host.setWall(3.0 * (1 << 29));  // low 29 bits of the seconds are 0
    EXPECT_EQ(TKRand(100), 53);
    Kiss model;
    model.c = 0;
    // Stands for the draw TKRand(100) already took, so both sequences are level again. The new
    // clock value below must not matter.
    model.next();
    host.setWall(1234567.0);
    for (int n : {7, 1000, 1, 2147483647})
        EXPECT_EQ(TKRand(n), static_cast<int>(model.next() % static_cast<uint64_t>(n)));
    EXPECT_TRUE(g_RandKiss.seeded);
}

TEST_F(TKRandKissTest, SeedUsesLow29Bits)
{
    host.setWall(1767225600.0);
    TKRand(10);
    Kiss model;
    // 1767225600 is 3 * 2^29 + 156612864, so the carry starts as 156612864. It goes straight into
    // the first z, which is why comparing z proves the seed.
    model.c = 1767225600ULL & 0x1FFFFFFFULL;
    model.next();
    EXPECT_EQ(g_RandKiss.z, model.z);
}

TEST_F(TKRandKissTest, SmallRanges)
{
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(TKRand(1), 0);
    const uint64_t z = g_RandKiss.z;
    EXPECT_EQ(TKRand(0), 0);
    EXPECT_EQ(TKRand(-3), 0);
    EXPECT_EQ(g_RandKiss.z, z);  // no draw
}

class CountingThread : public TKThread {
public:
    std::atomic<int> runs{0};
    TKMutexLock lock;
    int guarded = 0;

protected:
    void Run() override
    {
        lock.Lock();
        ++guarded;
        lock.UnLock();
        // Counted last, so a test that sees the new value knows the guarded part is done.
        ++runs;
    }
};

TEST_F(TKRandKissTest, ThreadRunsOnceAndStartsAgain)
{
    CountingThread thread;
    ASSERT_EQ(thread.Start(), 0);
    ASSERT_TRUE(host.pumpUntil([&] { return thread.runs == 1 && !thread.IsRunning(); }));
    ASSERT_EQ(thread.Start(), 0);
    ASSERT_TRUE(host.pumpUntil([&] { return thread.runs == 2 && !thread.IsRunning(); }));
    std::lock_guard<TKMutexLock> guard(thread.lock);
    EXPECT_EQ(thread.guarded, 2);
}

} // namespace
