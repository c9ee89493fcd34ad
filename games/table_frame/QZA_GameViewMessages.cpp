// The frame's table messages: each handler checks the whole message (its length, counts, seats
// and indexes) before it changes anything; a message that fails is dropped whole with a log line.
#include <cstring>

#include "engine/base/Log.h"
#include "backend/HttpReplyReader.h"
#include "framework/TKByteReader.h"
#include "games/table_frame/TableMessageReader.h"
#include "games/table_frame/QZA_GameChat.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/table_frame/QZA_GameView.h"
#include "games/table_frame/QZChatData.h"

namespace {

// Layout sizes: the last byte each handler reads.
constexpr std::size_t kPlayerInfoSize = 432;
// Each size is the offset of the handler's last field plus its width: here 16 + 4 = 20, for a
// ready notice 12 + 1 = 13, for a relogin 22 + 1 = 23. Reading a further field means raising the
// size with it.
constexpr std::size_t kLeaveNoticeSize = 20;
constexpr std::size_t kReadyNoticeSize = 13;
constexpr std::size_t kReloginSize = 23;
constexpr std::size_t kSitDownResSize = 32;
constexpr std::size_t kIntoMoneyResSize = 14;
constexpr std::size_t kFacePropSize = 24;
constexpr std::size_t kAutoPlaySize = 14;
constexpr std::size_t kRefreshUserSize = 40;
constexpr std::size_t kPriceListHead = 20;
// Three 32-bit values; the smallest entry HandleGetFacePropInfo can read, whatever stride the
// message announces.
constexpr std::size_t kPriceEntry = 12;

using tablemsg::EntriesFit;
using tablemsg::Fits;
using tablemsg::Reader;

} // namespace

void QZA_GameView::HandleGameInfoRes(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kTableInfoSize, "HandleGameInfoRes"))
        return;
    m_iShowNetBox = 0;
    // One-byte fields are taken as signed, so a byte of 200 would be stored as -56.
    table->m_iMode = static_cast<int8_t>(reader.u8(13));
    table->m_iMinPlayer = static_cast<int8_t>(reader.u8(14));
    table->m_iRuleValue1 = reader.i32(16);
    table->m_iRuleValue2 = reader.i32(20);
    table->m_iStartTime = reader.i32(24);
    table->m_iTurnTime = reader.i32(28);
    table->m_fTuoGuanTurnTime = reader.f32(32);
    table->m_lRoomStake = reader.i64(104);
    table->m_lCarryCoins = reader.i64(112);
    table->m_iExtraRoomValue = reader.i32(120);
    // The hook runs after the frame's fields are stored, so a game can rely on them while it reads
    // its own part of the message.
    GetGameInfoOK(msg, length);
    StartNetTest(5.0f, 3);
    // A value of 1 joins a game in progress and stops any countdown, 0 asks for a seat, and any
    // other value leaves the state as it was.
    const uint8_t running = reader.u8(12);
    if (running == 1) {
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
        PlayGameStartTime(0);
    } else if (running == 0) {
        SendSitAnywhere();
    }
}

void QZA_GameView::HandlePlayerInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kPlayerInfoSize, "HandlePlayerInfo"))
        return;
    const uint8_t seatByte = reader.u8(340);
    // The user id decides whose record this is, because the seat may not be known yet.
    const bool own = reader.i32(12) == m_GlobalInfo.m_iUserID;
    // Only the own record may come without a seat.
    if (!table->IsServerSeat(seatByte) && !(own && seatByte == QZA_TableInfo::kNotSeated)) {
        eng::log("HandlePlayerInfo: server seat %d outside the table of %d, dropped", seatByte,
                 table->m_iTablePlayerMax);
        return;
    }
    if (own) {
        // The signed cast turns a byte of 0xFF into -1, the value CallBackAuthenResOK compares
        // with to see whether a seat is held.
        const int seat = static_cast<int8_t>(seatByte);
        m_GlobalInfo.m_iTableNumExtra = seat;
        table->m_iMyServerPos = seat;
        if (seatByte == QZA_TableInfo::kNotSeated) {
            if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
                table->m_iMyServerPos = 0;
            // An own record without a seat updates only the lobby's user data; no player node is
            // added.
            SetAuthenPlayerInfo(msg, length);
            return;
        }
    }
    const int clientSeat = table->AddPlayerNodeToTable(msg, length);
    // A negative seat means no node was placed, so the game is not told; the ready checks below
    // still run.
    if (clientSeat >= 0)
        AddPlayerToTable(clientSeat);

    QZA_PlayerNode* ownPlayer = OwnPlayer();
    const bool seatedState = table->m_iTableState == QZA_TableInfo::TABLE_SEATED;
    // While auto-ready is pending, this path never starts the countdown. The flag is cleared
    // before the request goes out, so the next player record does not send a second one.
    if (table->m_iAutoReady != 0) {
        if (seatedState && ownPlayer && ownPlayer->cReady == 0) {
            table->m_iAutoReady = 0;
            SendReadyReq();
        }
        return;
    }
    int seated = 0;
    int waiting = 0;
    for (int c = 0; c < table->m_iTablePlayerMax; ++c) {
        if (QZA_PlayerNode* player = table->GetClientPlayer(c)) {
            ++seated;
            // Counts players who are not ready but have a ready wait running.
            waiting += player->cReady == 0 && player->cReadyWait > 0;
        }
    }
    // With a minimum of 2 and two seated, one waiting player makes the client send its ready
    // request; if nobody is waiting, the countdown starts from the table's start time.
    if (seatedState && seated >= table->m_iMinPlayer) {
        if (waiting > 0)
            SendReadyReq();
        else
            PlayGameStartTime(table->m_iStartTime);
    }
}

