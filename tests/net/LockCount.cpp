/*
 * Takes the place of pthread_mutex_lock in the binary, adds to a thread-local total while that
 * thread is counting, and passes the call on to the next definition, which dlsym finds.
 */
#include "tests/net/LockCount.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

namespace {

using LockFunction = int (*)(pthread_mutex_t*);

thread_local bool t_counting = false;
thread_local long t_locks = 0;
std::atomic<LockFunction> g_realLock{nullptr};

LockFunction realLock()
{
    LockFunction real = g_realLock.load(std::memory_order_acquire);
    if (!real) {
        real = reinterpret_cast<LockFunction>(::dlsym(RTLD_NEXT, "pthread_mutex_lock"));
        g_realLock.store(real, std::memory_order_release);
    }
    return real;
}

} // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    if (t_counting)
        ++t_locks;
    return realLock()(mutex);
}

namespace nettest {

void LockCount::start()
{
    // Looked up before counting begins, so locks taken during the lookup stay out of the total.
    realLock();
    t_locks = 0;
    t_counting = true;
}

long LockCount::stop()
{
    t_counting = false;
    return t_locks;
}

} // namespace nettest
