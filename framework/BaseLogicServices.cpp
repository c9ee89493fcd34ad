/*
 * Keeps one table of slots for the whole program, built at the first Get().
 */
#include "framework/BaseLogicServices.h"

BaseLogicServices& BaseLogicServices::Get()
{
    static BaseLogicServices s_services;
    return s_services;
}

void BaseLogicServices::Set(const BaseLogicServices& services)
{
    Get() = services;
}

void BaseLogicServices::Reset()
{
    Get() = BaseLogicServices();
}