void QZA_GameView::HandlePlayerLeaveTableNotice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kLeaveNoticeSize, "HandlePlayerLeaveTableNotice"))
        return;
    const int kind = reader.i32(12);
    const int userId = reader.i32(16);
    // The game's hook runs for each occupied seat while the nodes still exist; only then are the
    // nodes removed and the round reset. Reversing this would leave the loop no players to report.
    auto removeAll = [&] {
        for (int c = 0; c < table->m_iTablePlayerMax; ++c) {
            if (table->GetClientPlayer(c))
                SubPlayerToTable(c);
        }
        table->RemoveTablePlayer();
        OneGameResetGameInfo();
    };
    if (userId == m_GlobalInfo.m_iUserID) {
        switch (kind) {
        case -1:
            MySelfAgainBack();
            break;
        case 2: {
            // A quit chosen earlier is carried out now, and the choice is cleared first so that it
            // cannot act twice.
            if (table->m_iEndAction == QZA_TableInfo::END_QUIT) {
                table->m_iEndAction = QZA_TableInfo::END_NOTHING;
                CallBackQuitGame();
                break;
            }
            // Copied before removeAll, so nothing the hooks do to the field can change the
            // decision below.
            const int action = table->m_iEndAction;
            removeAll();
            SendSitAnywhere();
            // For a chosen stand-up, both requests go out in this order: the seat request above,
            // then the leave request with kind 99.
            if (action == QZA_TableInfo::END_STAND_UP) {
                SendLeave(kLeaveStandUp);
                table->m_iEndAction = QZA_TableInfo::END_NOTHING;
            }
            break;
        }
        case 3:
            removeAll();
            break;
        case 10:
            CallBackQuitGame();
            break;
        case 99:
            PlayerStandUp();
            break;
        default:
            break;
        }
        return;
    }
    // A notice about a user who is not at this table is ignored.
    const int seat = table->FindUserClientTablePos(userId);
    if (seat < 0)
        return;
    switch (kind) {
    case -1:
        table->SetPlayerDisconnect(seat, 0);
        OtherPlayerAgainBack(seat);
        break;
    // A disconnected player keeps the seat and is only marked; kind -1 above clears the mark
    // again.
    case 1:
        table->SetPlayerDisconnect(seat, 1);
        OtherPlayerDisconnect(seat);
        break;
    case 0:
    case 2:
    case 3:
    case 10:
    case 99:
        // The node goes first, so the count in SubPlayerToTable leaves this player out. With a
        // minimum of 2 and two seated, it finds 1 and stops the countdown.
        table->SubPlayerNodeToTable(seat);
        SubPlayerToTable(seat);
        break;
    default:
        break;
    }
}

void QZA_GameView::HandleSitDownRes(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kSitDownResSize, "HandleSitDownRes"))
        return;
    // Byte 13 sets the table state and byte 12, handled afterwards, gives the result. The order
    // matters: result 98 stands the player up and so overrides the state with watching.
    const uint8_t mode = reader.u8(13);
    table->m_iTableNum = reader.i32(20);
    switch (mode) {
    case 2:
        table->m_iTableState = QZA_TableInfo::TABLE_WATCHING;
        break;
    case 1:
        table->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
        break;
    case 0:
        table->m_iAutoReady = static_cast<int8_t>(reader.u8(17));
        table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
        // With no countdown configured or auto-ready requested, the client reports ready at once.
        // The start time comes from HandleGameInfoRes, so this relies on that message having been
        // handled earlier.
        if (table->m_iStartTime <= 0 || table->m_iAutoReady >= 1)
            SendReadyReq();
        break;
    default:
        break;
    }
    switch (reader.u8(12)) {
    case 99:
        table->RemoveTablePlayer();
        PlayerSitDownOK(99);
        break;
    case 98: {
        PlayerStandUp();
        const int64_t coins = reader.i64(24);
        // Zero or a negative amount leaves the carried coins unchanged and shows no tip.
        if (coins >= 1) {
            table->m_lCarryCoins = coins;
            ShowBackUpIntoMoneyTips(coins);
        }
        break;
    }
    case 0:
        PlayerSitDownOK(0);
        break;
    default:
        break;
    }
    // Placed after both switches, so the button follows the final state, including a stand-up
    // caused by the result byte.
    if (m_pTopLayer)
        m_pTopLayer->ShowChatBtn(table->m_iTableState != QZA_TableInfo::TABLE_WATCHING);
    // A sit-down answer cancels whatever end-of-game action was still pending.
    table->m_iEndAction = QZA_TableInfo::END_NOTHING;
}

