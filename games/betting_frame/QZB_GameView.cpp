/*
 * Runs the screen of a betting game: it creates the logic layer, pumps its messages every frame,
 * and turns login results, kicks and lost connections into prompts that retry or leave. Entry
 * builds the children, and StartUpGame then starts the connection on the next frame. A periodic
 * probe measures the delay and reports a loss when answers stay out. Going to the background
 * closes the connections, and the return logs in again. Holds on the message queue are counted in
 * the logic, and a generation number marks when they were all dropped.
 */
#include "games/betting_frame/QZB_GameView.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/Layout.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/SoundManage.h"
#include "framework/TKCommonFunc.h"
#include "games/betting_frame/BGameLobbyServices.h"
#include "games/betting_frame/QZB_GameLogic.h"
#include "games/betting_frame/QZB_GameTopLayer.h"
#include "games/table_frame/GameLobbyServices.h"
#include "scene/AniManage.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBull.h"

namespace ns_bgame_qz_game {

namespace {

constexpr const char* kRuleName = "QZRulelayer";
constexpr const char* kDailyTaskName = "LobbyDailyTaskLayer";
constexpr int kHelpBook = 2;

const std::string& BaseText(std::size_t index) { return GameSceneBase::GetBaseText(index); }

std::string ErrorCodeText(int code) { return "error code:[" + std::to_string(code) + "]"; }

// The address is expected in network byte order, as inet_ntop reads s_addr.
std::string DottedAddress(uint32_t address)
{
    in_addr addr{};
    addr.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &addr, text, sizeof text);
    return text;
}

} // namespace

QZB_GameView::QZB_GameView() : BaseView(false)
{
    std::memset(&m_stGlobalInfo, 0, sizeof m_stGlobalInfo);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_ptCenter = eng::Vec2(window.width / 2, window.height / 2);
}

// The observers' callbacks capture this view, so none may stay registered after it is gone.
QZB_GameView::~QZB_GameView() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

// ---------------------------------------------------------------- entering and leaving

void QZB_GameView::onEnter()
{
    BaseView::onEnter();
    AddPlist("images/game_common.plist");
    m_pDebugLabel = nullptr;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_pAniManage = new AniManage();
    m_pAniManage->init();
    addChild(m_pAniManage, kRewardZOrder);
    // Gives up the reference from new; addChild holds its own, so the child list now owns the
    // queue.
    m_pAniManage->release();

    eng::ui::Layout* dim = eng::ui::Layout::create();
    dim->setContentSize(window);
    dim->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor(eng::Color3B(0, 0, 0));
    dim->setBackGroundColorOpacity(180);
    dim->setTouchEnabled(true);
    // Keeps touches from reaching whatever lies under the game; at z-order -1 the layer is still
    // behind the game's own children.
    dim->setSwallowTouches(true);
    dim->setName("dimLayer");
    addChild(dim, -1);
    setTouchEnabled(true);

    if (!m_pLogic)
        m_pLogic = createGameLogicAndRoomInfo();
    if (m_pLogic) {
        // The sound settings go into the view's record first, because InitBaseInfo copies it into
        // the logic and later changes here would not reach that copy.
        B_GlobalInfo& record = m_stGlobalInfo;
        bool musicOn = true;
        bool soundOn = true;
        SoundManage::shareSoundManage()->GetAllAttribute(record.m_fMusicVolume, record.m_fSoundVolume, musicOn, soundOn);
        record.m_bMusicOn = musicOn ? 1 : 0;
        record.m_bSoundOn = soundOn ? 1 : 0;
        record.m_bSoundSet = 1;
        record.m_iSoundType = 1;
        if (!m_pLogic->getParent()) {
            m_pLogic->InitBaseInfo(m_stGlobalInfo);
            addChild(m_pLogic);
        }
    }
    eng::NotificationCenter* notes = eng::NotificationCenter::getInstance();
    notes->addObserver(this, [this](eng::Ref*) { CallBackEnterBackGround(); }, "enter_background", nullptr);
    notes->addObserver(this, [this](eng::Ref*) { CallBackEnterForeGround(); }, "enter_foreground", nullptr);
    onAddLocalEventListener("EVENT_SHOP_RECHARGE_SUCCESS", [this](eng::EventCustom* e) { OnRecvRechargeSuccess(e); });

    m_ptCenter = eng::Vec2(window.width / 2, window.height / 2);
    m_uNetworkLost = 0;
    m_pTopLayer = QZB_GameTopLayer::create();
    m_pTopLayer->initAGameTopLayer(this);
    addChild(m_pTopLayer, kTopLayerZOrder);

    // The elements are set up before scheduleUpdate, so messages read by update find them in
    // place.
    InitGameElement();
    AddGameElement();
    scheduleUpdate();
    CallBackLoadingEnd();

    m_pBigPrizeBull = VexaBigPrizeBull::create();
    m_pBigPrizeBull->setPosition(eng::Vec2(std::min(window.width, 1680.0f), window.height - 215));
    addChild(m_pBigPrizeBull, 100);
    if (GameLobbyServices::Get().setBackFromGame)
        GameLobbyServices::Get().setBackFromGame();
}

