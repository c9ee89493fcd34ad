#include "lobby/shell/LobbyLogic.h"
#include "lobby/shell/LobbyText.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "backend/DataModel.h"
#include "backend/GameConfModel.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/Settings.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "lobby/shell/LobbyLog.h"
#include "lobby/shell/LobbyToast.h"
#include "lobby/shell/SilentTaskReport.h"
#include "scene/GameSceneBase.h"

LobbyLogic* LobbyLogic::m_sharedLobbyLogic = nullptr;

namespace {
eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

} // namespace

LobbyLogic::LobbyLogic() { init(); }

LobbyLogic::~LobbyLogic()
{
    if (m_sharedLobbyLogic == this)
        m_sharedLobbyLogic = nullptr;
}

LobbyLogic* LobbyLogic::getInstance()
{
    if (!m_sharedLobbyLogic) {
        m_sharedLobbyLogic = new LobbyLogic();
        if (m_sharedLobbyLogic)
            m_sharedLobbyLogic->initBaseInfo();
    }
    return m_sharedLobbyLogic;
}

void LobbyLogic::destroyInstance()
{
    LobbyLogic* logic = m_sharedLobbyLogic;
    if (!logic)
        return;
    logic->onRemoveAllEventListener();
    logic->removeFromParent();
    m_sharedLobbyLogic = nullptr;
    logic->release();
}

void LobbyLogic::initBaseInfo()
{
    FormatLog("initBaseInfo");
    m_pLobbyLayer = nullptr;
    m_iReliefSource = -1;
    onRemoveAllEventListener();
}

void LobbyLogic::FormatLog(std::string text) { LobbyFormatLog("logics", "LobbyLogic", text); }

void LobbyLogic::onLogout()
{
    FormatLog("onLogout");
    ClearDataAfterLogout();
    DataModel::getInstance()->setAutoLoginStatus(1);
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        scene->ShowLoginLayer();
}

void LobbyLogic::onEnter()
{
    TKGameLayer::onEnter();
    onAddAllEventListener();
}

void LobbyLogic::onExit()
{
    TKGameLayer::onExit();
    m_pLobbyLayer = nullptr;
    m_iReliefSource = -1;
    onRemoveAllEventListener();
}

// ---------------------------------------------------------------- listeners

void LobbyLogic::onAddAllEventListener()
{
    onAddEventListener(kFixUserInfoEvent);
    onAddEventListener(kSilentDownloadEvent);
    onAddEventListener(kDownloadSuccessEvent);
}

void LobbyLogic::onAddEventListener(const std::string& name)
{
    void (LobbyLogic::*handler)(eng::EventCustom*) = nullptr;
    if (name == kFixUserInfoEvent)
        handler = &LobbyLogic::onUpdateUserInfo;
    else if (name == kSilentDownloadEvent)
        handler = &LobbyLogic::OnRecvDownloadFile;
    else if (name == kDownloadSuccessEvent)
        handler = &LobbyLogic::CallbackDownloadSucc;
    if (!handler || m_mapEventListener.count(name))
        return;
    m_mapEventListener[name] =
        dispatcher()->addCustomEventListener(name, [this, handler](eng::EventCustom* event) { (this->*handler)(event); });
}

void LobbyLogic::onRemoveAllEventListener()
{
    FormatLog("onRemoveAllEventListener");
    for (auto& entry : m_mapEventListener)
        dispatcher()->removeEventListener(entry.second);
    m_mapEventListener.clear();
}

void LobbyLogic::onUpdateUserInfo(eng::EventCustom* event)
{
    // The record BaseLogic::DispatchRefreshUserinfoEvent posts.
    const auto* info = event ? static_cast<const LogicFixUserInfo*>(event->getUserData()) : nullptr;
    UserInfoModel* user = UserInfoModel::getInstance();
    if (!info || info->iUserID != user->m_iUserID)
        return;
    if (info->iSex != -1)
        user->m_iSex = info->iSex;
    if (info->iAvatarIndex != -1)
        user->m_iHeadIndex = info->iAvatarIndex;
    const std::string nickname(info->szNickName, strnlen(info->szNickName, sizeof info->szNickName));
    LobbyCopyText(user->m_szNickName, nickname.c_str(), 31);
    DataModel::getInstance()->RefreshRankInfo();
}

void LobbyLogic::OnRecvDownloadFile(eng::EventCustom* event)
{
    const auto* report = event ? static_cast<const SilentTaskReport*>(event->getUserData()) : nullptr;
    if (!report)
        return;
    const std::string name(report->szFileName, strnlen(report->szFileName, sizeof report->szFileName));
    if (name == "game_info.conf")
        GameConfModel::getInstance()->ReadGameConf();
    else if (name == "lobby_shop_0.conf")
        GameConfModel::getInstance()->ReadShopConf();
}

// ---------------------------------------------------------------- helpers

void LobbyLogic::ShowToast(const std::string& text, int kind)
{
    if (LobbyToast* toast = LobbyToast::getInstance())
        toast->show(text, kind);
}

int LobbyLogic::GetUserLocalDefaultInfoInt(const char* name, int defaultValue)
{
    const std::string key = std::string(name) + "_" + std::to_string(UserInfoModel::getInstance()->m_iUserID);
    return eng::Settings::getInstance()->getIntegerForKey(key, defaultValue);
}

void LobbyLogic::SetUserLocalDefaultInfoInt(const char* name, int value)
{
    const std::string key = std::string(name) + "_" + std::to_string(UserInfoModel::getInstance()->m_iUserID);
    eng::Settings::getInstance()->setIntegerForKey(key, value);
    eng::Settings::getInstance()->flush();
}

bool LobbyLogic::checkGameVuduNewbieGuide()
{
    return UserInfoModel::getInstance()->GetUserGameInfoByGameID(100).iPlayNum < 1 &&
           GetUserLocalDefaultInfoInt("GameVuduNewbieGuide") == 0;
}

bool LobbyLogic::checkGameVuduPlusNewbieGuide()
{
    return UserInfoModel::getInstance()->GetUserGameInfoByGameID(101).iPlayNum < 1 &&
           GetUserLocalDefaultInfoInt("GameVuduPlusNewbieGuide") == 0;
}
