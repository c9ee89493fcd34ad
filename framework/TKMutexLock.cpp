#include "framework/TKMutexLock.h"

TKMutexLock::TKMutexLock()
{
    pthread_mutex_init(&m_mutex, nullptr);
}

TKMutexLock::~TKMutexLock()
{
    pthread_mutex_destroy(&m_mutex);
}

void TKMutexLock::Lock()
{
    pthread_mutex_lock(&m_mutex);
}

void TKMutexLock::UnLock()
{
    pthread_mutex_unlock(&m_mutex);
}
