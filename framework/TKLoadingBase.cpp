#include "framework/TKLoadingBase.h"

TKLoadingBase::TKLoadingBase() : TKGameLayer(nullptr) {}

TKLoadingBase* TKLoadingBase::create()
{
    auto* loading = new TKLoadingBase();
    if (!loading->init()) {
        delete loading;
        return nullptr;
    }
    loading->autorelease();
    return loading;
}
