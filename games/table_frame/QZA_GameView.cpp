/*
 * Runs the client side of a table: entering the view builds its layers, user actions become
 * fixed-size messages for the main socket, and incoming messages are routed to handlers by the
 * 16-bit id at byte 4. The views, requests and handlers share the QZA_TableInfo that Table()
 * returns, which may be null. Client seat 1 is the own player, while messages carry server seats,
 * so seats are converted in both directions. A login arrives in CallBackAuthenResOK, which may
 * rebuild the table; a return from the background and the network-delay box both start a new login
 * through IniMainSocketAuthen.
 */
#include "games/table_frame/QZA_GameView.h"

#include <cstdlib>
#include <cstring>

#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/files/Settings.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_FacePropLayer.h"
#include "games/table_frame/QZChatData.h"
#include "net/TKWebClient.h"
#include "scene/BaseView.h"
#include "scene/GameSceneBase.h"
#include "scene/SceneServices.h"
#include "scene/VexaBigPrizeBull.h"

namespace {

// Read in onEnter and written by CallBackSetGameFace; changing the text would lose the choice
// players have already stored.
constexpr const char* kFaceOpenKey = "key_game_set_face_open";
constexpr const char* kChatPanelName = "QZA_GameChat";
// CallBackShowRule uses this name to see whether the layer is open and CloseShowLayer uses it to
// remove it, so both must keep the same text.
constexpr const char* kRuleLayerName = "QZRulelayer";
constexpr const char* kSettingLayerName = "SettingLayer";
constexpr int kBehaviourGameEvent = 201;

int NowSeconds() { return static_cast<int>(eng::Clock::getInstance().nowSeconds()); }

// Does nothing when no child has the name, so callers need not know whether the panel is open.
void RemoveChildNamed(eng::Node* parent, const char* name)
{
    if (eng::Node* child = parent->getChildByName(name))
        child->removeFromParent();
}

} // namespace

QZA_GameView::QZA_GameView(GameSceneBase* scene, TKLoadingBase* loading) : GameViewBase(scene, loading)
{
    std::srand(static_cast<unsigned>(eng::Clock::getInstance().nowTimeT()));
    m_bCloseSocketInBg = false;
    // A virtual call in a constructor runs this class's version, not a derived game's override;
    // onEnter calls the hook again once the object is complete.
    InitGameElement();
}

QZA_GameView::~QZA_GameView()
{
    // The listeners' callbacks capture this, so none may outlive the view. After onExit the map is
    // already empty and this second call does nothing.
    onRemoveLocalLogicEventListener();
}

// A non-null result also proves that a table exists. CallBackSetTuoGuan and CallBackRefreshMoney
// depend on that: they test only the player before using the table.
QZA_PlayerNode* QZA_GameView::OwnPlayer()
{
    QZA_TableInfo* table = Table();
    return table ? table->GetClientPlayer(1) : nullptr;
}

// ---------------------------------------------------------------- life cycle

