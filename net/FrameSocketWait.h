#pragma once

#include <cstdint>
#include <vector>

#include <poll.h>

// The sockets read in a frame wait for data together. The first read step of a frame's pass
// polls every socket read in the last pass (and its own) at once, for up to the poll time; each
// later step of that pass takes what that poll found for its socket and makes no system call.
// So a frame waits once, however many sockets and read steps it has. Main thread only: a read
// step outside a frame's pass, or on another thread, polls its own socket as before.
class FrameSocketWait {
public:
    // Whether the owner's descriptor has bytes, an error or its end waiting. A second step of
    // the same owner in one pass finds nothing: what came after the poll waits for the next.
    static bool Readable(const void* owner, int fd, long pollMicroseconds);
    // The owner's descriptor is closed or gone.
    static void Forget(const void* owner);
    // One descriptor's own poll of at most `microseconds`: true when it can be read.
    static bool PollAlone(int fd, long microseconds);

private:
    struct Entry {
        const void* owner;
        int fd;
        short found; // what the pass's poll found, until the owner takes it
        uint64_t pass; // the last pass the owner read in
    };
    static Entry& Join(const void* owner, int fd, uint64_t pass);
    static void PollAll(uint64_t pass, long microseconds);

    static std::vector<Entry> s_entries;
    static std::vector<pollfd> s_polled; // the entries' descriptors, in their order
    static bool s_polledStale;            // the entries changed since s_polled was made
    static uint64_t s_polledPass;
};
