// Money checks against the room, the recharge offer, continuing after a game, change of
// server, kick-out notices and leaving the game.
#include <cstdio>
#include <cstring>

#include "backend/DataModel.h"
#include "backend/HttpMgr.h"
#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/BaseFunc.h"
#include "framework/BaseLogic.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/GameLobbyServices.h"
#include "games/table_frame/QZA_GameView.h"
#include "scene/GameSceneBase.h"

namespace {

constexpr int kTextNoConnection = 8;
constexpr int kTextKicked = 15;
constexpr int kTextLoggedElsewhere = 16;
constexpr int kTextConnectionLost = 17;
constexpr int kTextTooPoorHere = 28;
constexpr int kTextTooPoorAfterGame = 29;
constexpr int kTextTooRich = 30;
constexpr int kTextNoServer = 51;
constexpr int kReliefTakenBit = 4;
// Button captions of the boxes that offer the shop or another server.
constexpr const char* kRechargeLabel = "recharge";
constexpr const char* kChangeLabel = "change";

const std::string& BaseText(int index) { return GameSceneBase::GetBaseText(static_cast<std::size_t>(index)); }

eng::Node* Scene() { return GameSceneBase::m_pGameScene; }

} // namespace

// Compares the player's coins with the room through IFNowServerContinue. The callers here read 1
// as too rich for the room, -1 as too poor and -2 as a second shortage case that only
// IFContinueGame handles; other results let play go on. Without a table the stake passed is 0.
int QZA_GameView::RoomCheck(long long compareCoins) const
{
    QZA_TableInfo* table = Table();
    return BaseLogic::getInstance()->IFNowServerContinue(m_GlobalInfo.m_iServerID, table ? table->m_lRoomStake : 0,
                                                         UserInfoModel::getInstance()->m_lCoins, compareCoins);
}

// Marks a purchase as running, then shows the gift offer. Its callback runs later: a purchase
// clears the mark and continues the game, while a refusal leads on to the full shop unless the
// relief status is 0.
void QZA_GameView::GameShowShop(eng::Ref*, bool)
{
    m_iPurchasing = 1;
    auto done = [this](bool bought) {
        if (bought) {
            m_iPurchasing = 0;
            CallBackContinue();
            return;
        }
        // Status 0 ends the chain here, so neither the shop nor the log entry follows.
        if (GameLobbyServices::JudgeReliefMoneyStatus(0) == 0)
            return;
        // The hook may be unset; the log entry below is sent either way.
        if (GameLobbyServices::Get().openShop)
            GameLobbyServices::Get().openShop(this, this);
        HttpMgr::getInstance()->SendBehaviourLog("store_pop", 5, 999, 5, 0, "", "", "", "", "", true);
    };
    GameLobbyServices::ShowGiftRechargeLayer(0, done, true, this);
}

void QZA_GameView::ShowRechargeBox()
{
    // The first action belongs to the last caption: "recharge" opens the offer, "Cancel" quits the
    // game. The other captioned boxes in these methods pair them the same way.
    ShowBox(1, BaseText(kTextTooPoorHere), this, [this] { GameShowShop(nullptr, false); },
            [this] { QuitGame(nullptr); }, "Cancel", kRechargeLabel);
}

// Returns true when the player may sit down. The money check applies only to someone still
// watching; without a table or in another state the answer is true at once. On false a box is
// already on screen and offers the way out.
bool QZA_GameView::JudgeSitDown(int)
{
    QZA_TableInfo* table = Table();
    if (!table || table->m_iTableState != QZA_TableInfo::TABLE_WATCHING)
        return true;
    switch (RoomCheck(0)) {
    case 1:
        ShowBox(0, BaseText(kTextTooRich), Scene(), [this] { AutoChangeServer(nullptr, false); },
                [this] { QuitGame(nullptr); });
        return false;
    case -1:
        ShowRechargeBox();
        return false;
    default:
        return true;
    }
}

