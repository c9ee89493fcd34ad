#include "framework/TKLayerServices.h"

TKLayerServices& TKLayerServices::Get()
{
    static TKLayerServices services;
    return services;
}

void TKLayerServices::Set(const TKLayerServices& services) { Get() = services; }

void TKLayerServices::Reset() { Get() = TKLayerServices(); }