void QZA_GameView::onEnter()
{
    GameViewBase::onEnter();
    AddPlist("images/game_common.plist");
    setTouchEnabled(true);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    m_fCenterX = window.width / 2;
    m_fCenterY = window.height / 2;
    m_iShowNetBox = 0;
    QZA_TableInfo* table = Table();
    if (table) {
        table->OneGameReset();
        // The default of true means a player who never touched the switch sees face props. At 0,
        // HandleGameFaceInfo ignores incoming throws.
        table->m_cFacePropsOn = eng::Settings::getInstance()->getBoolForKey(kFaceOpenKey, true) ? 1 : 0;
    }
    onAddLocalEventListener("EVENT_SHOP_RECHARGE_SUCCESS", [this](eng::EventCustom* e) { OnRecvRechargeSuccess(e); });
    onAddLocalEventListener("EVENT_CLOSE_RELIEF", [this](eng::EventCustom* e) { OnRecvGetRelief(e); });
    // The game's elements are set up before the layers below are created, so a hook reached from
    // here on entry finds m_pTopLayer null and has to test it.
    InitGameElement();
    AddGameElement();

    m_pFacePropLayer = QZA_FacePropLayer::create();
    addChild(m_pFacePropLayer, 101);
    m_pTopLayer = QZA_GameTopLayer::create();
    m_pTopLayer->initAGameTopLayer(this);
    addChild(m_pTopLayer, 102);

    if (table)
        table->m_cNewbieGuide = m_GlobalInfo.m_bNewbieGuide ? 1 : 0;
    // The lobby services are optional function slots; an unset one is skipped instead of called.
    if (SceneServices::Get().setUserLocalDefaultInfoInt)
        SceneServices::Get().setUserLocalDefaultInfoInt("LastGameSelectNew", m_GlobalInfo.m_iEnterGameID);

    m_pBigPrizeBull = VexaBigPrizeBull::create();
    const float maxWidth = BaseView::s_maxSize.width;
    // The x position stops growing at 1680, then gains half of whatever the window has beyond the
    // maximum width. With a window of 2000 and a maximum of 1800, x is 1680 + 100 = 1780.
    float x = std::min(window.width, 1680.0f);
    if (window.width > maxWidth)
        x += (window.width - maxWidth) / 2;
    m_pBigPrizeBull->setPosition(eng::Vec2(x, window.height - 215));
    addChild(m_pBigPrizeBull, 100);
    if (GameLobbyServices::Get().setBackFromGame)
        GameLobbyServices::Get().setBackFromGame();
}

void QZA_GameView::onExit()
{
    GameViewBase::onExit();
    onRemoveLocalLogicEventListener();
    TKWebClient::shareWebClient()->AsyncTKGameLayerDestory(this);
    // The layers were added as children, so only the pointers are dropped here. Later null tests
    // on m_pTopLayer then skip the layer instead of reaching an old one.
    m_pTopLayer = nullptr;
    m_pFacePropLayer = nullptr;
    m_pBigPrizeBull = nullptr;
    InitGameElement();
}

// Keeps at most one listener per name. A second registration first removes the earlier one;
// otherwise that one would keep firing with no map entry left to remove it by.
void QZA_GameView::onAddLocalEventListener(const std::string& name,
                                           const std::function<void(eng::EventCustom*)>& callback)
{
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    auto it = m_mapLocalListeners.find(name);
    if (it != m_mapLocalListeners.end()) {
        dispatcher->removeEventListener(it->second);
        m_mapLocalListeners.erase(it);
    }
    m_mapLocalListeners[name] = dispatcher->addCustomEventListener(name, callback);
}

void QZA_GameView::onRemoveLocalLogicEventListener()
{
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    for (auto& entry : m_mapLocalListeners) {
        if (dispatcher)
            dispatcher->removeEventListener(entry.second);
    }
    // Cleared even without a dispatcher, which makes a repeated call harmless.
    m_mapLocalListeners.clear();
}

// A rebuild happens when again is 1, when the table still holds a seat or a non-zero state, or
// when the game's hook asks for it. The hook is consulted last and returns true by default, so a
// login rebuilds unless a game overrides it.
void QZA_GameView::CallBackAuthenResOK(int again)
{
    QZA_TableInfo* table = Table();
    const bool reset = again == 1 || (table && (table->m_iMyServerPos != -1 || table->m_iTableState != 0)) ||
                       IfResetAllGameInfo();
    if (reset)
        RebuildTableOnLogin();
    PlayBKMusic();
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
}

void QZA_GameView::RebuildTableOnLogin()
{
    // Zeroed before the running test, so a view that is not on stage also drops its message lock;
    // only the reset and rebuild need a running view.
    m_iLockMainMsgCount = 0;
    if (isRunning()) {
        ResetAllGameInfo();
        AddGameElement();
    }
}

void QZA_GameView::AuthenResultOtherError(int code)
{
    // Lifts the UI block before the base class deals with the error, so that the player is not
    // left behind a blocked screen.
    BaseFunc::getInstance()->unBlockUI();
    GameViewBase::AuthenResultOtherError(code);
}

// Used for a login: it releases the message lock but leaves the top layer alone.
// OneGameResetGameInfo does the reverse, resetting the top layer and keeping the lock count.
void QZA_GameView::ResetAllGameInfo()
{
    if (QZA_TableInfo* table = Table())
        table->OneGameReset();
    m_iLockMainMsgCount = 0;
    RemoveChildNamed(this, kChatPanelName);
}

