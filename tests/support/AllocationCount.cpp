/*
 * Replaces the global operator new and delete with versions that count allocations while the
 * calling thread's flag is set. Both allocation helpers check that flag, then take memory from
 * malloc or posix_memalign, so the delete forms here can all end in free. Flag and count are
 * thread-local, so start and stop have to run on the same thread, while the trace budget is one
 * global shared by the whole process.
 */
#include "support/AllocationCount.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

thread_local bool t_counting = false;
thread_local long t_allocations = 0;
long g_traceLeft = 0;

void noteAllocation()
{
    ++t_allocations;
    if (g_traceLeft <= 0)
        return;
    --g_traceLeft;
    t_counting = false; // the trace's own allocations are not counted
    void* frames[40];
    const int depth = ::backtrace(frames, 40);
    std::fprintf(stderr, "allocation %ld:\n", t_allocations);
    ::backtrace_symbols_fd(frames, depth, 2);
    // Setting true instead of a saved value is enough, because both callers get here only with the
    // flag set.
    t_counting = true;
}

void* allocate(std::size_t size)
{
    if (t_counting)
        noteAllocation();
    // malloc(0) may return null, which would read as a failure here, so an empty request asks for
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    if (t_counting)
        noteAllocation();
    void* p = nullptr;
    // posix_memalign refuses alignments below the pointer size: with 8-byte pointers a request for
    // 4 becomes 8, and 64 stays 64.
    const std::size_t alignment = std::max(static_cast<std::size_t>(align), sizeof(void*));
    if (::posix_memalign(&p, alignment, size ? size : 1) == 0)
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would terminate the program, so bad_alloc becomes
    // null here.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace eng::test {

void AllocationCount::start()
{
    t_allocations = 0;
    t_counting = true;
}

long AllocationCount::stop()
{
    t_counting = false;
    return t_allocations;
}

void AllocationCount::traceNext(long allocations) { g_traceLeft = allocations; }

} // namespace eng::test