void QZB_GameView::onExit()
{
    // Observers, local listeners and the probe timer go first, so that none of them calls into a
    // view whose children are being removed.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    onRemoveLocalLogicEventListener();
    StopNetTest();
    BaseView::onExit(); // removes the children: the animation queue and the logic go with them
    m_pAniManage = nullptr;
    m_pLogic = nullptr;
    m_pDebugLabel = nullptr;
    m_pTopLayer = nullptr;
    m_pBigPrizeBull = nullptr;
    InitGameElement();
}

void QZB_GameView::update(float dt)
{
    if (m_pLogic)
        m_pLogic->ReadMsgUpdate(dt);
}

void QZB_GameView::OnTimer(int id)
{
    if (id == kProbeTimer)
        SendTestNetReq(0);
    else
        BaseView::OnTimer(id);
}

// ---------------------------------------------------------------- flow

void QZB_GameView::StartUpGame()
{
    // Deferred by a frame, with this view as the target of the task.
    AddNextFrmaeToDoNew([this](eng::Ref* arg) { NextFrameStartUpGame(arg); }, this);
}

void QZB_GameView::NextFrameStartUpGame(eng::Ref*)
{
    if (m_pLogic)
        m_pLogic->BlockGetServerInfo();
}

void QZB_GameView::CallbackStartUpGame() { NextFrameStartUpGame(nullptr); }

void QZB_GameView::CallBackQuitGame()
{
    // QuitGame removes the view from its parent, so it waits for the next frame instead of running
    // inside the caller's event.
    AddNextFrmaeToDoNew([this](eng::Ref* arg) { QuitGame(arg); }, this);
}

void QZB_GameView::QuitGame(eng::Ref*)
{
    BaseFunc::getInstance()->unBlockUI();
    // The lobby gets the player's level and money while the game's data still exists; 0 leaves the
    // count of games played alone.
    UpdateLobbyUserInfo(Own(), 0);
    // removeFromParent may drop the last reference, so this one keeps the object alive until the
    // function returns.
    eng::RefPtr<QZB_GameView> keep(this);
    // Has to come before the removal, since onExit clears m_pLogic.
    if (m_pLogic)
        m_pLogic->CloseAllSocketConnect(false);
    removeFromParent();
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        scene->QuitGameView(0);
}

void QZB_GameView::QuitGameToLogin(eng::Ref*)
{
    eng::RefPtr<QZB_GameView> keep(this);
    if (m_pLogic)
        m_pLogic->CloseAllSocketConnect(false);
    removeFromParent();
    if (GameLobbyServices::Get().onLogout)
        GameLobbyServices::Get().onLogout();
}

void QZB_GameView::QuitToLobbyFailed()
{
    // The view may be destroyed once QuitGame returns, so only the global services are used after
    // it.
    QuitGame(nullptr);
    if (BGameLobbyServices::Get().enterGameFailed)
        BGameLobbyServices::Get().enterGameFailed();
}

void QZB_GameView::AutoConnetGameServer(eng::Ref*)
{
    FormatLog("AutoConnetGameServer");
    if (m_pLogic)
        m_pLogic->IniMainSocketAuthen(true);
}

