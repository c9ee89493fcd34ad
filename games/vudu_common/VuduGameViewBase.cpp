/*
 * Holds the screen flow that the Vudu views share, from entering the table to sitting again or
 * leaving. EnterTable prepares texts, orientation, music and sheets, and LoadLayout then adds the
 * layout and finds the base point text that HandleGameInfoRes fills. Derived views name their
 * result layer and supply the seat widgets; while that layer is a child, IfResetAllGameInfo
 * refuses resets. ContinueAtTable and QuitTable both decide by m_iTableState of the shared table
 * object.
 */
#include "games/vudu_common/VuduGameViewBase.h"

#include <cstdio>
#include <string>

#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/QZGameText.h"
#include "framework/TKByteReader.h"
#include "framework/TKDebugSetting.h"
#include "games/table_frame/DevaDariviz_SettingLayer.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZChatData.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/vudu_common/VuduSeatWidget.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"

namespace ns_vudu_common {

namespace {

constexpr int kBehaviourGameEvent = 201;
constexpr int kTableSeats = 4;
constexpr const char* kMusic = "sounds/vudu_game_bgm.mp3";
constexpr int kSettingZ = 130;
constexpr uint8_t kGameVersion = 5;

} // namespace

VuduGameViewBase::VuduGameViewBase(GameSceneBase* scene, TKLoadingBase* loading, int gameId, QZA_TableInfo* table)
    : QZA_GameView(scene, loading), m_iVuduGameId(gameId), m_pVuduTable(table)
{
    // The table is used at once and its pointer kept for later sit and quit requests, so it must
    // not be null and has to outlive those calls.
    table->SetTablePlayerMax(kTableSeats);
    m_cNowGameVer = kGameVersion;
}

void VuduGameViewBase::RaiseLock()
{
    LockMainMsg();
}

void VuduGameViewBase::ShakeScreen()
{
    BaseFunc::getInstance()->PlayShakeScreen(this, 0, false);
}

void VuduGameViewBase::RemoveChildNamed(const char* name)
{
    if (eng::Node* child = getChildByName(name))
        child->removeFromParent();
}

void VuduGameViewBase::LogGameEvent(const char* event, int value1, int value2)
{
    const std::string played = std::to_string(UserInfoModel::getInstance()->m_iAllGameNum);
    HttpMgr::getInstance()->SendBehaviourLog(event, kBehaviourGameEvent, m_iVuduGameId, value1, value2, "",
                                             played.c_str(), "", "", "", true);
}

bool VuduGameViewBase::IsDebugTable()
{
    return BaseLogic::getInstance()->getEnv() != 1 && TKDebugSetting::IsOn();
}

void VuduGameViewBase::EnterTable(const char* logName, std::initializer_list<const char*> sheets)
{
    eng::log("%s::onEnter()", logName);
    const int language = BaseFunc::getInstance()->getSysLangType();
    QZChatData::GetInstance()->LoadLocalQuickText(language, 0);
    QZGameText::getInstance()->ReadGameText(m_iVuduGameId, language);
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene) {
        if (GameSceneBase::m_iGameOrientation != 0)
            scene->ChangeDeviceOrientation(false);
        scene->SetDefaultDesignSize(true);
    }
    QZA_GameView::onEnter();
    // Applies the music switch on entering, so the track starts or stops without waiting for a
    // change of the setting.
    CallBackChangeMusicState();
    for (const char* sheet : sheets)
        AddPlist(sheet);
}

bool VuduGameViewBase::LoadLayout(const char* layout)
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pRoot = eng::LayoutLoader::createNode(layout);
    if (!m_pRoot)
        return false;
    // Centres the design area horizontally: with a window 1600 wide and a design width of 1280 the
    // layout starts at x 160. In a narrower window x turns negative and both sides are cut evenly.
    m_pRoot->setPosition(eng::Vec2(window.width / 2 - BaseView::s_designSize.width / 2, 0));
    addChild(m_pRoot);
    eng::Node* background = m_pRoot->getChildByName("imgBg");
    // A missing node anywhere in this chain leaves the later pointers null, yet the method still
    // returns true; the result speaks for the layout alone.
    eng::Node* center = background ? background->getChildByName("nodeCenter") : nullptr;
    m_pInfoNode = center ? center->getChildByName("nodeInfo") : nullptr;
    m_pBasePointText = m_pInfoNode ? m_pInfoNode->getChildByName<eng::ui::Text*>("txtBasePoint") : nullptr;
    return true;
}

bool VuduGameViewBase::IfResetAllGameInfo()
{
    // The result screen is recognised by its node name, so it must be added directly to this view
    // under ResultLayerName().
    return getChildByName(ResultLayerName()) == nullptr;
}

