#pragma once

// Counts the allocations (every form of operator new) made on the calling thread between start
// and stop. A binary that uses it has the global operator new replaced by a counting one that
// allocates with malloc; other threads are never counted.
namespace eng::test {

class AllocationCount {
public:
    static void start();
    // The allocations since start; counting ends.
    static long stop();
    // With a limit above 0 the call stacks of that many counted allocations go to stderr.
    static void traceNext(long allocations);
};

} // namespace eng::test