void QZA_GameView::HandleReadyNotice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kReadyNoticeSize, "HandleReadyNotice"))
        return;
    const int seat = table->GetClientTablePos(static_cast<int8_t>(reader.u8(12)));
    if (seat < 0)
        return;
    // The own notice confirms the seat and uses up auto-ready; a watcher's state is not touched.
    if (seat == 1 && table->m_iTableState != QZA_TableInfo::TABLE_WATCHING) {
        table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
        table->m_iAutoReady = 0;
    }
    table->SetPlayerReady(seat, 1);
    PlayerReadyOK(seat);
    // Being ready switches auto play off, in the table data and in the view together.
    table->SetPlayerTuoGuan(seat, 0);
    PlayerTuoGuan(seat, 0);
}

void QZA_GameView::HandleAgainLoginRes(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kReloginSize, "HandleAgainLoginRes"))
        return;
    // The game's part starts inside the message; at its end or past it there is none.
    const int offset = reader.i32(12);
    // A negative offset would point before the message, so it is refused before any state changes.
    if (offset < 0) {
        eng::log("HandleAgainLoginRes: the game's part at %d outside the message of %d bytes, dropped", offset, length);
        return;
    }
    // For 60 bytes and an offset of 24, the game checks 36 bytes; at offset 60 it is not asked.
    // This has to stay ahead of the assignments below, so that a refused answer leaves the table
    // untouched.
    if (offset < length && !IsAgainLoginPartValid(msg + offset, length - offset)) {
        eng::log("HandleAgainLoginRes: the game's part refused, dropped");
        return;
    }
    m_iShowNetBox = 0;
    StartNetTest(5.0f, 3);
    table->m_iTableNum = reader.i32(16);
    const uint8_t state = reader.u8(22);
    // A state outside 1 to 3 is ignored and the current one kept.
    if (state >= 1 && state <= 3)
        table->m_iTableState = state;
    // Applied after the table number and state, so the game's hook already sees the new values.
    if (offset < length)
        PlayerAgainLoginRes(msg + offset, length - offset);
    if (m_pTopLayer)
        m_pTopLayer->ShowChatBtn(table->m_iTableState != QZA_TableInfo::TABLE_WATCHING);
}

void QZA_GameView::HandleGameTuoGaun(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kAutoPlaySize, "HandleGameTuoGaun"))
        return;
    const int seat = table->GetClientTablePos(static_cast<int8_t>(reader.u8(12)));
    // During play the own switch is driven by CallBackSetTuoGuan, which has already applied it
    // locally; the server's message for that seat is skipped.
    if (seat < 0 || (seat == 1 && table->m_iTableState == QZA_TableInfo::TABLE_PLAYING))
        return;
    const char on = static_cast<char>(reader.u8(13));
    table->SetPlayerTuoGuan(seat, on);
    PlayerTuoGuan(seat, on);
}

void QZA_GameView::HandleRefreshUserInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    if (!Fits(reader, kRefreshUserSize, "HandleRefreshUserInfo"))
        return;
    QZA_PlayerNode* own = OwnPlayer();
    // The user id must match, so an answer about someone else cannot overwrite the own coins and
    // vouchers.
    if (own && own->iUserID == reader.i32(16)) {
        own->lCoins = reader.i64(24);
        own->lVouchers = reader.i64(32);
    }
}

