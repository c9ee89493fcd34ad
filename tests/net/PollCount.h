#pragma once

// Counts the polls with a time limit (ppoll with a non-zero time-out) made on the calling thread
// between start and stop. A binary that links it has ppoll replaced by a counting one that
// forwards to the C library's; other threads are never counted.
namespace nettest {

class PollCount {
public:
    static void start();
    // The waiting polls made since start; counting ends.
    static long stop();
};

} // namespace nettest