void QZA_GameView::OneGameResetGameInfo()
{
    if (QZA_TableInfo* table = Table())
        table->OneGameReset();
    if (m_pTopLayer)
        m_pTopLayer->OneGameReset();
    RemoveChildNamed(this, kChatPanelName);
}

void QZA_GameView::CloseShowLayer()
{
    RemoveChildNamed(this, kRuleLayerName);
    RemoveChildNamed(this, kSettingLayerName);
    if (m_pTopLayer) {
        m_pTopLayer->CloseChatFaceUI();
        m_pTopLayer->ShowMenu(false);
    }
}

// ---------------------------------------------------------------- requests

void QZA_GameView::SendSitReq(int tableNumber, int serverSeat, int reserved)
{
    // The game can veto sitting down through JudgeSitDown; then no request leaves the client.
    if (!JudgeSitDown(0))
        return;
    // The fields written here start at byte 12; the id and length go to the send call separately.
    // The buffer is zeroed so that bytes without a field are sent as 0.
    char message[28] = {};
    std::memcpy(message + 12, &tableNumber, 4);
    std::memcpy(message + 16, &reserved, 4);
    // Only the low byte travels: seat 2 is sent as 2 and -1 as 0xFF, the value SendSitAnywhere
    // uses.
    message[20] = static_cast<char>(serverSeat & 0xFF);
    SendToMain(message, kSitDownReq, sizeof(message));
}

void QZA_GameView::SendSitAnywhere()
{
    if (JudgeSitDown(0)) {
        char message[28] = {};
        // 0xFF in the seat byte names no particular seat, and the table number stays 0.
        message[20] = static_cast<char>(0xFF);
        SendToMain(message, kSitDownReq, sizeof(message));
    }
}

void QZA_GameView::SendReadyReq()
{
    char message[12] = {};
    SendToMain(message, kReadyReq, sizeof(message));
}

void QZA_GameView::SendLeave(int kind)
{
    char message[16] = {};
    std::memcpy(message + 12, &kind, 4);
    SendToMain(message, kLeaveTableReq, sizeof(message));
}

int QZA_GameView::SeatedCount() const
{
    QZA_TableInfo* table = Table();
    int count = 0;
    // The table test sits in the loop condition, so the count is 0 without a table. The own player
    // is counted too.
    for (int c = 0; table && c < table->m_iTablePlayerMax; ++c)
        count += table->GetClientPlayer(c) != nullptr;
    return count;
}

// With a minimum of 3 and two seated, the countdown is set to 0 and both players lose their ready
// mark. This is local only; no message is sent.
void QZA_GameView::StopStartBelowMinimum()
{
    QZA_TableInfo* table = Table();
    if (!table || SeatedCount() >= table->m_iMinPlayer)
        return;
    PlayGameStartTime(0);
    for (int c = 0; c < table->m_iTablePlayerMax; ++c)
        if (QZA_PlayerNode* player = table->GetClientPlayer(c))
            player->cReady = 0;
}

void QZA_GameView::SendSitNowTable()
{
    QZA_TableInfo* table = Table();
    // Asks for a seat only while a table number is known and a seat is free. At table 7 with 3 of
    // 4 seats taken it sits; with 4 of 4, or table number 0, it asks to change tables instead.
    if (table && table->m_iTableNum >= 1 && SeatedCount() < table->m_iTablePlayerMax)
        SendSitAnywhere();
    else
        SendLeaveTableReq(kLeaveChangeTable);
}

void QZA_GameView::SendTuoGuanReq(char on)
{
    char message[16] = {};
    // The flag goes in byte 13, where HandleGameTuoGaun also reads it from the server's message;
    // byte 12, the seat there, stays 0 in the request.
    message[13] = on;
    SendToMain(message, kAutoPlay, sizeof(message));
}

void QZA_GameView::SendRefreshUserInfo(int reason)
{
    char message[16] = {};
    std::memcpy(message + 12, &reason, 4);
    SendToMain(message, kRefreshUser, sizeof(message));
}

