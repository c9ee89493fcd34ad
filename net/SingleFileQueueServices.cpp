#include "net/SingleFileQueueServices.h"

SingleFileQueueServices& SingleFileQueueServices::Get()
{
    static SingleFileQueueServices services;
    return services;
}

void SingleFileQueueServices::Set(const SingleFileQueueServices& services) { Get() = services; }

void SingleFileQueueServices::Reset() { Get() = SingleFileQueueServices(); }