// Only a watcher's change of table is checked against the room first. If the check fails, no leave
// request goes out and the box's buttons decide what follows. Other kinds, and other table states,
// go straight to SendLeave.
void QZA_GameView::SendLeaveTableReq(int kind)
{
    QZA_TableInfo* table = Table();
    if (kind == kLeaveChangeTable && table && table->m_iTableState == QZA_TableInfo::TABLE_WATCHING) {
        const int check = RoomCheck(0);
        if (check == 1) {
            ShowBox(1, BaseText(kTextTooRich), this, [this] { AutoChangeServer(nullptr, false); },
                    [this] { QuitGame(nullptr); }, "Cancel", kChangeLabel);
            return;
        }
        if (check == -1) {
            ShowRechargeBox();
            return;
        }
    }
    SendLeave(kind);
}

// Decides what happens once a game has ended. True means the player stays for the next game; false
// means that this method has already started something else, such as a box, a leave request or
// quitting. The money check comes before the chosen end action, and a failed check replaces that
// action.
bool QZA_GameView::IFContinueGame()
{
    QZA_TableInfo* table = Table();
    if (!table)
        return true;
    // A player who has chosen to quit skips the money check, so no shop offer stands in the way of
    // leaving.
    if (table->m_iEndAction != QZA_TableInfo::END_QUIT) {
        QZA_PlayerNode* own = OwnPlayer();
        // The compare amount is 0 when the own seat's lValue[0] is positive. Otherwise, and also
        // without an own seat, it is the player's current coins; for example, lValue[0] = -50 with
        // 900 coins passes 900.
        const long long compare = own && own->lValue[0] > 0 ? 0 : UserInfoModel::getInstance()->m_lCoins;
        switch (RoomCheck(compare)) {
        case 1:
            // The seat is given up before the box opens, so it is not held while the player makes
            // up their mind.
            SendLeave(kLeaveStandUp);
            ShowBox(0, BaseText(kTextTooRich), Scene(), [this] { AutoChangeServer(nullptr, false); },
                    [this] { QuitGame(nullptr); });
            table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
            return false;
        case -1:
            SendLeave(kLeaveStandUp);
            ShowBox(0, BaseText(kTextTooPoorAfterGame), this, [this] { GameShowShop(nullptr, false); },
                    [this] { AutoChangeServer(nullptr, false); }, kChangeLabel, kRechargeLabel);
            table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
            return false;
        // No stand-up request is sent here, unlike in the two cases above. The offer appears only
        // if the relief flag is set or the relief status is not 0; otherwise the method returns
        // false without a box.
        case -2: {
            if (UserInfoModel::getInstance()->GetFlagOne(kReliefTakenBit) || GameLobbyServices::JudgeReliefMoneyStatus(0) != 0)
                GameShowShop(nullptr, false);
            table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
            return false;
        }
        default:
            break;
        }
    }
    switch (table->m_iEndAction) {
    case QZA_TableInfo::END_NOTHING:
        return true;
    case QZA_TableInfo::END_QUIT:
        CallBackQuitGame();
        break;
    case QZA_TableInfo::END_CHANGE_TABLE:
        // Goes through SendLeaveTableReq, which reads the table state, so the state must not be
        // overwritten until after this call.
        SendLeaveTableReq(kLeaveChangeTable);
        break;
    case QZA_TableInfo::END_STAND_UP:
        SendLeave(kLeaveStandUp);
        break;
    default:
        break;
    }
    // Asks for the table again because quitting has run ClearDataBeforeEnter in the meantime; the
    // pointer read at the top may no longer hold.
    if (QZA_TableInfo* still = Table())
        still->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    return false;
}