void VuduGameViewBase::CallBackGameEnterForeGround()
{
    // Coming back to the foreground drops the message locks still held, unless the result screen
    // is up, in which case the count stays as it was.
    if (IfResetAllGameInfo())
        m_iLockMainMsgCount = 0;
    QZA_GameView::CallBackGameEnterForeGround();
}

void VuduGameViewBase::ShowPlayerMyFace(int face, int seat)
{
    // Client seat 1 is the own seat, so the chat cool-down starts for the player's own faces and
    // not for those of others.
    if (seat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    if (VuduSeatWidget* widget = SeatWidget(seat))
        widget->ShowFaceAni(face);
}

void VuduGameViewBase::HandleGameInfoRes(char* msg, int length)
{
    QZA_GameView::HandleGameInfoRes(msg, length);
    TKByteReader reader = tablemsg::Reader(msg, length);
    // The size is checked before the field at offset 16 is read; a short message leaves the old
    // text standing.
    if (!m_pBasePointText || !reader.has(0, kTableInfoSize))
        return;
    char text[40];
    std::snprintf(text, sizeof(text), "BET:%s", BaseFunc::GetMoneyString(reader.i32(16), 0, false, ',').c_str());
    m_pBasePointText->setString(text);
}

void VuduGameViewBase::CallBackClosePlayerDetails()
{
    RemoveChildNamed(kPlayerDetailName);
}

void VuduGameViewBase::CallBackChangeMusicState()
{
    AudioMgr* audio = AudioMgr::getInstance();
    if (audio->getMusicStatus()) {
        // Music that is already playing is left alone, so calling this again does not start the
        // track over.
        if (!audio->isMusicPlaying())
            audio->playMusic(kMusic, true);
    } else {
        audio->stopMusic(false);
    }
}

void VuduGameViewBase::PlayBKMusic()
{
    AudioMgr::getInstance()->playMusic(kMusic, true);
    eng::log("PlayBKMusic");
}

void VuduGameViewBase::CallBackShowSetLayer()
{
    // Vudu plus has a pop-up class of its own, alike but for its log tag.
    DevaDariviz_SettingLayer* setting =
        m_iVuduGameId == kVuduPlusGameId ? VuduPlus_SettingLayer::create() : DevaDariviz_SettingLayer::create();
    if (!setting)
        return;
    setting->SetCallBack(this);
    setting->setName(kSettingName);
    addChild(setting, kSettingZ);
}

void VuduGameViewBase::CallBackSitDown(int table, int clientSeat)
{
    // The view counts seats from the player's side, while the request needs the server's number,
    // hence the conversion.
    SendSitReq(table, m_pVuduTable->GetServerTablePos(clientSeat), 0);
}

void VuduGameViewBase::CallBackCommEvent(int kind, int, int, int, long long, long long)
{
    if (kind == 1)
        OpenDailyTaskLayer();
    else if (kind == 0)
        CloseShowLayer();
}

void VuduGameViewBase::ContinueAtTable()
{
    if (!IFContinueGame())
        return;
    OneGameResetGameInfo();
    // A watcher gets the cleared table but sends no sit request and keeps the watching state.
    if (m_pVuduTable->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
        return;
    m_pVuduTable->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    // Passes -1 where CallBackSitDown passes a server seat, so this request names no particular
    // one.
    SendSitReq(0, -1, 0);
}

void VuduGameViewBase::QuitTable(bool guide)
{
    QZA_TableInfo* table = m_pVuduTable;
    if (table->m_iTableState == QZA_TableInfo::TABLE_PLAYING) {
        BaseLogic::getInstance()->ShowToast(GameSceneBase::GetBaseText(50));
        return;
    }
    // Logs how many seconds the player sat without a match: seated at 1000 and leaving at 1040
    // gives 40. A sit time of 0 is left out, since the difference would then be the whole clock
    // value.
    if (table->m_iTableState == QZA_TableInfo::TABLE_SEATED && !guide && table->m_iSitDownTime > 0)
        LogGameEvent("match_cancel", static_cast<int>(eng::Clock::getInstance().nowSeconds()) - table->m_iSitDownTime, 0);
    // Reached in any state but playing. The qualified name calls the frame's own version, so an
    // override that itself calls QuitTable is not entered again.
    QZA_GameView::CallBackQuitGame();
}

void VuduGameViewBase::PlaceBesideSeat(eng::Node* detail, int side)
{
    // Indexed by side. The window goes to the right of the seat except on side 2, where x -475
    // puts it to the left.
    static const eng::Vec2 kOffsets[] = {{60, 62}, {60, 100}, {-475, 128}, {67, 71}};
    // Any other side leaves the window where it is.
    if (side >= 0 && side < 4)
        detail->setPosition(VuduSeatWidget::SeatPosition(side) + kOffsets[side]);
}

} // namespace ns_vudu_common
