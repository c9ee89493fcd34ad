/*
 * Takes the place of ppoll in the binary and passes calls on to the next definition, which dlsym
 * finds; the count is thread-local, so a thread sees just its own polls.
 */
#include "tests/net/PollCount.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>

#include <atomic>

namespace {

using PollFunction = int (*)(pollfd*, nfds_t, const timespec*, const sigset_t*);

thread_local bool t_counting = false;
thread_local long t_polls = 0;
std::atomic<PollFunction> g_realPoll{nullptr};

PollFunction realPoll()
{
    PollFunction real = g_realPoll.load(std::memory_order_acquire);
    if (!real) {
        real = reinterpret_cast<PollFunction>(::dlsym(RTLD_NEXT, "ppoll"));
        g_realPoll.store(real, std::memory_order_release);
    }
    return real;
}

} // namespace

extern "C" int ppoll(pollfd* fds, nfds_t count, const timespec* timeout, const sigset_t* mask)
{
    // A null timeout waits without limit and is counted; one of 0 seconds and 0 nanoseconds
    // returns at once and is not.
    if (t_counting && (!timeout || timeout->tv_sec > 0 || timeout->tv_nsec > 0))
        ++t_polls;
    return realPoll()(fds, count, timeout, mask);
}

namespace nettest {

void PollCount::start()
{
    realPoll();
    t_polls = 0;
    t_counting = true;
}

long PollCount::stop()
{
    t_counting = false;
    return t_polls;
}

} // namespace nettest
