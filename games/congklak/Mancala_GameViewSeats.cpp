/*
 * Keeps the two seat panels and the icons around them in step with who sits at the table. The
 * frame reports a player coming, leaving or changing; the matching method updates the panel from
 * the player's record and then, where occupancy changed, the seat icons. A null entry in
 * m_pPlayerInfo means that no panel stands at that seat, and the icon logic reads it that way, so
 * pointers must be cleared when panels are removed. Faces, chat, coins and turn times go through
 * the same panels and are skipped when there is none.
 */
#include "backend/UserInfoModel.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/QZGameBaseText.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_GameWordTips.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/congklak/Mancala_PlayerDetailsInfo.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/table_frame/QZA_GameTopLayer.h"

namespace ns_mancala {

namespace {

// Guards the two-entry panel array, so an index from the frame has to pass it before use.
bool TwoSeatClient(int clientSeat) { return clientSeat == 0 || clientSeat == 1; }

void CloseDetails() { Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()->ClosePlayerDetailsInfo(false); }

} // namespace

Mancala_PlayerInfo* Mancala_GameView::GetPlayerInfo(int clientSeat) const
{
    return TwoSeatClient(clientSeat) ? m_pPlayerInfo[clientSeat] : nullptr;
}

Mancala_PlayerInfo* Mancala_GameView::FillPlayerInfo(int clientSeat)
{
    QZA_PlayerNode* player = Mancala()->GetClientPlayer(clientSeat);
    if (!TwoSeatClient(clientSeat) || !player)
        return nullptr;
    // A reference to the array slot, so a panel created below is stored in the member at once.
    Mancala_PlayerInfo*& panel = m_pPlayerInfo[clientSeat];
    if (panel) {
        // A kept panel may still show the picture of whoever sat here before, so it is reset
        // before the new record goes in.
        panel->ResetUserIco();
    } else {
        // Seat 1 alone is not enough: for a watcher a stranger can sit there, so the user id has
        // to match too.
        const bool own = clientSeat == 1 && UserInfoModel::getInstance()->m_iUserID == player->iUserID;
        panel = Mancala_PlayerInfo::create();
        panel->initPlayerInfo(clientSeat, own ? 1 : 0, this, this);
        addChild(panel, kSeatZOrder);
    }
    panel->SetPlayerInfo(player);
    return panel;
}

void Mancala_GameView::FillPlayerInfos()
{
    for (int seat = 0; seat < Mancala_TableInfo::kSeats; ++seat)
        FillPlayerInfo(seat);
}

void Mancala_GameView::AddPlayerToTable(int clientSeat)
{
    QZA_GameView::AddPlayerToTable(clientSeat);
    if (Mancala_SearchPlayer* screen = Mancala_SearchPlayer::current())
        screen->AddPlayer(clientSeat);
    // Null for an empty or unknown seat, and then the icons stay as they are.
    Mancala_PlayerInfo* panel = FillPlayerInfo(clientSeat);
    if (!panel)
        return;
    const int state = Mancala()->m_iTableState;
    // Someone who sits down during a match without being ready is not part of it, so the panel
    // gets the watch mark.
    if ((state == QZA_TableInfo::TABLE_PLAYING || state == QZA_TableInfo::TABLE_MATCHED) &&
        !Mancala()->GetClientPlayer(clientSeat)->cReady)
        panel->ShowWatch(true);
    ResetShowSeatIcon();
}

void Mancala_GameView::SubPlayerToTable(int clientSeat)
{
    QZA_GameView::SubPlayerToTable(clientSeat);
    // Only client seat 0, the opponent's, is cleared on the matching screen.
    if (Mancala_SearchPlayer* screen = Mancala_SearchPlayer::current(); screen && clientSeat == 0)
        screen->RemovePlayer();
    if (TwoSeatClient(clientSeat)) {
        if (m_pPlayerInfo[clientSeat])
            m_pPlayerInfo[clientSeat]->removeFromParent();
        // Must come before ResetShowSeatIcon, which takes a non-null pointer for an occupied seat,
        // and it keeps later calls off the removed node.
        m_pPlayerInfo[clientSeat] = nullptr;
        CloseDetails();
        if (m_pGameTopLayer && Mancala()->m_iTableState == QZA_TableInfo::TABLE_WATCHING)
            m_pGameTopLayer->ShowWaitIntoIcon(clientSeat, true);
        ResetShowSeatIcon();
    }
    StopStartBelowMinimum();
}

// Changes visibility only; hidden panels keep their place in the array and still count as
// occupied.
void Mancala_GameView::ShowPlayerInfos(bool show)
{
    for (Mancala_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->setVisible(show);
}

void Mancala_GameView::ResetShowSeatIcon()
{
    const bool watching = Mancala()->m_iTableState == QZA_TableInfo::TABLE_WATCHING;
    for (int seat = 0; seat < Mancala_TableInfo::kSeats; ++seat) {
        const bool panel = m_pPlayerInfo[seat] != nullptr;
        // While watching, an empty seat gets the wait icon and a taken one the seat icon.
        // Otherwise the wait icon is off and the seat icon stands where no panel does.
        if (m_pGameTopLayer)
            m_pGameTopLayer->ShowWaitIntoIcon(seat, watching && !panel);
        if (m_pGameInfoLayer)
            m_pGameInfoLayer->ShowSeatIcon(seat, watching ? panel : !panel);
    }
}

void Mancala_GameView::RemovePlayerInfos()
{
    // Iterates by reference so that the members themselves become null. The seat icons are not
    // refreshed here, so a caller that keeps the table on screen has to do it.
    for (Mancala_PlayerInfo*& panel : m_pPlayerInfo) {
        if (panel)
            panel->removeFromParent();
        panel = nullptr;
    }
    CloseDetails();
}

void Mancala_GameView::OtherPlayerAgainBack(int clientSeat)
{
    QZA_GameView::OtherPlayerAgainBack(clientSeat);
    if (Mancala_PlayerInfo* panel = GetPlayerInfo(clientSeat))
        panel->ShowTuoGuan(0);
}

void Mancala_GameView::PlayerTuoGuan(int clientSeat, char on)
{
    // Just the own seat is handled, and just during a match; for other seats nothing changes on
    // screen.
    if (Mancala()->m_iTableState != QZA_TableInfo::TABLE_PLAYING || clientSeat != 1)
        return;
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowMyselfTuoGuan(on == 1);
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->ShowTuoGuan(on > 0 ? 1 : 0);
    // Switching on closes open windows and the details; switching off leaves them alone.
    if (on == 1) {
        CloseShowLayer();
        CloseDetails();
    }
}

void Mancala_GameView::SetGameEndAuto(int action)
{
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->ShowGameEndAuto(action);
    // Leaving, changing table or standing up after this game.
    const int text = action == 1 ? 6 : action == 2 ? 5 : action == 3 ? 4 : 0;
    // Actions 1, 2 and 3 give texts 6, 5 and 4. Any other action gives 0 and shows no tip, though
    // the panel has already been told of it.
    if (text > 0)
        Mancala_GameWordTips::sharedGameWordTips()->ShowGameWordTips(QZGameBaseText::GetText(text), GAME_WORD_TIPS_NORMAL,
                                                                     this, 2.0f, eng::Vec2::ZERO, 1000, nullptr);
}

void Mancala_GameView::PlayFaceAni(int prop, int fromSeat, int toSeat)
{
    if (!TwoSeatClient(fromSeat) || !TwoSeatClient(toSeat))
        return;
    if (fromSeat == 1)
        RefreshMoney(1);
    // Seat positions differ between watching (0) and the other states (1), so both ends of the
    // flight use the same mode.
    const int mode = Mancala()->m_iTableState != QZA_TableInfo::TABLE_WATCHING ? 1 : 0;
    ShowFaceAni(prop, Mancala_PlayerInfo::GetPosition(fromSeat, mode), Mancala_PlayerInfo::GetPosition(toSeat, mode),
                100);
}

void Mancala_GameView::ShowPlayerMyFace(int face, int clientSeat)
{
    // The cooldown starts for the own face even if no panel can show it.
    if (clientSeat == 1 && m_pTopLayer)
        m_pTopLayer->SetChatCoolDown();
    Mancala_PlayerInfo* panel = GetPlayerInfo(clientSeat);
    if (panel && panel->isRunning())
        panel->ShowMyFaceAni(face, true, 5.0f);
}

void Mancala_GameView::ShowPlayerChatText(const char* text, int clientSeat)
{
    Mancala_PlayerInfo* panel = GetPlayerInfo(clientSeat);
    if (panel && panel->isRunning() && m_pGameTopLayer)
        m_pGameTopLayer->ShowChatText(clientSeat, text ? text : "", clientSeat == 1 ? 1 : 0, 3.0f, true);
}

void Mancala_GameView::RefreshMoney(int clientSeat)
{
    QZA_PlayerNode* player = Mancala()->GetClientPlayer(clientSeat);
    if (Mancala_PlayerInfo* panel = GetPlayerInfo(clientSeat); panel && player)
        panel->UpdateMoney(player->lCoins, 0);
}

bool Mancala_GameView::CallBackSendFaceAni(int prop, int clientSeat)
{
    CloseDetails();
    // The details window is closed whether or not the frame accepts the prop; the frame's answer
    // is returned unchanged.
    return QZA_GameView::CallBackSendFaceAni(prop, clientSeat);
}

void Mancala_GameView::CallBackShowPlayerDetails(int clientSeat)
{
    Mancala_TableInfo* table = Mancala();
    QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    if (!player)
        return;
    AudioMgr::getInstance()->playButton(0);
    const bool own = clientSeat == 1 && UserInfoModel::getInstance()->m_iUserID == player->iUserID;
    Mancala_PlayerDetailsInfo::sharePlayerDetailsInfo()->ShowPlayerDetailsInfo(
        player, this, this, own ? 1 : clientSeat, eng::Vec2::ZERO,
        own || table->m_iTableState == QZA_TableInfo::TABLE_WATCHING, 15);
}

// A turn time of 0 takes the table's; an offline player's seat shows none.
void Mancala_GameView::StartTurnTime(int clientSeat, int seconds)
{
    Mancala_PlayerInfo* panel = GetPlayerInfo(clientSeat);
    if (!panel)
        return;
    Mancala_TableInfo* table = Mancala();
    // With a table time of 15, a notice of 0 gives 15, while a notice of 8 stays 8.
    const int t = seconds == 0 ? table->m_iTurnTime : seconds;
    QZA_PlayerNode* player = table->GetClientPlayer(clientSeat);
    if (player && player->cOffline)
        return;
    panel->SetSendCardTime(t, 0);
    // Set a second time for the own seat, now with the table's m_fTuoGuanTurnTime in place of 0.
    if (clientSeat == 1 && player && player->cTuoGuan)
        panel->SetSendCardTime(t, table->m_fTuoGuanTurnTime);
}

void Mancala_GameView::StopTurnTimes()
{
    for (Mancala_PlayerInfo* panel : m_pPlayerInfo)
        if (panel)
            panel->SetSendCardTime(0, 0);
}

} // namespace ns_mancala
