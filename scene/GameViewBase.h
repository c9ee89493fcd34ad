#pragma once

#include "framework/TKGameLayer.h"
#include "scene/GameRecords.h"

class GameSceneBase;
class TKLoadingBase;

// Base of every game view. The connection, authentication and message pump are added on top
// of this; here: the shared game records and the scene's entry points into a view.
class GameViewBase : public TKGameLayer {
public:
    static constexpr const char* kSettingFile = "setting.conf";

    GameViewBase(GameSceneBase* scene, TKLoadingBase* loading);

    // The per-frame pass (socket reads, heartbeat, message release) of an online view.
    virtual void GameUpdate(float dt);
    virtual void CallBackGameEnterBackGround() {}
    virtual void CallBackGameEnterForeGround() {}
    // A game's button that turns the screen: the scene turns the device and makes the view again.
    void ChangeDeviceOrientation(eng::Ref* sender);
    const char* GetLogClassName() const override { return "GameViewBase"; }

    static void IniParaInfo(UserLoginData* login);
    static void ReadLocalSetting();
    static void WriteSettingInfo();
    static void AddAllWinNum(int count) { m_GlobalInfo.m_iAllWinNum += count; }
    static int SetLobbyPropTips(int lobby, int prop);
    static void SetLobbyShowGamePavilion();

    static GlobalInfo m_GlobalInfo;

protected:
    GameSceneBase* m_pScene = nullptr;
};
