#include "net/BackgroundJob.h"

#include <system_error>
#include <utility>

BackgroundJob::~BackgroundJob()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bQuit = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundJob::Post(std::function<int()> job)
{
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { Loop(); });
        } catch (const std::system_error&) {
            const int result = job();
            std::lock_guard<std::mutex> lock(m_lock);
            m_bOutstanding = true;
            m_bDone = true;
            m_iResult = result;
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_job = std::move(job);
        m_bOutstanding = true;
        m_bDone = false;
    }
    m_changed.notify_all();
}

bool BackgroundJob::Wait(int& result)
{
    std::unique_lock<std::mutex> lock(m_lock);
    if (!m_bOutstanding)
        return false;
    m_changed.wait(lock, [this] { return m_bDone; });
    m_bOutstanding = false;
    result = m_iResult;
    return true;
}

void BackgroundJob::Loop()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_bQuit || m_job; });
        if (!m_job)
            return;
        std::function<int()> job = std::move(m_job);
        m_job = nullptr;
        lock.unlock();
        const int result = job();
        lock.lock();
        m_iResult = result;
        m_bDone = true;
        m_changed.notify_all();
    }
}