// Moves the player to another server of the same game that suits their coins. It picks the server,
// replaces the address list, closes the old connections and connects again after a short delay.
// With lowest set, the search goes by the lowest base point.
void QZA_GameView::AutoChangeServer(eng::Ref*, bool lowest)
{
    // Resets the count of message locks, so locks taken on the old connection do not carry over to
    // the new one.
    m_iLockMainMsgCount = 0;
    DataModel* data = DataModel::getInstance();
    const long long coins = UserInfoModel::getInstance()->m_lCoins;
    const ServerInfoRes server = lowest ? data->FindServerInfoWithLowestBasepoint(m_GlobalInfo.m_iEnterGameID, coins)
                                        : data->FindCanPlayServerInfo(m_GlobalInfo.m_iEnterGameID, coins);
    // A game id of 0 means that no server was found. The current connection is then left open and
    // the player is offered a recharge.
    if (server.iGameId == 0) {
        ShowRechargeBox();
        return;
    }
    m_GlobalInfo.m_iLockServerID = 0;
    SetServerList({{server.iServerIP, server.iServerPort, server.iServerIP2, server.iServerPort2}});
    CloseAllSocketConnect(false);
    // Removing a pending timer first makes repeated calls restart the 0.3 second wait, with one
    // connection attempt at its end.
    unschedule("ChangeServerDelayTimer");
    scheduleOnce([this](float dt) { ChangeServerDelayTimer(dt); }, 0.3f, "ChangeServerDelayTimer");
}

void QZA_GameView::ChangeServerDelayTimer(float)
{
    unschedule("ChangeServerDelayTimer");
    IniMainSocketAuthen();
}

// After the shop closes, looks for a server that the coins now allow. While a result is on show
// nothing happens, so the end of the game is not cut off by a change of server.
void QZA_GameView::CallBackCloseShop(int, int, int, int)
{
    QZA_TableInfo* table = Table();
    if (table && table->m_iTableState == QZA_TableInfo::TABLE_RESULT)
        return;
    const ServerInfoRes server = DataModel::getInstance()->FindCanPlayServerInfo(
        m_GlobalInfo.m_iEnterGameID, UserInfoModel::getInstance()->m_lCoins);
    if (server.iGameId != 0) {
        AutoChangeServer(nullptr, false);
        return;
    }
    // Both buttons quit, since there is no server left to offer.
    auto quit = [this] { QuitGame(nullptr); };
    ShowBox(1, BaseText(kTextNoServer), this, quit, quit);
}

void QZA_GameView::OnRecvRechargeSuccess(eng::EventCustom*)
{
    m_iPurchasing = 0;
    CallBackRefreshMoney(0);
}

void QZA_GameView::OnRecvGetRelief(eng::EventCustom*)
{
    // Set before the award is handled. From then on the -2 case of IFContinueGame goes to the
    // offer whatever the relief status says.
    UserInfoModel::getInstance()->SetFlagOne(kReliefTakenBit, true);
    CallBackGetAward(1, 0);
}

void QZA_GameView::NextSendWebRefreshUserInfo(eng::Ref*)
{
    HttpMgr::getInstance()->RefreshClientUserInfo();
}

void QZA_GameView::CallBackKickOutServerNotice(int code, const char* record)
{
    eng::log("CallBackKickOutServerNotice iKickType[%d] ", code);
    // Code 0 carries its reason in the record. If the record is null, the code path takes over and
    // the text ends in "Code[0]".
    if (code == 0 && record)
        KickOutWithRecord(record);
    else
        KickOutWithCode(code);
}

void QZA_GameView::KickOutWithRecord(const char* record)
{
    // The record is the whole 528 bytes, its text zero-terminated.
    TKByteReader reader(record, kKickOutSize);
    // Read as a signed 16-bit value, so 0xFFFF becomes -1 and is treated like the other kinds that
    // quit the game.
    const int kind = static_cast<int16_t>(reader.u16(12));
    const std::string text = reader.text(16, kKickOutSize - 16);
    if (kind == 2) {
        // Kind 2 is a plain notice: its buttons do nothing, the player stays and the net test
        // keeps running.
        ShowBox(1, text, Scene(), MsgBoxAction(), MsgBoxAction());
        return;
    }
    // Kind 1 sends the player back to the login; the remaining kinds only leave the game.
    MsgBoxAction leave = kind == 1 ? MsgBoxAction([this] { QuitGameToLogin(nullptr); })
                                   : MsgBoxAction([this] { QuitGame(nullptr); });
    ShowBox(1, text, Scene(), leave, leave);
    StopNetTest();
}

