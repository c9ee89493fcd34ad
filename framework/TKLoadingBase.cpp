#include "framework/TKLoadingBase.h"

TKLoadingBase::TKLoadingBase() : TKGameLayer(nullptr) {}

TKLoadingBase* TKLoadingBase::create()
{
    return eng::createAutoreleased<TKLoadingBase>();
}
