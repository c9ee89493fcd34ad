/*
 * Turns the server's match messages into table data and widget calls. Start, roll, move, turn,
 * finish and result come through the queue; scores and leaving are handled on arrival. A start,
 * roll or move takes the message lock, and the report at the end of its animation releases it, so
 * the next queued message waits for the screen. Each path that takes the lock must therefore lead
 * to one report, also when the widget is missing. Handlers check the whole message and map the
 * server seat before they change anything. The match record gets its entry at the finish, at the
 * result or at a reset.
 */
#include <algorithm>
#include <cstring>
#include <limits>

#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/TKByteReader.h"
#include "games/ludo/LudoRankList.h"
#include "games/ludo/Ludo_GameView.h"
#include "games/ludo/Ludo_Messages.h"
#include "games/ludo/Ludo_Tools.h"
#include "games/ludo/Ludo_ViewParts.h"
#include "games/table_frame/TableMessageReader.h"

namespace ns_ludo {

namespace {

using tablemsg::Reader;

// Coins from messages are the server's: a difference is held at the ends of the type instead of
// overflowing.
long long SaturatingSub(long long a, long long b)
{
    long long out = 0;
    // On overflow the sign of b tells the side: taking away a negative number can only pass the
    // upper end, a positive one the lower. The maximum minus -1 stays the maximum, and the minimum
    // minus 1 stays the minimum.
    if (!__builtin_sub_overflow(a, b, &out))
        return out;
    return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text)
{
    // One byte is kept for the terminator, so a longer text is cut: a field of 32 bytes takes 31
    // bytes of text.
    const std::size_t size = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), size);
    field[size] = '\0';
}

} // namespace

// ---------------------------------------------------------------- dispatch

void Ludo_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    // The frame sees the message first, so its own table data is up to date when the Ludo handlers
    // read it.
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    TKByteReader reader = Reader(message, length);
    switch (reader.u16(4)) {
    case kLudoStartNotice:
        HandleGameStart(message, length);
        break;
    case kLudoDiceNotice:
        HandleRollDice(message, length);
        break;
    case kLudoMoveNotice:
        HandleMovePiece(message, length);
        break;
    case kLudoTurnNotice:
        HandleStartRoll(message, length);
        break;
    case kLudoFinishNotice:
        HandlePlayerFinish(message, length);
        break;
    case kLudoResultNotice:
        HandleGameResult(message, length);
        break;
    default:
        break;
    }
}

