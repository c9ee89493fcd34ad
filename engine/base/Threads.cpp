/*
 * Remembers one thread id, taken at static initialisation and replaced by markMainThread, and
 * compares callers against it.
 */
#include "engine/base/Threads.h"

#include <mutex>
#include <thread>

namespace eng {

namespace {
std::thread::id g_mainThread = std::this_thread::get_id();
}

void markMainThread()
{
    g_mainThread = std::this_thread::get_id();
}

bool isMainThread()
{
    return std::this_thread::get_id() == g_mainThread;
}

} // namespace eng