void QZA_GameView::SendGameIntoMoneyReq(long long coins, bool flag, char value, int seat)
{
    char message[24] = {};
    // The seat is cut to one byte, so -1 goes out as 0xFF. The amount takes eight bytes from
    // offset 16, and byte 15 stays 0.
    message[12] = static_cast<char>(seat & 0xFF);
    message[13] = flag ? 1 : 0;
    message[14] = value;
    std::memcpy(message + 16, &coins, 8);
    SendToMain(message, kIntoMoney, sizeof(message));
    BaseFunc::getInstance()->BlockUI(6.0f);
}

// ---------------------------------------------------------------- dispatch

void QZA_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    // A negative length becomes 0; cast directly, -1 would turn into a huge size and defeat the
    // reader's bounds.
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    switch (reader.u16(4)) {
    case kTableInfoRes:
        HandleGameInfoRes(message, length);
        break;
    case kPlayerInfo:
        HandlePlayerInfo(message, length);
        break;
    case kLeaveNotice:
        HandlePlayerLeaveTableNotice(message, length);
        break;
    case kReadyNotice:
        HandleReadyNotice(message, length);
        break;
    case kReloginRes:
        HandleAgainLoginRes(message, length);
        break;
    case kSitDownRes:
        HandleSitDownRes(message, length);
        break;
    case kIntoMoney:
        HandleGameIntoMoneyRes(message, length);
        break;
    case kAutoPlay:
        HandleGameTuoGaun(message, length);
        break;
    case kRefreshUser:
        HandleRefreshUserInfo(message, length);
        break;
    case kOneTask:
        HandleOneTaskMsg(message, length);
        break;
    case kFacePropPrices:
        HandleGetFacePropInfo(message, length);
        break;
    // Ids without a case are ignored. Those claimed by CallBackFirstHandleMainSocketNetMsg must
    // not be added here as well, or one message could be handled twice.
    default:
        break;
    }
}