bool Ludo_GameView::CallBackFirstHandleMainSocketNetMsg(char* message, int length)
{
    // True means the message is used up; false leaves it for the queue. What the frame has taken
    // is not looked at again here.
    if (QZA_GameView::CallBackFirstHandleMainSocketNetMsg(message, length))
        return true;
    TKByteReader reader = Reader(message, length);
    switch (reader.u16(4)) {
    case kLudoGameInfoNotice:
        HandleGameInfo(message, length);
        return true;
    case kLudoLeaveNotice:
        HandlePlayerLeave(message, length);
        return true;
    // The own seat is recognised by the user id at 16 or, if byte 20 is present, by a server seat
    // that maps to client seat 1. The byte is read as signed, so 0xFF becomes -1 and ClientSeatOf
    // rejects it.
    case kLeaveNotice:
        // The own seat changing table is handled at once, not queued behind the match.
        if (reader.has(12, 8) && reader.i32(12) == kLeaveChangeTable &&
            (reader.i32(16) == m_GlobalInfo.m_iUserID ||
             (reader.has(20, 1) && ClientSeatOf(static_cast<int8_t>(reader.u8(20))) == 1))) {
            HandlePlayerLeaveTableNotice(message, length);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- queued messages

void Ludo_GameView::FillPlayerRecords()
{
    for (int c = 0; c < Ludo_TableInfo::kSeats; ++c) {
        QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(c);
        LudoPlayerInfo* info = m_pLudoTable->GetPlayerInfo(c);
        if (!player || !info)
            continue;
        info->cClientPos = static_cast<int8_t>(c);
        info->iUserID = player->iUserID;
        info->iHeadType = player->iHeadType;
        CopyText(info->szName, player->szNickName);
        CopyText(info->szHead, player->szHeadUrl);
        // The stake is taken off locally at the start, so this must run once per match.
        // HandlePlayerFinish measures its change from the reduced amount: 1000 coins with a stake
        // of 100 become 900, and a finish at 1180 counts as +280.
        player->lCoins = SaturatingSub(player->lCoins, m_pLudoTable->m_lRoomStake);
        if (LudoSeatPart* seat = GetSeat(c))
            seat->UpdateMoney(player->lCoins, 0);
    }
}

void Ludo_GameView::HandleGameStart(char*, int)
{
    // Held until the start animation reports its end, so a first turn or roll does not play while
    // the matching screen is still up.
    LockMainMsg();
    m_pLudoTable->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    m_record.NewMatch();
    // Discards an entry still held from before; the resets write theirs out earlier for that
    // reason.
    m_pendingEntry = PendingEntry();
    if (m_pMatch)
        m_pMatch->GameStart();
    // Comes before the score update, so the top bar is refreshed with the new players' names and
    // ids already in the records.
    FillPlayerRecords();
    if (m_pTop)
        m_pTop->UpdateScore();
    // Without a matching screen nothing would end the start: the board comes up at once.
    if (!m_pMatch)
        CallBackGameStartAnimEnd();
}

void Ludo_GameView::HandleRollDice(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    LudoDiceNotice notice;
    if (!ReadDiceNotice(reader, SeatCount(), notice))
        return;
    const int c = ClientSeatOf(notice.serverSeat);
    if (c < 0) {
        eng::log("HandleRollDice: server seat %d has no client seat, dropped", notice.serverSeat);
        return;
    }
    // Taken only after the checks above: a return with the lock held would leave the queue waiting
    // for a report that no animation sends.
    LockMainMsg();
    m_pLudoTable->m_iCurrPos = c;
    m_pLudoTable->m_iDiceNum = notice.dice;
    LudoSeatPart* seat = GetSeat(c);
    if (seat)
        seat->SetSendCardTime(0);
    // One of the three branches runs, and each leads to CallBackPlayRollAnimEnd. The own roll
    // plays on the large dice, the others on their seat. The last branch covers an own roll
    // without dice and another player without a seat widget.
    if (c == 1 && m_pDice)
        m_pDice->PlayRollAnim(notice.dice);
    else if (c != 1 && seat)
        seat->PlayRollAnim(notice.dice);
    else
        CallBackPlayRollAnimEnd(); // nothing to animate: the roll ends now
    if (notice.combo >= 3 && seat)
        seat->ShowCommbo(notice.combo);
}

void Ludo_GameView::CallBackPlayRollAnimEnd()
{
    // The report carries no seat, so the one stored by HandleRollDice is used. The lock held
    // during the roll keeps a queued turn message from changing it in between.
    const int c = m_pLudoTable->m_iCurrPos;
    if (m_pMap && c >= 0)
        m_pMap->PlayPieceIdleAnim(c);
    // The time to choose a piece starts when the dice has landed, not when the message arrived,
    // and is the short one for a player on auto play.
    StartMoveCountdown(c, true);
    UnLockMainMsg();
}

void Ludo_GameView::HandleMovePiece(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    LudoMoveNotice notice;
    if (!ReadMoveNotice(reader, SeatCount(), notice))
        return;
    const int c = ClientSeatOf(notice.serverSeat);
    if (c < 0) {
        eng::log("HandleMovePiece: server seat %d has no client seat, dropped", notice.serverSeat);
        return;
    }
    LockMainMsg();
    m_pLudoTable->m_iCurrPos = c;
    // Stops the countdown started after the roll, as the choice has been made.
    if (LudoSeatPart* seat = GetSeat(c))
        seat->SetSendCardTime(0);
    if (m_pMap)
        m_pMap->PlayMoveAction(c, notice.piece, notice.step, notice.capturedServerSeat, notice.capturedPiece,
                               notice.emoteServerSeat);
    else
        CallBackPlayMoveAnimEnd(-1, -1);
    if (c == 1)
        AudioMgr::getInstance()->playEffect("sounds/game_ludo_chosen.mp3");
}

void Ludo_GameView::CallBackPlayMoveAnimEnd(int capturedServerSeat, int capturedPiece)
{
    // A move without a capture passes -1, which maps to -1 and goes straight to the unlock. The
    // unlock below releases the move's own hold; that of a capture is released by
    // CallBackPlayDieAnimEnd.
    const int captured = ClientSeatOf(capturedServerSeat);
    if (captured >= 0 && Ludo_Tools::IsPiece(capturedPiece) && m_pMap) {
        // The hold passes to the capture, which ends when the piece is back in its base.
        LockMainMsg();
        m_pMap->PlayDieAction(captured, capturedPiece);
    }
    UnLockMainMsg();
}

void Ludo_GameView::CallBackPlayDieAnimEnd() { UnLockMainMsg(); }

void Ludo_GameView::EndTurnOf(int clientSeat)
{
    LudoSeatPart* seat = GetSeat(clientSeat);
    // A seat number out of range, or one whose player has left, has nothing to end. This lets
    // HandleStartRoll pass the current position without checking it first.
    if (!seat)
        return;
    if (m_pMap) {
        m_pMap->PlayCurrAnim(clientSeat, false);
        m_pMap->StopPieceIdleAnim(clientSeat);
    }
    seat->SetSendCardTime(0);
    seat->HideDice();
    if (clientSeat == 1) {
        seat->PlaySelectAnim(false);
        if (m_pDice)
            m_pDice->PlayRollEndAnim();
    }
}

bool Ludo_GameView::IsOnAuto(int clientSeat) const
{
    // An empty seat counts as not on auto play and gets the normal times.
    QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(clientSeat);
    return player && player->cTuoGuan != 0;
}

void Ludo_GameView::StartRollCountdown(int clientSeat, bool autoTimes)
{
    // The shorter time applies only if the caller allows it and the player is on auto play; with
    // autoTimes false a player on auto still gets the full roll time.
    if (LudoSeatPart* seat = GetSeat(clientSeat))
        seat->SetSendCardTime(autoTimes && IsOnAuto(clientSeat) ? m_pLudoTable->m_iAutoRollTime
                                                                 : m_pLudoTable->m_iRollTime);
}

void Ludo_GameView::StartMoveCountdown(int clientSeat, bool autoTimes)
{
    if (LudoSeatPart* seat = GetSeat(clientSeat))
        seat->SetSendCardTime(autoTimes && IsOnAuto(clientSeat) ? m_pLudoTable->m_iAutoMoveTime
                                                                 : m_pLudoTable->m_iMoveTime);
}

void Ludo_GameView::HandleStartRoll(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    int serverSeat = -1;
    if (!ReadTurnNotice(reader, SeatCount(), serverSeat))
        return;
    const int c = ClientSeatOf(serverSeat);
    if (c < 0) {
        eng::log("HandleStartRoll: server seat %d has no client seat, dropped", serverSeat);
        return;
    }
    // The previous player's highlight, countdown and dice are cleared before the position is
    // overwritten, because afterwards the old seat is no longer known. If the same player rolls
    // again, the turn is ended and started anew.
    EndTurnOf(m_pLudoTable->m_iCurrPos);
    m_pLudoTable->m_iCurrPos = c;
    // -1 stands for no roll yet in this turn; HandleRollDice puts the number in.
    m_pLudoTable->m_iDiceNum = -1;
    if (m_pMap)
        m_pMap->PlayCurrAnim(c, true);
    StartRollCountdown(c, true);
    if (c == 1) {
        if (m_pDice)
            m_pDice->PlayDiceAnim(false);
        AudioMgr::getInstance()->playEffect("sound/game_ludo_prompt.mp3");
    }
}

void Ludo_GameView::HandlePlayerFinish(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    LudoFinishNotice notice;
    if (!ReadFinishNotice(reader, SeatCount(), notice))
        return;
    const int c = ClientSeatOf(notice.serverSeat);
    if (c < 0) {
        eng::log("HandlePlayerFinish: server seat %d has no client seat, dropped", notice.serverSeat);
        return;
    }
    if (LudoPlayerInfo* info = m_pLudoTable->GetPlayerInfo(c))
        info->cFinishPlace = static_cast<int8_t>(notice.place);
    if (LudoSeatPart* seat = GetSeat(c)) {
        seat->ShowTuoGuan(0);
        seat->SetSendCardTime(0);
        seat->UpdateMoney(notice.coins, 0);
    }
    QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(c);
    long long change = 0;
    if (player) {
        // The finished player no longer plays, so auto play is cleared in the table data as well
        // as on the seat widget.
        player->cTuoGuan = 0;
        // Worked out before the next line overwrites the old coins, otherwise the change would
        // come out as 0.
        change = SaturatingSub(notice.coins, player->lCoins);
        player->lCoins = notice.coins;
    }
    if (c == 1) {
        // Closes windows left open during play, such as the quit question. It must come before the
        // win window is added, as that one is in the list of windows it closes.
        CloseShowLayer();
        RemoveNamed(kAutoName);
        if (notice.place == 1) {
            if (LudoViewParts::Get().win)
                AddLayer(LudoViewParts::Get().win(this, this), kWinZ, kWinName);
            // In this state CallBackQuitGame leaves the table directly, without asking the winner
            // to confirm.
            m_pLudoTable->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
        }
        if (player) {
            // Runs after the player's coins were replaced, so the lobby gets the new amount.
            UpdateLobbyUserInfo(player, 1);
            const int gameId = LudoGameRecord::GameIdOf(m_pLudoTable);
            // The entry is either written now or held for later. HandleGameResult asks the same
            // question about the own place, which keeps a match from being recorded twice.
            if (LudoGameRecord::EntryAtFinish(m_pLudoTable, notice.place)) {
                m_record.AddForGame(gameId, true, change);
            } else {
                // Kept for a match that ends for this player without a result.
                m_pendingEntry.pending = true;
                m_pendingEntry.won = true;
                m_pendingEntry.change = change;
                m_pendingEntry.gameId = gameId;
            }
        }
    }
    if (notice.place == 1 && m_pMap)
        m_pMap->PlayWinAnim(c);
    if (m_pTop)
        m_pTop->UpdateScore();
}

void Ludo_GameView::HandleGameResult(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    std::vector<LudoResultItem> items;
    if (!ReadResultNotice(reader, SeatCount(), items))
        return;
    m_pLudoTable->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    // The result overrides whatever is still playing: a roll or move may hold the lock at this
    // point, and its seat is removed below.
    ClearMainMsgLock();
    CloseShowLayer();
    RemoveNamed(kAutoName);
    bool ownSeen = false;
    for (const LudoResultItem& item : items) {
        const int c = ClientSeatOf(item.serverSeat);
        LudoPlayerInfo* info = m_pLudoTable->GetPlayerInfo(c);
        // A seat without a player record is skipped and the other items are still taken over, so
        // one odd entry does not lose the whole result.
        if (!info)
            continue;
        info->cFinishPlace = static_cast<int8_t>(item.place);
        info->cVipLevel = static_cast<uint8_t>(item.vip);
        CopyText(info->szName, item.name);
        CopyText(info->szHead, item.head);
        info->iUserID = item.userId;
        info->iHeadType = item.headType;
        info->iAvatarFrame = item.frameId;
        info->lWinAmount = item.winAmount;
        if (QZA_PlayerNode* player = m_pLudoTable->GetClientPlayer(c))
            player->lCoins = item.coins;
        if (LudoSeatPart* seat = GetSeat(c))
            seat->UpdateMoney(item.coins, 0);
        info->cClientPos = static_cast<int8_t>(c);
        // Set once the own seat's record has been filled; it decides below whether the result can
        // supply the match entry.
        ownSeen = ownSeen || c == 1;
    }
    // Follows the loop because the own coins were replaced there with the server's final amount.
    UpdateLobbyUserInfo(OwnPlayer(), 1);
    if (LudoViewParts::Get().result)
        AddLayer(LudoViewParts::Get().result(this), kResultZ, kResultName);
    // Comes after the loop, which still updates the coins on the seats. From here on GetSeat gives
    // null until players are added again.
    RemoveSeats();
    // The result's entry, or the own finish's when the result has no own record.
    if (ownSeen) {
        // The held entry is dropped first, so a later reset or the destructor does not add a
        // second one. The result then writes its own, unless one was already written at the
        // finish.
        m_pendingEntry.pending = false;
        if (!LudoGameRecord::EntryAtFinish(m_pLudoTable, LocalFinishPlace(m_pLudoTable)))
            m_record.AddFromResult(m_pLudoTable);
    } else {
        FlushPendingHistory();
    }
}

void Ludo_GameView::FlushPendingHistory()
{
    if (!m_pendingEntry.pending)
        return;
    // Cleared before writing, so a second call does nothing. That matters because a reset and the
    // destructor can both come here for the same match.
    m_pendingEntry.pending = false;
    m_record.AddForGame(m_pendingEntry.gameId, m_pendingEntry.won, m_pendingEntry.change);
}

// ---------------------------------------------------------------- messages at arrival

void Ludo_GameView::HandleGameInfo(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    std::vector<LudoSeatScore> scores;
    // Handled on arrival and not through the queue, so the scores can change while an animation
    // holds the lock. A message that fails the check leaves the old scores in place.
    if (!ReadGameInfoNotice(reader, SeatCount(), scores))
        return;
    for (const LudoSeatScore& score : scores) {
        const int c = ClientSeatOf(score.serverSeat);
        LudoPlayerInfo* info = m_pLudoTable->GetPlayerInfo(c);
        if (!info)
            continue;
        info->cClientPos = static_cast<int8_t>(c);
        CopyText(info->szName, score.name);
        info->cFinishPlace = static_cast<int8_t>(score.place);
        info->iDies = score.dies;
        info->iKills = score.kills;
        info->iSixes = score.sixes;
    }
    if (m_pTop)
        m_pTop->UpdateScore();
}

void Ludo_GameView::HandlePlayerLeave(char* msg, int length)
{
    TKByteReader reader = Reader(msg, length);
    LudoLeaveNotice notice;
    if (!ReadLeaveNotice(reader, SeatCount(), m_pLudoTable->m_iMyServerPos, notice))
        return;
    const int c = ClientSeatOf(notice.serverSeat);
    if (c < 0) {
        eng::log("HandlePlayerLeave: server seat %d has no client seat, dropped", notice.serverSeat);
        return;
    }
    // For the own seat the kind decides: a change of table starts at once, 0 quits on the next
    // frame, and other kinds do nothing. The place and the score are not touched in this case.
    if (c == 1) {
        if (notice.kind == kLeaveChangeTable)
            CallBackChangeTable(0);
        else if (notice.kind == 0)
            AddNextFrameToDo(static_cast<NextFrameMember>(&Ludo_GameView::QuitOnNextFrame), this);
        return;
    }
    if (LudoPlayerInfo* info = m_pLudoTable->GetPlayerInfo(c))
        info->cFinishPlace = static_cast<int8_t>(notice.place);
    if (m_pTop)
        m_pTop->UpdateScore();
    // Only a negative place, a player who left without finishing, is marked on the board; somebody
    // who had already finished keeps the place shown there.
    if (notice.place < 0 && m_pMap)
        m_pMap->ShowLeave(c, notice.place);
}

// Calls the frame's version directly. The override in this class would ask for confirmation during
// play, although the server has already taken the player off the table.
void Ludo_GameView::QuitOnNextFrame(eng::Ref*) { QZA_GameView::CallBackQuitGame(); }

} // namespace ns_ludo
