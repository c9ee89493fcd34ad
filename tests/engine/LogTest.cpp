#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "support/AllocationCount.h"

namespace {

// Lines are formatted into a buffer kept per thread: a line no longer than the ones before it
// reaches the sinks without allocating.
TEST(Log, ALineNoLongerThanEarlierOnesAllocatesNothing)
{
    std::size_t lengths = 0;
    int lines = 0;
    const int sink = eng::addLogSink([&](const std::string& line) {
        lengths += line.size();
        ++lines;
    });
    eng::setConsoleLogEnabled(false);
    eng::log("a seat's countdown at %d seconds, shown on seat %d of the table", 10, 3);
    eng::test::AllocationCount::start();
    eng::log("a seat's countdown at %d seconds", 9);
    eng::log("the turn of seat %d", 2);
    const long made = eng::test::AllocationCount::stop();
    eng::setConsoleLogEnabled(true);
    eng::removeLogSink(sink);
    EXPECT_EQ(0, made);
    EXPECT_EQ(3, lines);
    EXPECT_EQ(std::string("a seat's countdown at 10 seconds, shown on seat 3 of the table").size() +
                  std::string("a seat's countdown at 9 seconds").size() + std::string("the turn of seat 2").size(),
              lengths);
}

// Longer than the buffer on the stack: the whole line still arrives.
TEST(Log, ALongLineArrivesWhole)
{
    std::string got;
    const int sink = eng::addLogSink([&](const std::string& line) { got = line; });
    eng::setConsoleLogEnabled(false);
    const std::string word(700, 'x');
    eng::log("<%s>", word.c_str());
    eng::setConsoleLogEnabled(true);
    eng::removeLogSink(sink);
    EXPECT_EQ("<" + word + ">", got);
}

} // namespace
