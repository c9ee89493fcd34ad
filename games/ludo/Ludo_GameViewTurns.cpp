/*
 * Turns the local player's choices into requests and brings the view up at game start or after a
 * reconnection. Clicks and the automatic move end in a message sent through SendLudoMsg and do not
 * change the turn or the dice themselves. A reconnection payload is parsed in full first, then
 * copied to the table record, the board, the seats, the dice and the countdown. Seat 1 is the
 * local player throughout, and server seats go through ClientSeatOf before use.
 */
#include <algorithm>
#include <cstring>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/TKByteReader.h"
#include "games/ludo/Ludo_GameView.h"
#include "games/ludo/Ludo_Messages.h"
#include "games/ludo/Ludo_Tools.h"
#include "games/ludo/Ludo_ViewParts.h"

namespace ns_ludo {

namespace {

// Cuts the text to N - 1 bytes so that the terminator fits: with an 8-byte field, a 10-byte name
// keeps its first 7 bytes.
template <std::size_t N>
void CopyName(char (&field)[N], const std::string& text)
{
    const std::size_t size = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), size);
    field[size] = '\0';
}

} // namespace

void Ludo_GameView::SendLudoMsg(std::vector<char> message, uint16_t id)
{
    SendToMain(message.data(), id, static_cast<int>(message.size()));
}

// ---------------------------------------------------------------- the player's choices

void Ludo_GameView::CallBackRoll()
{
    // Dice above 0 means a roll is still waiting for its move, so a second roll is refused.
    if (m_pLudoTable->m_iCurrPos != 1 || m_pLudoTable->m_iDiceNum > 0)
        return;
    AudioMgr::getInstance()->playEffect("sounds/game_ludo_dice.mp3");
    SendLudoMsg(std::vector<char>(kRollReqSize, 0), kLudoRollReq);
}

void Ludo_GameView::CallBackSelectPiece(int piece)
{
    if (m_pLudoTable->m_iCurrPos != 1 || m_pLudoTable->m_iDiceNum < 1)
        return;
    SendLudoMsg(MoveReq(piece), kLudoMoveReq);
}

void Ludo_GameView::CallBackAutoSendCard()
{
    // Dice of -1 means nothing is rolled yet. The turn is not tested here because CallBackRoll and
    // CallBackSelectPiece both test it.
    if (m_pLudoTable->m_iDiceNum == -1) {
        CallBackRoll();
        return;
    }
    if (!m_pMap)
        return;
    Ludo_Tools::SeatSteps steps;
    for (int piece = 0; piece < kPiecesPerSeat; ++piece)
        steps[static_cast<std::size_t>(piece)] = m_pMap->GetPieceStep(1, piece);
    // A negative result stands for no piece to move, and then no request is sent.
    const int piece = Ludo_Tools::GetAutoMovePiece(steps, m_pLudoTable->m_iDiceNum);
    if (piece >= 0)
        CallBackSelectPiece(piece);
}

void Ludo_GameView::CallBackLeaveTable() { SendLudoMsg(LeaveReq(0), kLudoLeaveReq); }

void Ludo_GameView::CallBackPlayAgain() { SendLudoMsg(LeaveReq(kLeaveChangeTable), kLudoLeaveReq); }

// ---------------------------------------------------------------- start

void Ludo_GameView::CallBackGameStartAnimEnd()
{
    if (m_pTop)
        m_pTop->AsNode()->setVisible(true);
    if (m_pMap) {
        // CreatePlayerPiece leaves the pieces hidden, so they are shown before they drop in.
        m_pMap->SetPieceVisible(true);
        m_pMap->PlayStartAnim();
    }
    for (LudoSeatPart* seat : m_pPlayerInfo) {
        if (!seat)
            continue;
        seat->AsNode()->setVisible(true);
        seat->PlayShowAction();
    }
    if (LudoSeatPart* own = GetSeat(1))
        own->PlaySelectAnim(true);
    RemoveMatch();
    ClearMainMsgLock();
}

// ---------------------------------------------------------------- reconnection

bool Ludo_GameView::IsAgainLoginPartValid(char* part, int length)
{
    // A negative length becomes 0, since casting it straight to size_t would give a huge size.
    TKByteReader reader(part, length > 0 ? static_cast<std::size_t>(length) : 0);
    LudoReconnectInfo info;
    return ReadReconnectInfo(reader, SeatCount(), info);
}

void Ludo_GameView::PlayerAgainLoginRes(char* part, int length)
{
    TKByteReader reader(part, length > 0 ? static_cast<std::size_t>(length) : 0);
    LudoReconnectInfo info;
    // A payload that cannot be parsed is dropped before any table field or node is touched, so the
    // view stays as it was.
    if (!ReadReconnectInfo(reader, SeatCount(), info))
        return;
    const int current = info.serverSeat < 0 ? -1 : ClientSeatOf(info.serverSeat);
    m_pLudoTable->m_iCurrPos = current;
    m_pLudoTable->m_iDiceNum = info.dice;
    // Showing all pieces comes before placing them: each placement on a square lays that square
    // out again and hides pieces stacked under a count.
    if (m_pMap)
        m_pMap->SetPieceVisible(true);
    for (int s = 0; s < SeatCount() && s < kRecordCount; ++s) {
        const int c = ClientSeatOf(s);
        LudoSeatPart* seat = GetSeat(c);
        if (!seat)
            continue;
        seat->AsNode()->setVisible(true);
        for (int piece = 0; m_pMap && info.hasSteps[s] && piece < kPiecesPerSeat; ++piece)
            m_pMap->SetPiecePosition(c, piece, info.steps[s][piece]);
    }
    int winner = -1;
    for (const LudoSeatScore& score : info.scores) {
        const int d = ClientSeatOf(score.serverSeat);
        LudoPlayerInfo* record = m_pLudoTable->GetPlayerInfo(d);
        if (!record)
            continue;
        record->cClientPos = static_cast<int8_t>(d);
        CopyName(record->szName, score.name);
        record->cFinishPlace = static_cast<int8_t>(score.place);
        record->iDies = score.dies;
        record->iKills = score.kills;
        record->iSixes = score.sixes;
        if (score.place == 1)
            winner = d;
        // A negative place marks a player who left.
        if (score.place < 0 && m_pMap)
            m_pMap->ShowLeave(d, score.place);
    }
    if (winner == 1)
        m_pLudoTable->m_iTableState = QZA_TableInfo::TABLE_MATCHED;
    if (current >= 0 && m_pMap) {
        m_pMap->PlayCurrAnim(current, true);
        if (info.dice >= 1)
            m_pMap->PlayPieceIdleAnim(current);
    }
    if (winner >= 0 && m_pMap)
        m_pMap->PlayWinAnim(winner);
    if (m_pTop) {
        m_pTop->AsNode()->setVisible(true);
        m_pTop->UpdateScore();
    }
    if (current < 0)
        return;
    if (info.dice == -1) {
        if (current == 1 && m_pDice)
            m_pDice->PlayDiceAnim(false);
        StartRollCountdown(current, false);
        return;
    }
    // Without m_pDice the local player's roll falls through to the seat's dice as well.
    if (current == 1 && m_pDice)
        m_pDice->SetDiceNum(info.dice);
    else if (LudoSeatPart* seat = GetSeat(current))
        seat->ShowDice(info.dice);
    StartMoveCountdown(current, false);
}

} // namespace ns_ludo