int QZB_GameView::SendToMain(void* msg, uint16_t id, int len)
{
    return m_pLogic ? m_pLogic->SendMsgToMainSocket(msg, id, len) : 0;
}

void QZB_GameView::SendRefreshUserInfo(int reason)
{
    char msg[16] = {};
    // The reason fills bytes 12 to 15; the bytes before it are left zero here.
    std::memcpy(msg + 12, &reason, 4);
    SendToMain(msg, kRefreshUserReq, sizeof msg);
}

void QZB_GameView::SendAuthenReq(int socket)
{
    if (!m_pLogic)
        return;
    // The login data comes from the logic's copy of the record, not from the view's own
    // m_stGlobalInfo.
    const B_GlobalInfo& info = m_pLogic->GetBaseInfo();
    const GlobalGameInfo& device = GameSceneBase::m_GlobalGameInfo;
    JXBBaseGameManage::AuthenFields fields;
    fields.userId = info.m_iUserID;
    fields.lockServerId = m_pLogic->m_iLockServerID;
    fields.token = info.m_szUserToken;
    // The sizes passed are those of the whole fields, not the length of the text in them.
    fields.tokenSize = sizeof info.m_szUserToken;
    fields.version = info.m_szVersion;
    fields.versionSize = sizeof info.m_szVersion;
    fields.gameVersion = m_pLogic->GetGameVersion();
    fields.vipType = info.m_iVipType;
    fields.clientKind = static_cast<uint8_t>(device.cClientKind);
    fields.language = static_cast<uint8_t>(device.iLanguage & 0xFF);
    fields.extra = device.iAuthenExtra;
    m_pLogic->SendAuthenRecord(socket, fields);
}

void QZB_GameView::DebugMessageBox(const char* text)
{
    if (!m_pLogic || !m_pLogic->GetBaseInfo().m_bDebugLableShow || !text)
        return;
    if (!m_pDebugLabel) {
        const float scale = eng::Director::getInstance()->getContentScaleFactor();
        m_pDebugLabel = eng::Label::createWithSystemFont("", "Arial", 24 / (scale > 0 ? scale : 1));
        m_pDebugLabel->setPosition(600, 300);
        addChild(m_pDebugLabel, 10000);
    }
    m_pDebugLabel->setString(text);
}

void QZB_GameView::SetGameActInfo(eng::Vec2& pos, float& scale)
{
    // A 1920 by 1080 window gives 1385, 850, moved by two thirds of the scene's left offset.
    pos = m_ptCenter + eng::Vec2(425, 310) + GameSceneBase::m_ptLOffset * (2.0f / 3.0f);
    scale = 0;
}

void QZB_GameView::CallBackShowRule()
{
    // The window is found by its name, so a second press while it is open does nothing.
    if (getChildByName(kRuleName))
        return;
    if (GameLobbyServices::Get().showGameHelp)
        GameLobbyServices::Get().showGameHelp(this, kRuleName, kRuleZOrder, kHelpBook);
}

void QZB_GameView::OpenDailyTaskLayer()
{
    if (getChildByName(kDailyTaskName))
        return;
    if (GameLobbyServices::Get().openDailyTask)
        GameLobbyServices::Get().openDailyTask(this, this);
}

void QZB_GameView::CallBackGameEndAuto(int flag)
{
    Room()->m_iLeaveAfterRound = flag;
    SetGameEndAuto(flag);
}

void QZB_GameView::CallBackSendFaceAni(int face, int target)
{
    // Only faces without a target, marked by -1, are played here.
    if (target == -1)
        PlayFaceAni(face, 1, -1);
}

void QZB_GameView::CallBackIfCanSendQuickChat(int& ok, char*)
{
    // The flag is only ever lowered, so the caller has to set it to allowed before asking.
    if (Room()->GetState() != 1)
        ok = 0;
}

