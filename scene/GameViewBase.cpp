/*
 * Runs a game view's stay on the stage and fills the static m_GlobalInfo, the record of user,
 * proxy and sound values that views share. IniParaInfo rebuilds that record from a login, and the
 * constructor reads the sound values into it again. onEnter resets the counters of the stay and
 * starts the frame updates, which update passes to the virtual GameUpdate. onExit stops the
 * updates, lets the animation node go and closes both sockets. The remaining functions store the
 * screen orientation, the sound settings and the lobby hints.
 */
#include "scene/GameViewBase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/files/Files.h"
#include "engine/files/Settings.h"
#include "framework/TKRemoveChildManage.h"
#include "scene/GameSceneBase.h"
#include "framework/SoundManage.h"
#include "framework/TKConf.h"
#include "framework/TKLocalData.h"
#include "net/TcpClientSock.h"
#include "scene/AniManage.h"

GlobalInfo GameViewBase::m_GlobalInfo = [] {
    GlobalInfo info{};
    info.m_fOpenMusic = 0.5f;
    info.m_fOpenSound = 0.5f;
    return info;
}();

GameViewBase::GameViewBase(GameSceneBase* scene, TKLoadingBase* loading) : TKGameLayer(loading), m_pScene(scene)
{
    // Without a user the view gets game type 1, for which ConnectMainSocket reports success
    // without connecting to a server.
    if (m_GlobalInfo.m_iUserID == 0)
        m_GlobalInfo.m_iGameType = 1;
    std::srand(static_cast<unsigned>(eng::Clock::getInstance().nowTimeT()));
    setKeypadEnabled(true);
    ReadLocalSetting();
    ClearDataBeforeEnter();
}

GameViewBase::~GameViewBase()
{
    // After onExit the socket pointers are normally null and this does nothing; it matters for a
    // view deleted without having left the stage.
    CloseAllSocketConnect(false);
}

int GameViewBase::m_iRoomShowDuiHuanBox = 0;

void GameViewBase::onEnter()
{
    TKGameLayer::onEnter();
    m_iRoomShowDuiHuanBox = 0;
    m_dLastTestReqTime = 0;
    m_dLastTestResTime = 0;
    m_iTestCount = 0;
    if (m_pDebugLabel) {
        m_pDebugLabel->removeFromParent();
        m_pDebugLabel = nullptr;
    }
    // Order 1000 puts the animations above the view's lower children but below the debug label,
    // which is added at 10000.
    if (!m_pAniManage) {
        m_pAniManage = new AniManage();
        addChild(m_pAniManage, 1000);
    }
    scheduleUpdate();
}

void GameViewBase::onExit()
{
    unscheduleUpdate();
    if (m_pAniManage) {
        m_pAniManage->removeFromParentAndCleanup(true);
        // Removal from the parent gives up the parent's reference; this gives up the one that came
        // with new in onEnter.
        m_pAniManage->release();
        m_pAniManage = nullptr;
    }
    CloseAllSocketConnect(false);
    m_iServerIndex = 0;
    GlobalInfo& info = m_GlobalInfo;
    const auto now = static_cast<int32_t>(eng::Clock::getInstance().nowSeconds());
    // Proxy mode lasts one hour from its start: after 3600 seconds it stays, after 3601 it ends. A
    // start time of 0 means that no hour is running.
    if (info.m_iUseProxyTime >= 1 && now - info.m_iUseProxyTime > 3600) {
        info.m_bUseProxy = false;
        info.m_iUseProxyTime = 0;
    }
    TKGameLayer::onExit();
}

void GameViewBase::update(float dt)
{
    GameUpdate(dt);
}

void GameViewBase::ChangeDeviceOrientation(eng::Ref*)
{
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene)
        return;
    setVisible(false);
    scene->ChangeDeviceOrientation(false);
    const std::string key = "key_int_device_orientation_" + std::to_string(m_GlobalInfo.m_iEnterGameID);
    // The orientation is read after the scene has turned, so the stored value is the new one, kept
    // separately for each game id.
    eng::Settings::getInstance()->setIntegerForKey(key, GameSceneBase::m_iGameOrientation);
    eng::Settings::getInstance()->flush();
    if (getParent())
        TKRemoveChildManage::sharedRemoveChildManage()->RemoveChild(this, getParent());
    // Called through the local pointer, since this view has already been handed over for removal
    // and its members must not be used any more.
    scene->ReCreateGameView();
}

