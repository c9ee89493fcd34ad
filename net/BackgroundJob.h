#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One job at a time on a thread of its own, beside the thread that posts it: `Post` hands a job
// over and returns at once, `Wait` returns its result once it has run. One thread posts and
// waits; a job is waited for before the next is posted. The thread starts with the first job;
// when it cannot be started the job runs inside `Post`.
class BackgroundJob {
public:
    BackgroundJob() = default;
    ~BackgroundJob();
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    void Post(std::function<int()> job);
    // False when no job is outstanding; otherwise waits for it and gives its result.
    bool Wait(int& result);

private:
    void Loop();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::function<int()> m_job; // posted, not yet taken by the thread
    bool m_bOutstanding = false;
    bool m_bDone = false;
    bool m_bQuit = false;
    int m_iResult = 0;
    std::thread m_thread;
};