void QZB_GameView::CallBackSendQuickChat(int kind, int, const char* text)
{
    (void)kind;
    const QZB_PlayerNode& own = *Own();
    UserChatInfo line{};
    line.iUserID = own.m_iUserID;
    line.iValueV = own.m_iValueV;
    line.iValue = own.m_iValues[0];
    line.iFlag = own.m_cFlagB;
    // The record starts zeroed and one byte less than each field is copied, so every text ends
    // with a zero even when its source fills the field.
    std::memcpy(line.szNickName, own.m_szNickName, sizeof line.szNickName - 1);
    std::memcpy(line.szText, own.m_szText, sizeof line.szText - 1);
    line.cKind = 1;
    if (text)
        std::memcpy(line.szChat, text, strnlen(text, sizeof line.szChat - 1));
    int over = 0;
    CallBackIfDanMuOver(over);
    Room()->PushOwnChat(line);
}

void QZB_GameView::UpdateLobbyUserInfo(QZB_PlayerNode* node, int played)
{
    if (!node || node->m_iUserID == 0)
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = static_cast<float>(node->m_iLevel);
    // A negative balance is shown in the lobby as 0.
    user->m_lCoins = std::max<int64_t>(node->m_llMoney, 0);
    if (played == 1)
        ++user->m_iAllGameNum;
}

// Without a running scene no box appears and neither action is called, so callers can't rely on
// one of them running.
void QZB_GameView::ShowBox(const std::string& text, const std::function<void()>& first,
                           const std::function<void()>& second, eng::Node* parent)
{
    GameSceneBase* scene = GameSceneBase::m_pGameScene;
    if (!scene)
        return;
    scene->ShowMsgBox2(1, text, parent ? parent : scene, first, second, "TIP", "Cancel", "Confirm", kBoxZOrder,
                       MsgBoxAction(), "Custom Service");
}

// A positive delta adds holds and a negative one releases them. With 2 held, -1 leaves 1; with 0
// held, -1 is logged and the count stays at 0 instead of going negative and cancelling a later
// hold.
void QZB_GameView::HoldMessages(int delta)
{
    if (!m_pLogic)
        return;
    int& held = m_pLogic->m_iLockMainMsgCount;
    if (delta < 0 && held + delta < 0) {
        // A step that ends twice lets go of no hold that another step still keeps.
        eng::log("QZB_GameView: release of %d with %d held ignored", -delta, held);
        held = 0;
        return;
    }
    held += delta;
}

void QZB_GameView::CloseConnections()
{
    if (!m_pLogic)
        return;
    m_pLogic->CloseAllSocketConnect(false);
    // Messages already queued belong to the closed connection and must not be handled after a new
    // login.
    m_pLogic->ClearMainMsgQueue();
}

// ---------------------------------------------------------------- errors and authentication

void QZB_GameView::CallBackGameError(int type, int code, std::string text)
{
    eng::log("CallBackGameError iType[%d] %d", type, code);
    // Type 1 is a notice from the server, with the code as its kind. Dropped connections pass
    // their code on, and everything else is treated as a failed login.
    if (type == 1)
        CallBackKickOutServerNotice(0, code, text);
    else if (code == kCodeMainDropped || code == kCodeSecondDropped)
        CallBackKickOutServerNotice(code, code, text);
    else
        CallBackAuthenResult(code, 0, 0, 0);
}

void QZB_GameView::CallBackAuthenResult(int result, int a, int b, int c)
{
    eng::log("CallBackGameError iResult[%d] %d", result, a);
    if (result == 0)
        BaseFunc::getInstance()->unBlockUI();
    // Both 0 and -1 count as success. The way through the logic matters, since it clears the
    // message holds before it calls this view's CallBackAuthenResOK.
    if (result == 0 || result == -1) {
        if (m_pLogic)
            m_pLogic->CallBackAuthenResOK(1);
        else
            CallBackAuthenResOK(1);
        return;
    }
    std::string text;
    switch (result) {
    case 1: {
        text = BaseText(13);
        UserInfoModel* user = UserInfoModel::getInstance();
        // Keeps the game and server to go back to. The order differs from the parameters: c is the
        // game, a the server and b the centre server.
        user->m_iBackGameID = c;
        user->m_iBackServerID = a;
        user->m_iBackCenterServerID = b;
        break;
    }
    case 2: text = BaseText(7); break;
    case kCodeNoServer: {
        const ClientServerInfo server = m_pLogic ? m_pLogic->GetCurrentServer() : ClientServerInfo{};
        // The cast keeps the low 16 bits, so a port held as -25536 is printed as 40000.
        text = "[" + DottedAddress(server.uIP) + ":" + std::to_string(static_cast<uint16_t>(server.iPort)) + "]" +
               BaseText(8);
        break;
    }
    case kCodeListFailed: text = BaseText(9); break;
    case kCodeListEmpty: text = BaseText(10); break;
    case kCodeNoOpenServer: text = BaseText(11); break;
    default: text = ErrorCodeText(result); break;
    }
    BaseFunc::getInstance()->unBlockUI();
    // Both buttons leave the game, because there is no session to stay in after a failed login.
    auto quit = [this] { QuitToLobbyFailed(); };
    ShowBox(text, quit, quit);
}