void QZA_GameView::HandleGameIntoMoneyRes(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    // A non-zero result byte ends the handler quietly, without a log line.
    if (!table || !Fits(reader, kIntoMoneyResSize, "HandleGameIntoMoneyRes") || reader.u8(12) != 0)
        return;
    const uint8_t seatByte = reader.u8(13);
    if (!table->IsServerSeat(seatByte) && seatByte != QZA_TableInfo::kNotSeated) {
        eng::log("HandleGameIntoMoneyRes: server seat %d outside the table, dropped", seatByte);
        return;
    }
    const int serverSeat = static_cast<int8_t>(seatByte);
    const int clientSeat = table->IsServerSeat(serverSeat) ? table->GetClientPosFormMyServerPos(serverSeat) : -1;
    // If server seat 2 is free, the request below names seat 2; if it is taken, or no seat was
    // given, SendSitNowTable picks between any seat and another table.
    if (clientSeat == -1 || table->GetClientPlayer(clientSeat)) {
        SendSitNowTable();
    } else if (JudgeSitDown(0)) {
        char message[28] = {};
        message[20] = static_cast<char>(serverSeat);
        SendToMain(message, kSitDownReq, sizeof(message));
    }
}

void QZA_GameView::HandleGetFacePropInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kPriceListHead, "HandleGetFacePropInfo"))
        return;
    const int count = reader.i32(12);
    const int stride = reader.i32(16);
    // Checked before the old list is cleared, so a malformed message leaves the previous prices in
    // use.
    if (!EntriesFit(reader, kPriceListHead, count, stride, kPriceEntry)) {
        eng::log("HandleGetFacePropInfo: %d entries of %d bytes do not fit %zu bytes, dropped", count, stride,
                 reader.size());
        return;
    }
    table->m_vcFacePropPrice.clear();
    for (int i = 0; i < count; ++i) {
        // Steps by the stride from the message, so longer entries still work and their extra bytes
        // are skipped. With a stride of 16, entry 2 starts at 20 + 2 * 16 = 52.
        const std::size_t at = kPriceListHead + static_cast<std::size_t>(i) * static_cast<std::size_t>(stride);
        table->m_vcFacePropPrice.push_back({reader.i32(at), reader.i32(at + 4), reader.i32(at + 8)});
    }
}

void QZA_GameView::HandleGameFaceInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!isRunning() || (table && table->m_cFacePropsOn == 0) || !table ||
        !Fits(reader, kFacePropSize, "HandleGameFaceInfo") || reader.u8(12) != 0)
        return;
    const int sender = table->GetClientTablePos(static_cast<int8_t>(reader.u8(13)));
    const int targetSeat = static_cast<int8_t>(reader.u8(14));
    // The everyone marker is kept as it is, since it is not a seat that could be converted.
    const int target = targetSeat == QZA_TableInfo::kEveryone ? QZA_TableInfo::kEveryone
                                                             : table->GetClientTablePos(targetSeat);
    const int prop = static_cast<int8_t>(reader.u8(15));
    // The sender pays whoever the target is; the throw shows only between two known seats (the
    // face-prop layer plays the numbers it has).
    const int price = reader.i32(20);
    // A price of 0 or less never changes the coins. With 500 coins and a price of 30, the sender
    // is left with 470; an empty sender seat is skipped.
    if (sender >= 0 && price >= 1 && reader.i32(16) == 1) {
        if (QZA_PlayerNode* player = table->GetClientPlayer(sender))
            player->lCoins = SaturatingSub<int64_t>(player->lCoins, price);
    }
    if (sender >= 0 && target >= 0)
        PlayFaceAni(prop, sender, target);
}

int QZA_GameView::ReceivedFaceCount() const { return QZA_GameChat::m_iEmojiNums; }

void QZA_GameView::HandleGameChatInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    QZA_TableInfo* table = Table();
    if (!table || !Fits(reader, kChatSize, "HandleGameChatInfo"))
        return;
    const int sender = table->GetClientTablePos(static_cast<int8_t>(reader.u8(12)));
    if (sender < 0)
        return;
    QZA_PlayerNode* player = table->GetClientPlayer(sender);
    if (sender == 1 && player && player->iUserID == m_GlobalInfo.m_iUserID)
        return; // the own message comes back from the server
    // The signed cast makes a byte of 200 into -56, which the lower bound in both cases below
    // rejects.
    const int value = static_cast<int8_t>(reader.u8(14));
    switch (reader.u8(13)) {
    case 1: {
        // The byte is an index into the local text list; any text carried in the message itself is
        // not shown.
        const auto& texts = QZChatData::GetInstance()->m_vcChatText;
        if (value >= 0 && static_cast<std::size_t>(value) < texts.size())
            ShowPlayerChatText(texts[static_cast<std::size_t>(value)].szText, sender);
        else
            eng::log("HandleGameChatInfo: quick text %d, dropped", value);
        break;
    }
    case 2:
        // The upper bound is exclusive: if the count were 20, face 19 would be shown and 20 logged
        // and dropped. A game can change the limit by overriding ReceivedFaceCount.
        if (value >= 0 && value < ReceivedFaceCount())
            ShowPlayerMyFace(value, sender);
        else
            eng::log("HandleGameChatInfo: emoji %d, dropped", value);
        break;
    default:
        break;
    }
}
