/*
 * Connects the login screen to the scene's service table and hands LoginLayer a function that
 * opens the phone window in login mode; the window's callback holds its own copy of the confirm
 * function and passes the entered texts through it.
 */
#include "login/LoginRegistration.h"

#include "lobby/profile/LobbyPhoneLayer.h"
#include "login/LoginLayer.h"
#include "login/LoginResourceRegistration.h"
#include "scene/SceneServices.h"

void RegisterLoginServices()
{
    SceneServices::Get().createLoginLayer = []() -> TKGameLayer* { return new LoginLayer(); };
    RegisterLoginResourceServices();
    LoginLayer::s_openPhoneWindow = [](LoginLayer* screen, const LoginLayer::PhoneConfirm& confirm) {
        auto* phone = new LobbyPhoneLayer();
        phone->m_iPhoneMode = LobbyPhoneLayer::kModeLogin;
        screen->addChild(phone);
        phone->release();
        phone->m_phoneLoginCallback = [confirm](char* number, char* text, bool isPassword) {
            confirm(number, text, isPassword);
        };
    };
}