void QZB_GameView::CallBackKickOutServerNotice(int code, int kind, std::string text)
{
    // Code 0 is a notice whose kind decides what follows: 2 only shows the text, 1 leads to the
    // login and any other kind back to the lobby. Of the other codes only kCodeMainDropped goes on
    // from here.
    if (code == 0) {
        if (kind == 2) {
            ShowBox(text, MsgBoxAction(), MsgBoxAction());
            return;
        }
        // Stopped first, or unanswered probes could raise a reconnect prompt over this notice.
        StopNetTest();
        if (kind == 1) {
            auto login = [this] { QuitGameToLogin(nullptr); };
            ShowBox(text, login, login);
        } else {
            auto quit = [this] { QuitGame(nullptr); };
            ShowBox(text, quit, quit);
        }
        return;
    }
    if (code != kCodeMainDropped)
        return;
    // The first loss offers a reconnect and sets m_uNetworkLost; a further loss while it is set
    // only lets the player leave.
    if (m_uNetworkLost == 0) {
        CallBackNetDelayTime();
        return;
    }
    // Holds the main messages while the prompt waits for the player's choice.
    HoldMessages(1);
    auto leave = [this] {
        if (IfQuitToLogin())
            QuitGameToLogin(nullptr);
        else
            QuitGame(nullptr);
    };
    ShowBox(BaseText(17), leave, leave);
}

// Marks the loss, then stops the probes and closes the sockets before it asks, so the old
// connection can't report again while the prompt is open.
void QZB_GameView::CallBackNetDelayTime()
{
    m_uNetworkLost = 1;
    StopNetTest();
    CloseConnections();
    BaseFunc::getInstance()->BlockUI(10);
    // The reconnect waits a frame, so the box's own callback has finished before the sockets are
    // opened again.
    auto reconnect = [this] { AddNextFrmaeToDoNew([this](eng::Ref* arg) { AutoConnetGameServer(arg); }, this); };
    auto quit = [this] { QuitGame(nullptr); };
    ShowBox(BaseText(14), reconnect, quit);
    if (SceneServices::Get().setMessageBoxCloseAnimated)
        SceneServices::Get().setMessageBoxCloseAnimated(false); // this prompt closes at once
}

void QZB_GameView::CallBackAuthenResOK(int kind)
{
    if (kind == 1)
        ++m_uHoldGeneration; // the logic has let every hold go
    setVisible(true);
    BaseFunc::getInstance()->unBlockUI();
    // A login rebuilds the table only while the view is in the scene; the old state is reset
    // before the elements are added again.
    if (kind == 1 && isRunning()) {
        ResetAllGameInfo();
        AddGameElement();
    }
    PlayBKMusic();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
}

// ---------------------------------------------------------------- network test

void QZB_GameView::StartProbes(float interval, int limit)
{
    m_iProbeLimit = limit;
    m_iUnanswered = 0;
    m_bProbing = true;
    SendTestNetReq(0);
    // The first probe may already reach a limit of 1 and stop the test, and the timer must not
    // start after that.
    if (m_bProbing)
        SetTimer(kProbeTimer, interval, 0);
}

