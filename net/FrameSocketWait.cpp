#include "net/FrameSocketWait.h"

#include <algorithm>

#include "engine/2d/Scheduler.h"
#include "engine/base/Threads.h"

namespace {

constexpr short kWaiting = POLLIN | POLLERR | POLLHUP;

timespec limitOf(long microseconds) { return {0, std::max(0L, microseconds) * 1000}; }

} // namespace

std::vector<FrameSocketWait::Entry> FrameSocketWait::s_entries;
std::vector<pollfd> FrameSocketWait::s_polled;
uint64_t FrameSocketWait::s_polledPass = 0;
bool FrameSocketWait::s_polledStale = true;

bool FrameSocketWait::Readable(const void* owner, int fd, long pollMicroseconds)
{
    const uint64_t pass = eng::Scheduler::getMainThreadPass();
    if (pass == 0)
        return PollAlone(fd, pollMicroseconds);
    if (s_polledPass != pass) {
        Join(owner, fd, pass);
        PollAll(pass, pollMicroseconds);
    }
    Entry& entry = Join(owner, fd, pass);
    const bool waiting = (entry.found & kWaiting) != 0;
    entry.found = 0;
    return waiting;
}

void FrameSocketWait::Forget(const void* owner)
{
    if (!eng::isMainThread())
        return;
    s_entries.erase(std::remove_if(s_entries.begin(), s_entries.end(),
                                   [owner](const Entry& entry) { return entry.owner == owner; }),
                    s_entries.end());
    s_polledStale = true;
}

bool FrameSocketWait::PollAlone(int fd, long microseconds)
{
    pollfd entry{fd, POLLIN, 0};
    const timespec limit = limitOf(microseconds);
    if (ppoll(&entry, 1, &limit, nullptr) <= 0)
        return false;
    return (entry.revents & kWaiting) != 0;
}

// The owner's entry, made (with a look at its descriptor) when it joins after the pass's poll.
FrameSocketWait::Entry& FrameSocketWait::Join(const void* owner, int fd, uint64_t pass)
{
    for (Entry& entry : s_entries) {
        if (entry.owner == owner && entry.fd == fd) {
            entry.pass = pass;
            return entry;
        }
    }
    Forget(owner); // its descriptor changed
    const short found = s_polledPass == pass && PollAlone(fd, 0) ? POLLIN : 0;
    s_entries.push_back(Entry{owner, fd, found, pass});
    s_polledStale = true;
    return s_entries.back();
}

// One poll of the sockets read in the last pass or this one; the others have left the frame.
// The poll's list is made again only when the entries changed.
void FrameSocketWait::PollAll(uint64_t pass, long microseconds)
{
    const std::size_t before = s_entries.size();
    s_entries.erase(std::remove_if(s_entries.begin(), s_entries.end(),
                                   [pass](const Entry& entry) { return entry.pass + 1 < pass; }),
                    s_entries.end());
    s_polledStale = s_polledStale || s_entries.size() != before;
    if (s_polledStale) {
        s_polled.clear();
        for (const Entry& entry : s_entries)
            s_polled.push_back(pollfd{entry.fd, POLLIN, 0});
        s_polledStale = false;
    }
    const timespec limit = limitOf(microseconds);
    const int ready = ppoll(s_polled.data(), s_polled.size(), &limit, nullptr);
    for (std::size_t i = 0; i < s_entries.size(); ++i)
        s_entries[i].found = ready > 0 ? s_polled[i].revents : 0;
    s_polledPass = pass;
}