bool QZA_GameView::CallBackFirstHandleMainSocketNetMsg(char* message, int length)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    // True means the id belongs here, even if the handler then drops the message as malformed;
    // false leaves it to other dispatching.
    switch (reader.u16(4)) {
    case kFaceProp:
        HandleGameFaceInfo(message, length);
        return true;
    case kChat:
        HandleGameChatInfo(message, length);
        return true;
    case kLevelUp:
        HandlePlayerUpdateLv(message, length);
        return true;
    case kBingoProgress:
        HandleBingoTaskMsg(message, length);
        return true;
    case kDailyTaskRewardRes:
        HandleGetDailyTaskReward(message, length);
        return true;
    case kDailyTaskUpdate:
        HandleUpdateDailyTask(message, length);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- face props and chat

bool QZA_GameView::CheckCanSendFaceProp(int prop)
{
    QZA_TableInfo* table = Table();
    QZA_PlayerNode* own = OwnPlayer();
    if (!table || !own)
        return false;
    // Prices are looked up by prop id; an unknown prop is not affordable.
    for (const QZA_FacePropPrice& entry : table->m_vcFacePropPrice) {
        // The sender must still hold the room stake after paying. With 1000 coins and a price of
        // 200, a stake of 800 passes and 801 fails. The saturating subtraction keeps extreme
        // values from wrapping round.
        if (entry.iPropID == prop)
            return SaturatingSub<int64_t>(own->lCoins, entry.iPrice) >= table->m_lRoomStake;

    }
    return false;
}

bool QZA_GameView::CallBackSendFaceAni(int prop, int targetClientSeat)
{
    QZA_TableInfo* table = Table();
    QZA_PlayerNode* own = OwnPlayer();
    // The target stays null for an everyone throw, for an empty seat or without a table; the test
    // below accepts null only in the everyone case.
    QZA_PlayerNode* target = targetClientSeat == QZA_TableInfo::kEveryone || !table
                                 ? nullptr
                                 : table->GetClientPlayer(targetClientSeat);
    const bool everyone = targetClientSeat == QZA_TableInfo::kEveryone;
    bool sent = false;
    if (own && (everyone || target) && CheckCanSendFaceProp(prop)) {
        const int from = own->iServerPos;
        const int to = everyone ? QZA_TableInfo::kEveryone : target->iServerPos;
        // Needs valid server seats and a target other than the sender. The table is known to exist
        // here because the own player was found.
        if (table->IsServerSeat(from) && (everyone || table->IsServerSeat(to)) && from != to) {
            char message[24] = {};
            message[13] = static_cast<char>(from);
            message[14] = static_cast<char>(to);
            message[15] = static_cast<char>(prop);
            // Nothing is animated or charged at this point; both happen when the server's message
            // reaches HandleGameFaceInfo.
            SendToMain(message, kFaceProp, sizeof(message));
            sent = true;
        }
    }
    LogMatchEvent("match_gift", prop, sent ? 0 : 1);
    return sent;
}

void QZA_GameView::CallBackSetGameFace(bool on)
{
    if (QZA_TableInfo* table = Table())
        table->m_cFacePropsOn = on ? 1 : 0;
    eng::Settings::getInstance()->setBoolForKey(kFaceOpenKey, on);
    // Written out at once, so the choice does not depend on a later save.
    eng::Settings::getInstance()->flush();
}

void QZA_GameView::CallBackSendMyFace(int emoji)
{
    QZChatData* chat = QZChatData::GetInstance();
    const int now = NowSeconds();
    // The cool-down is shared with quick chat through m_iLastSendTime. After a send at second 100,
    // second 103 is refused and 104 is allowed.
    if (now - chat->m_iLastSendTime >= kChatCoolDown) {
        char message[kChatSize] = {};
        message[13] = 2;
        message[14] = static_cast<char>(emoji);
        SendToMain(message, kChat, sizeof(message));
        chat->m_iLastSendTime = now;
    }
    LogMatchEvent("match_emoji", 1, emoji);
    // Shown on the own seat at once, even when the cool-down held the message back;
    // HandleGameChatInfo ignores the own message coming back, so it is not shown twice.
    ShowPlayerMyFace(emoji, 1);
}

void QZA_GameView::CallBackSendQuickChat(int, int index, const char* text)
{
    QZChatData* chat = QZChatData::GetInstance();
    const int now = NowSeconds();
    if (now - chat->m_iLastSendTime >= kChatCoolDown) {
        char message[kChatSize] = {};
        message[13] = 1;
        message[14] = static_cast<char>(index);
        // At most 255 bytes are copied from offset 15, ending before byte 270 of 272, so the
        // zeroed tail always terminates the text. A null text is sent as empty.
        if (text)
            std::strncpy(message + 15, text, 255);
        SendToMain(message, kChat, sizeof(message));
        chat->m_iLastSendTime = now;
    }
    LogMatchEvent("match_emoji", 1, index);
    ShowPlayerChatText(text ? text : "", 1);
}

void QZA_GameView::LogMatchEvent(const char* event, int value1, int value2)
{
    const int gameId = m_GlobalInfo.m_iEnterGameID;
    // The number of games played is reported for game id 100 only; other games send an empty
    // string.
    const std::string played = gameId == 100 ? std::to_string(UserInfoModel::getInstance()->m_iAllGameNum) : "";
    HttpMgr::getInstance()->SendBehaviourLog(event, kBehaviourGameEvent, gameId, value1, value2, "", played.c_str(), "",
                                             "", "", true);
}

// ---------------------------------------------------------------- seats and auto play

void QZA_GameView::CallBackSetTuoGuan(char on)
{
    QZA_TableInfo* table = Table();
    QZA_PlayerNode* own = OwnPlayer();
    // Repeating the current state or switching outside play sends nothing.
    if (!own || own->cTuoGuan == static_cast<uint8_t>(on) || table->m_iTableState != QZA_TableInfo::TABLE_PLAYING)
        return;
    SendTuoGuanReq(on);
    // Applied without waiting for an answer, because HandleGameTuoGaun skips the own seat while
    // the table is playing.
    own->cTuoGuan = static_cast<uint8_t>(on);
    PlayerTuoGuan(1, on);
}

void QZA_GameView::CallBackChangeTable(int kind)
{
    if (kind == 0)
        SendLeaveTableReq(kLeaveChangeTable);
}

void QZA_GameView::CallBackStandUp()
{
    SendLeave(kLeaveStandUp);
}

void QZA_GameView::CallBackGameEndAuto(int action)
{
    // Stored for the end of the game: HandlePlayerLeaveTableNotice reads it when the own leave
    // notice has kind 2.
    if (QZA_TableInfo* table = Table())
        table->m_iEndAction = action;
    SetGameEndAuto(action);
}

void QZA_GameView::SubPlayerToTable(int)
{
    QZA_TableInfo* table = Table();
    if (!table)
        return;
    // The count reflects a departure only if the caller has already taken the node off the table,
    // as PlayerStandUp does.
    if (table->m_iTableState == QZA_TableInfo::TABLE_SEATED && SeatedCount() < table->m_iMinPlayer)
        PlayGameStartTime(0);
    table->m_iAutoReady = 0;
}

void QZA_GameView::PlayerSitDownOK(char)
{
    if (QZA_TableInfo* table = Table())
        table->m_iSitDownTime = NowSeconds();
}

void QZA_GameView::PlayerStandUp()
{
    QZA_TableInfo* table = Table();
    if (!table)
        return;
    // The state changes first, so SubPlayerToTable no longer sees a seated table; the countdown is
    // therefore stopped explicitly below.
    table->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
    table->SubPlayerNodeToTable(1);
    SubPlayerToTable(1);
    PlayGameStartTime(0);
    if (m_pTopLayer)
        m_pTopLayer->ShowChatBtn(false);
    table->m_iEndAction = QZA_TableInfo::END_NOTHING;
}

void QZA_GameView::PlayGameStartTime(int seconds)
{
    // A call made before the top layer is running is dropped, not queued. Callers pass 0 to end
    // the countdown.
    if (m_pTopLayer && m_pTopLayer->isRunning())
        m_pTopLayer->SetGameStartTime(seconds);
}

void QZA_GameView::OtherPlayerAgainBack(int clientSeat)
{
    if (QZA_TableInfo* table = Table())
        table->SetPlayerTuoGuan(clientSeat, 0);
    PlayerTuoGuan(clientSeat, 0);
}

void QZA_GameView::SetAuthenPlayerInfo(char* record, int length)
{
    TKByteReader reader(record, length > 0 ? static_cast<std::size_t>(length) : 0);
    // A shorter record is ignored whole. Offsets count from the start of the buffer, since
    // HandlePlayerInfo passes its entire message.
    if (!reader.has(0, 328))
        return;
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = reader.f32(320);
    user->m_lCoins = reader.i64(304);
}

void QZA_GameView::UpdateLobbyUserInfo(QZA_PlayerNode* player, int played)
{
    if (m_GlobalInfo.m_iGameType == 1 || !player)
        return;
    eng::log("UpdateLobbyUserInfo  money[%lld]", static_cast<long long>(player->lCoins));
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_fLevel = player->fLevel;
    // The lobby never shows a debt: -50 coins at the table become 0 here, while the player node
    // keeps -50.
    user->m_lCoins = player->lCoins < 0 ? 0 : player->lCoins;
    user->m_iVoucher = static_cast<int32_t>(static_cast<uint32_t>(player->lVouchers & 0xFFFFFFFF));
    // Only a played value of 1 counts as a finished game; CallBackRefreshMoney passes 0 so that a
    // money refresh leaves the count alone.
    if (played == 1)
        ++user->m_iAllGameNum;
}

void QZA_GameView::CallBackRefreshMoney(long long)
{
    // The server is asked first; until it answers, a seated player gets the lobby's coin value
    // below. HandleRefreshUserInfo later overwrites it with the server's figures.
    SendRefreshUserInfo(1);
    QZA_TableInfo* table = Table();
    QZA_PlayerNode* own = OwnPlayer();
    if (own && table->m_iTableState != QZA_TableInfo::TABLE_WATCHING) {
        own->lCoins = UserInfoModel::getInstance()->m_lCoins;
        RefreshMoney(1);
        UpdateLobbyUserInfo(own, 0);
    }
}

void QZA_GameView::CallBackGetAward(int kind, long long amount)
{
    if (kind == 1)
        CallBackRefreshMoney(amount);
}

bool QZA_GameView::IfQuitToLogin()
{
    QZA_TableInfo* table = Table();
    return table && table->m_iTableState == QZA_TableInfo::TABLE_PLAYING;
}

void QZA_GameView::CallBackSetGameSound(bool on)
{
    if (QZA_TableInfo* table = Table())
        table->m_cGameSound = on ? 1 : 0;
    SetGameSoundState(on);
}

void QZA_GameView::CallBackChangeMusicState()
{
    if (m_strMusicName.empty())
        return;
    AudioMgr* audio = AudioMgr::getInstance();
    if (audio->getMusicStatus()) {
        // Music that is already playing is left alone, so it does not start again from the
        // beginning.
        if (!audio->isMusicPlaying())
            audio->playMusic(m_strMusicName.c_str(), true);
    } else {
        audio->stopMusic(false);
    }
}

void QZA_GameView::CallBackShowRule()
{
    // A second tap while the rules are open adds neither another layer nor another log entry.
    if (getChildByName(kRuleLayerName))
        return;
    LogMatchEvent("match_rules", 1, 0);
    if (GameLobbyServices::Get().showGameHelp)
        GameLobbyServices::Get().showGameHelp(this, kRuleLayerName, 130, m_GlobalInfo.m_iEnterGameID);
}

void QZA_GameView::CallBackHandleNetWorkTestNotice(char* message, int length, int own)
{
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    // The delay is a 32-bit value at byte 16, so at least 20 bytes are needed; notices not marked
    // as own are ignored.
    if (own != 1 || !isRunning() || !reader.has(16, 4))
        return;
    const int delay = reader.i32(16);
    if (m_pTopLayer)
        m_pTopLayer->UpdateNetDelay(delay);
    ShowMyDelayTime(delay);
}

void QZA_GameView::AutoConnetGameServer(eng::Ref*)
{
    m_iLockMainMsgCount = 0;
    IniMainSocketAuthen();
}

// ---------------------------------------------------------------- background and connection

void QZA_GameView::CallBackGameEnterBackGround()
{
    // During a purchase the flag is left unset, so coming back to the foreground only resumes the
    // music and does not log in again.
    if (m_iPurchasing < 1)
        m_bCloseSocketInBg = true;
    LogMatchEvent("match_background", 0, 0);
    GameViewBase::CallBackGameEnterBackGround();
}

void QZA_GameView::CallBackGameEnterForeGround()
{
    PlayBKMusic();
    if (!m_bCloseSocketInBg)
        return;
    // Cleared before the login starts, so one trip to the background causes one reconnect.
    m_bCloseSocketInBg = false;
    GameViewBase::CallBackGameEnterForeGround();
    IniMainSocketAuthen();
}

void QZA_GameView::CallBackNetDelayTime()
{
    m_iShowNetBox = 1;
    // The test, the sockets and the queued messages are dealt with before the box appears, so
    // nothing from the old connection is handled after the player confirms.
    StopNetTest();
    CloseAllSocketConnect(false);
    ClearQueuedMessages();
    // The reconnect waits for the next frame instead of running inside the box's button callback.
    // Both callbacks are the same, so either way of answering leads to a login.
    auto reconnect = [this] { AddNextFrameToDo(static_cast<NextFrameMember>(&QZA_GameView::NextFrameAutoConnect), this); };
    ShowBox(1, GameSceneBase::GetBaseText(14), GameSceneBase::m_pGameScene, reconnect, reconnect);
}

void QZA_GameView::NextFrameAutoConnect(eng::Ref*)
{
    AutoConnetGameServer(nullptr);
}

void QZA_GameView::ShowBox(int type, const std::string& text, eng::Node* parent, const std::function<void()>& first,
                           const std::function<void()>& second, const std::string& leftText,
                           const std::string& rightText)
{
    // Without a current scene no box appears and neither callback runs.
    if (GameSceneBase* scene = GameSceneBase::m_pGameScene)
        scene->ShowMsgBox2(type, text, parent, first, second, "TIP", leftText, rightText, 10086, MsgBoxAction(),
                           "Custom Service");
}