void QZB_GameView::SendTestNetReq(float)
{
    char msg[20] = {};
    SendToMain(msg, kNetTest, sizeof msg);
    m_dTestSentAt = GetTime();
    // With a limit of 3 and an interval of 5 seconds, unanswered probes go out at 0, 5 and 10
    // seconds, and the third one reports the loss at once. An answer in between sets the count
    // back to 0.
    if (++m_iUnanswered < m_iProbeLimit)
        return;
    m_iUnanswered = 0;
    StopNetTest();
    CallBackNetDelayTime();
}

void QZB_GameView::HandleTestNetNotice(char* msg, int len)
{
    if (!msg || len < 20) {
        eng::log("HandleTestNetNotice: message of %d bytes dropped", len);
        return;
    }
    // Only kind 0 in byte 12 answers a probe. The reply carries kind 2 and the measured delay in
    // bytes 16 to 19, which is why 20 bytes are required.
    if (msg[12] != 0)
        return;
    m_iUnanswered = 0;
    m_dTestAnsweredAt = GetTime();
    // The delay runs from the latest probe sent, with fractions cut off before the subtraction.
    const int delay = static_cast<int>(GetTimeElapsed(static_cast<uint32_t>(m_dTestAnsweredAt),
                                                      static_cast<uint32_t>(m_dTestSentAt)));
    char answer[20] = {};
    answer[12] = 2;
    std::memcpy(answer + 16, &delay, 4);
    SendToMain(answer, kNetTest, sizeof answer);
    if (isRunning()) {
        if (m_pTopLayer)
            m_pTopLayer->UpdateNetDelay(delay);
        ShowMyDelayTime(delay);
    }
}

void QZB_GameView::CallBackHandleNetWorkTestNotice(char* msg, int len, int kind)
{
    if (kind != 1 || !isRunning() || !msg || len < 20)
        return;
    int delay = 0;
    // Copied instead of cast, since the buffer need not be aligned for an int.
    std::memcpy(&delay, msg + 16, 4);
    if (m_pTopLayer)
        m_pTopLayer->UpdateNetDelay(delay);
    ShowMyDelayTime(delay);
}

void QZB_GameView::StartNetTest(float interval, int limit)
{
    // An interval of 0.5 seconds or less, or a limit below 1, starts nothing and leaves a running
    // test as it is.
    if (interval > 0.5f && limit > 0)
        StartProbes(interval, limit);
}

void QZB_GameView::StopNetTest()
{
    m_iUnanswered = 0;
    // Tells StartProbes that the test ended during its first probe.
    m_bProbing = false;
    KillTimer(kProbeTimer);
}

// ---------------------------------------------------------------- background

void QZB_GameView::CallBackEnterBackGround()
{
    FormatLog("B_GameView::CallBackEnterBackGround");
    // While m_iRechargeOpen is 1 or more the connections stay up, and the return to the foreground
    // then skips the login.
    m_bReconnectOnReturn = m_iRechargeOpen < 1;
    if (m_bReconnectOnReturn)
        CloseConnections();
    AudioMgr::getInstance()->stopMusic(false);
    AudioMgr::getInstance()->stopAllEffects();
}

void QZB_GameView::CallBackEnterForeGround()
{
    FormatLog("B_GameView::CallBackEnterForeGround");
    PlayBKMusic();
    if (!m_bReconnectOnReturn)
        return;
    // Cleared before the login, so a second foreground event does not connect twice.
    m_bReconnectOnReturn = false;
    if (m_pLogic) {
        // Holds taken before the break would block the messages of the new connection, so they are
        // dropped and the generation is raised to mark it.
        m_pLogic->m_iLockMainMsgCount = 0;
        ++m_uHoldGeneration;
        m_pLogic->IniMainSocketAuthen(true);
    }
}

void QZB_GameView::CallBackGameEnterBackGround()
{
    CloseConnections();
    AudioMgr::getInstance()->stopMusic(false);
    AudioMgr::getInstance()->stopAllEffects();
}

void QZB_GameView::CallBackGameEnterForeGround()
{
    // Shares the flag with CallBackEnterForeGround, so whichever runs first does the login and the
    // other returns here.
    if (!m_bReconnectOnReturn)
        return;
    m_bReconnectOnReturn = false;
    if (m_pLogic)
        m_pLogic->IniMainSocketAuthen(true);
}

} // namespace ns_bgame_qz_game
