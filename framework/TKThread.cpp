/*
 * Runs a worker's Run on a detached thread, so nothing joins it, and tracks its span in an atomic
 * flag.
 */
#include "framework/TKThread.h"

#include <sched.h>

TKThread::TKThread()
{
    pthread_attr_init(&m_attr);
    pthread_attr_setdetachstate(&m_attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setscope(&m_attr, PTHREAD_SCOPE_SYSTEM);
    pthread_attr_setschedpolicy(&m_attr, SCHED_OTHER);
}

TKThread::~TKThread()
{
    pthread_attr_destroy(&m_attr);
}

int TKThread::Start()
{
    return pthread_create(&m_thread, &m_attr, &TKThread::ThreadMain, this);
}

void* TKThread::ThreadMain(void* self)
{
    TKThread* thread = static_cast<TKThread*>(self);
    // Set by the new thread itself, so IsRunning may still be false just after Start.
    thread->m_bRunning.store(true);
    thread->Run();
    thread->m_bRunning.store(false);
    return nullptr;
}
