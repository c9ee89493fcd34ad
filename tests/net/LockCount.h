#pragma once

// Counts the mutex locks (pthread_mutex_lock, which std::mutex and TKMutexLock both take) made
// on the calling thread between start and stop. A binary that links it has pthread_mutex_lock
// replaced by a counting one that forwards to the C library's; other threads are never counted.
namespace nettest {

class LockCount {
public:
    static void start();
    // The locks taken since start; counting ends.
    static long stop();
};

} // namespace nettest