// Turns a numeric code into a message and a way out. The order of the checks matters: codes that
// are handled silently must return before LockMainMsg and the final box.
void QZA_GameView::KickOutWithCode(int code)
{
    char text[512];
    if (code == 1000)
        std::snprintf(text, sizeof(text), "%s", BaseText(kTextLoggedElsewhere).c_str());
    else if (code == kMainDropped || code == kSecondDropped)
        std::snprintf(text, sizeof(text), "%s", BaseText(kTextConnectionLost).c_str());
    else
        std::snprintf(text, sizeof(text), "%s,Code[%d]", BaseText(kTextKicked).c_str(), code);
    // A view that is not running shows no box and does not go on to CallBackNetDelayTime.
    if (!isRunning())
        return;
    auto quit = [this] { QuitGame(nullptr); };
    if (code == kNoServer) {
        const GlobalInfo& info = m_GlobalInfo;
        // The address is put in front of the text. With a proxy it reads "[proxy:proxy port:server
        // port]", otherwise "[server:port]"; a proxy port below 1 counts as no proxy.
        if (info.m_bUseProxy && info.m_iProxyPort >= 1)
            std::snprintf(text, sizeof(text), "[%s:%d:%d]%s", info.m_strProxyServer, info.m_iProxyPort,
                          info.m_iServerPort, BaseText(kTextNoConnection).c_str());
        else
            std::snprintf(text, sizeof(text), "[%s:%d]%s", info.m_szServerIP, info.m_iServerPort,
                          BaseText(kTextNoConnection).c_str());
        ShowBox(1, text, Scene(), quit, quit);
        return;
    }
    if (code == kSecondDropped)
        return;
    // While m_iShowNetBox is 0, a drop of the main connection goes to CallBackNetDelayTime instead
    // of a box.
    if (code == kMainDropped && m_iShowNetBox == 0) {
        CallBackNetDelayTime();
        return;
    }
    LockMainMsg();
    if (code == kMainDropped && IfQuitToLogin()) {
        auto login = [this] { QuitGameToLogin(nullptr); };
        ShowBox(1, text, Scene(), login, login);
        return;
    }
    ShowBox(1, text, Scene(), quit, quit);
}

void QZA_GameView::CallBackQuitGame()
{
    QZA_TableInfo* table = Table();
    if (table && table->m_iLevelUpAward >= 1) {
        // Leaving copies the seat's coins into the user model: the award goes where it stays.
        if (QZA_PlayerNode* own = OwnPlayer())
            own->lCoins = SaturatingAdd<int64_t>(own->lCoins, table->m_iLevelUpAward);
        else
            UserInfoModel::getInstance()->m_lCoins =
                SaturatingAdd<int64_t>(UserInfoModel::getInstance()->m_lCoins, table->m_iLevelUpAward);

        // Cleared so that a second call cannot add the same award again.
        table->m_iLevelUpAward = 0;
    }
    QuitGame(nullptr);
}

// Leaves the game for the scene. The seat's figures are handed to the lobby first, because the
// next step clears the game data they come from.
void QZA_GameView::QuitGame(eng::Ref*)
{
    BaseFunc::getInstance()->unBlockUI();
    if (QZA_PlayerNode* own = OwnPlayer())
        UpdateLobbyUserInfo(own, 0);
    ClearDataBeforeEnter();
    CloseAllSocketConnect(false);
    // The scene's leaving takes the view off the screen; keep it alive until that is done.
    eng::RefPtr<QZA_GameView> keep(this);
    removeFromParent();
    if (m_pScene)
        m_pScene->QuitGameView(0);
}

// Leaves by way of the logout hook instead of the scene's QuitGameView. The local reference keeps
// the view alive until the hook has returned.
void QZA_GameView::QuitGameToLogin(eng::Ref*)
{
    eng::RefPtr<QZA_GameView> keep(this);
    removeFromParent();
    if (GameLobbyServices::Get().onLogout)
        GameLobbyServices::Get().onLogout();
}