void GameViewBase::IniParaInfo(UserLoginData* login)
{
    // GlobalInfo must stay a plain record for this to be valid. Everything is lost here, sound
    // values included, hence the ReadLocalSetting at the end.
    std::memset(&m_GlobalInfo, 0, sizeof(m_GlobalInfo));
    GetConfValue(m_GlobalInfo.cUsection, sizeof(m_GlobalInfo.cUsection), "use_section", "agent.txt", "agent_info",
                 "release");
    if (login) {
        m_GlobalInfo.m_iEnterGameID = login->iEnterGameID;
        m_GlobalInfo.m_iUserID = login->iUserID;
        m_GlobalInfo.m_iSelfImageIndex = login->iImageIndex;
        m_GlobalInfo.m_iSelfMoney = login->iMoney;
        // The two counts of a launch record may add up beyond the field: held at its limits.
        const int64_t yb = static_cast<int64_t>(login->iYBNum) + login->iBankYBNum;
        // For example 2,000,000,000 + 500,000,000 is stored as 2,147,483,647.
        m_GlobalInfo.m_iSelfYB = static_cast<int32_t>(std::clamp<int64_t>(yb, INT32_MIN, INT32_MAX));
        CopyTokenField(m_GlobalInfo.m_szUserToken, sizeof(m_GlobalInfo.m_szUserToken), login->szUserToken,
                       sizeof(login->szUserToken));
        CopyTextField(m_GlobalInfo.szUserName, sizeof(m_GlobalInfo.szUserName), login->szUserName,
                      sizeof(login->szUserName));
    }
    m_GlobalInfo.m_iAllWinNum = TKLocalData::sharedLocalData()->getIntegerForKey("key_lobby_game_win_num", 0);
    ReadLocalSetting();
}

void GameViewBase::ReadLocalSetting()
{
    float music = 0.5f;
    float sound = 0.5f;
    bool musicOn = true;
    bool soundOn = true;
    SoundManage::shareSoundManage()->GetAllAttribute(music, sound, musicOn, soundOn);
    m_GlobalInfo.m_fOpenMusic = music;
    m_GlobalInfo.m_fOpenSound = sound;
    m_GlobalInfo.m_bOpenMusic = musicOn;
    m_GlobalInfo.m_bOpenSound = soundOn;
    m_GlobalInfo.m_bOpenEffect = true;
    m_GlobalInfo.m_iSoundType = 1;
    m_GlobalInfo.m_iShowType = 1;
}

void GameViewBase::WriteSettingInfo()
{
    const GlobalInfo& info = m_GlobalInfo;
    // Seven lines in a fixed order, the fifth a constant 1. Volumes become whole percentages with
    // the fraction cut off: 0.5 is written as 50.
    const std::string text = std::to_string(static_cast<int>(info.m_fOpenMusic * 100)) + "\n" +
                             std::to_string(static_cast<int>(info.m_fOpenSound * 100)) + "\n" +
                             std::to_string(info.m_bOpenMusic ? 1 : 0) + "\n" +
                             std::to_string(info.m_bOpenSound ? 1 : 0) + "\n1\n" + std::to_string(info.m_iSoundType) +
                             "\n" + std::to_string(info.m_iShowType);
    eng::Files* files = eng::Files::getInstance();
    files->writeStringToFile(text, files->getWritablePath() + kSettingFile);
}

// Returns 0 on the first call for a pair and the stored value, normally 1, afterwards. Lobby 2
// with prop 5 uses the key key_lobby2_prop5_num.
int GameViewBase::SetLobbyPropTips(int lobby, int prop)
{
    const std::string key = "key_lobby" + std::to_string(lobby) + "_prop" + std::to_string(prop) + "_num";
    TKLocalData* store = TKLocalData::sharedLocalData();
    const int value = store->getIntegerForKey(key.c_str(), 0);
    if (value != 0)
        return value;
    store->setIntegerForKey(key.c_str(), 1);
    store->flush();
    return 0;
}

void GameViewBase::SetLobbyShowGamePavilion()
{
    TKLocalData* store = TKLocalData::sharedLocalData();
    store->setIntegerForKey("key_lobby_show_net_room", 1);
    store->flush();
}
