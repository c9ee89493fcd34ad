#include "login/LoginRegistration.h"

#include "login/LoginLayer.h"
#include "login/LoginResourceRegistration.h"
#include "scene/SceneServices.h"

void RegisterLoginServices()
{
    SceneServices::Get().createLoginLayer = []() -> TKGameLayer* { return new LoginLayer(); };
    RegisterLoginResourceServices();
}
