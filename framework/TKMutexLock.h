#pragma once

#include <pthread.h>

// Plain non-recursive mutex guarding the queues shared with worker threads.
// Also usable with std::lock_guard / std::unique_lock (lock / unlock).
class TKMutexLock {
public:
    TKMutexLock();
    ~TKMutexLock();
    TKMutexLock(const TKMutexLock&) = delete;
    TKMutexLock& operator=(const TKMutexLock&) = delete;

    void Lock();
    void UnLock();

    void lock() { Lock(); }
    void unlock() { UnLock(); }

private:
    pthread_mutex_t m_mutex;
};
