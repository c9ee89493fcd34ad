#pragma once

#include <atomic>
#include <pthread.h>

// Base of worker thread objects: Start runs Run once on a detached POSIX thread.
// The object must outlive its thread.
class TKThread {
public:
    TKThread();
    virtual ~TKThread();
    TKThread(const TKThread&) = delete;
    TKThread& operator=(const TKThread&) = delete;

    // 0 on success, else the POSIX error number.
    int Start();
    // Does nothing; a worker ends by returning from Run.
    void Stop() {}
    bool IsRunning() const { return m_bRunning.load(); }

    static void* ThreadMain(void* self);

protected:
    virtual void Run() {}

private:
    pthread_t m_thread{};
    pthread_attr_t m_attr;
    std::atomic<bool> m_bRunning{false};
};
