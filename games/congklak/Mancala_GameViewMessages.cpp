/*
 * Turns table messages into board changes, banners, animations and coin updates, and sends the own
 * player's picks and step reports back. A message passes through the base class first, then the
 * switch on its id gives it to one handler, which parses it into a struct and gives up if parsing
 * fails. Handlers that start an animation take the main message lock, and the animation's end or
 * an error gives it back, so the next message meets a settled board. Server seats are converted
 * before panels or rows are touched: client seat 1 is the own row, client seat 0 the other.
 */
#include <vector>

#include "backend/HttpReplyReader.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "framework/AudioMgr.h"
#include "framework/TKByteReader.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_CatchLayer.h"
#include "games/congklak/Mancala_GameResult.h"
#include "games/congklak/Mancala_GameTopLayer.h"
#include "games/congklak/Mancala_GameWordTips.h"
#include "games/congklak/Mancala_GameView.h"
#include "games/congklak/Mancala_NewPlayerGuide.h"
#include "games/congklak/Mancala_PlayerInfo.h"
#include "games/congklak/Mancala_SearchPlayer.h"
#include "games/congklak/Mancala_RowCards.h"
#include "games/congklak/Mancala_TableInfo.h"
#include "games/congklak/Mancala_TableLayer.h"

namespace ns_mancala {

namespace {

// Equals the result banner's life, 0.2 s of sliding plus 1.0 s of standing, so the result window
// opens as the banner goes. Change it together with the times in ShowResultBanner.
constexpr float kResultDelay = 1.2f;

bool Playing(const QZA_TableInfo* table) { return table->m_iTableState == QZA_TableInfo::TABLE_PLAYING; }

// Both states count as looking on: the start and deal handlers then leave the table state alone,
// and a turn notice shows neither banner nor pit buttons.
bool OnlyWatching(const QZA_TableInfo* table)
{
    return table->m_iTableState == QZA_TableInfo::TABLE_WATCHING || table->m_iTableState == QZA_TableInfo::TABLE_MATCHED;
}

// A client seat of the two-seat table, or -1.
int ClientSeat(QZA_TableInfo* table, int serverSeat)
{
    // Callers use the result as a row number and to pick a panel, so a position outside the two
    // seats must become -1 here and be tested there.
    const int seat = table->GetClientTablePos(serverSeat);
    return seat == 0 || seat == 1 ? seat : -1;
}

} // namespace

void Mancala_GameView::CallBackHandleMainSocketNetMsg(char* message, int length)
{
    // The frame handles the message first, so the handlers below work on table data it has already
    // brought up to date.
    QZA_GameView::CallBackHandleMainSocketNetMsg(message, length);
    // A negative length becomes an empty reader; cast directly to size_t it would turn into a huge
    // size.
    TKByteReader reader(message, length > 0 ? static_cast<std::size_t>(length) : 0);
    switch (reader.u16(4)) {
    case kMsgStartNotice:
        HandleGameStart(message, length);
        break;
    case kMsgBoardNotice:
        HandleDealCards(message, length);
        break;
    case kMsgTurnNotice:
        HandleSendCards(message, length);
        break;
    case kMsgPickNotice:
        HandlePickNotice(message, length);
        break;
    case kMsgStepNotice:
        HandlePlayerStepNotice(message, length);
        break;
    case kMsgResultNotice:
        HandleGameResult(message, length);
        break;
    default:
        break;
    }
}

void Mancala_GameView::HandleGameStart(char* msg, int length)
{
    CongklakStartNotice start;
    if (!ReadStartNotice(msg, length, start))
        return;
    Mancala_TableInfo* table = Mancala();
    // The seat is checked before the board is cleared, so a bad start changes nothing.
    const int mover = ClientSeat(table, start.firstMover);
    if (mover < 0) {
        eng::log("HandleGameStart: first mover %d has no seat, dropped", start.firstMover);
        return;
    }
    OneStartResetGameInfo();
    if (!OnlyWatching(table))
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    // Stored as a client seat, not as the server seat that came in the message.
    table->m_iFirstMover = mover;
    // The matching screen's animation holds the next message; without one nothing waits.
    LockMainMsg();
    // The lock taken above is kept when a running matching screen accepts the data from byte 13
    // on. In the other cases it is released at once, since no animation would do so later.
    Mancala_SearchPlayer* screen = Mancala_SearchPlayer::current();
    if (!screen || !screen->isRunning() || !screen->UpdateMatchFinish(msg + 13))
        UnLockMainMsg();
    if (m_pCatchLayer)
        m_pCatchLayer->setStepAniReq(static_cast<char>(start.stepInterval));
    // With neither fee nor stake there is nothing to charge, so the coin loop is skipped.
    if (table->TableFee() <= 0 && table->Stake() <= 0)
        return;
    for (int seat = 0; seat < Mancala_TableInfo::kSeats; ++seat) {
        QZA_PlayerNode* player = table->GetClientPlayer(seat);
        if (!player || !player->cReady)
            continue;
        // Charged locally at the start: with a fee of 100 and a stake of 500, a ready player with
        // 10000 coins goes to 9400. HandleGameResult relies on this, as it pays a win or draw on
        // top of the reduced amount.
        player->lCoins = SaturatingSub(player->lCoins, table->TableFee() + table->Stake());
        if (Mancala_PlayerInfo* panel = GetPlayerInfo(seat))
            panel->UpdateMoney(player->lCoins, 0);
    }
}

// Adds seeds to what already lies in the pit, so the rows must be emptied beforehand. A row
// without a layer is skipped.
void Mancala_GameView::PlaceSeeds(int row, int pit, int colour, int count)
{
    MancalaSpriteCardManage* layer = RowLayer(row);
    if (!layer)
        return;
    const char r = static_cast<char>(row);
    for (int n = 0; n < count; ++n) {
        const eng::Vec2 pos = MancalaPT::RandChessPosIndex(r, pit);
        // The drawn position is handed to RomvePos before the next draw, so both calls have to
        // stay together inside the loop.
        MancalaPT::RomvePos(r, pit, pos);
        layer->AddCard(static_cast<char>(pit), static_cast<char>(colour), pos, false);
    }
    // Runs once after the loop and also for a count of 0, so the number beside an empty pit is
    // brought up to date too.
    CallBackRfreshCardNum(r, static_cast<char>(pit));
}

// Takes the rows already sorted by viewer: own seeds go to row 1, the other player's to row 0.
// Both colours are placed pit by pit, the store included.
void Mancala_GameView::PlaceBoard(const CongklakBoardCounts& own, const CongklakBoardCounts& other)
{
    for (int p = 0; p < CongklakBoardCounts::kPits; ++p)
        for (int c = 0; c < 2; ++c) {
            PlaceSeeds(1, p, c, own.counts[p][c]);
            PlaceSeeds(0, p, c, other.counts[p][c]);
        }
}

void Mancala_GameView::HandleDealCards(char* msg, int length)
{
    CongklakBoardNotice board;
    if (!ReadBoardNotice(msg, length, board))
        return;
    Mancala_TableInfo* table = Mancala();
    // PlaceBoard only adds, so the old board has to go first or the new seeds would pile up on it.
    OneStartResetGameInfo();
    if (!OnlyWatching(table))
        table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    PlayGameStartTime(0);
    const int own = OwnServerRow();
    // The notice orders its rows by server seat. If the own server row is 0, rows[0] is drawn as
    // client row 1 and rows[1] as client row 0.
    PlaceBoard(board.rows[own], board.rows[1 - own]);
}

void Mancala_GameView::HandleSendCards(char* msg, int length)
{
    CongklakTurnNotice turn;
    if (!ReadTurnNotice(msg, length, turn))
        return;
    Mancala_TableInfo* table = Mancala();
    const int seat = ClientSeat(table, turn.seat);
    if (seat < 0 || !m_pSelfCard)
        return;
    const SelfHandCardState state = seat == 1 ? SELF_STATE_OWN_TURN : SELF_STATE_OTHER_TURN;
    if (OnlyWatching(table)) {
        // The table's turn time on the ring, whoever plays and however.
        ShowPlayTurnSk(seat);
        if (Mancala_PlayerInfo* panel = GetPlayerInfo(seat))
            panel->SetSendCardTime(table->m_iTurnTime, 0);
        // A watcher's state is set here directly, because the banner that sets it for players is
        // not shown.
        m_pSelfCard->setState(state);
        return;
    }
    // A turn kept because every seed of the other row lies in its store counts as a repeat.
    MancalaSpriteCardManage* waiting = RowLayer(seat == 1 ? 0 : 1);
    // Index 7 is the store, so the test holds when every seed of the waiting row lies there. With
    // no seeds at all, 0 equals 0 and it holds as well.
    const bool allStored =
        waiting && waiting->GetCardCountByIndex(7) == static_cast<int>(waiting->GetAllCard().size());
    // Has to be read before ShowTurnBanner, which overwrites the state with that of the new turn.
    const bool sameTurn = m_pSelfCard->getState() == state;
    // While the waiting row is fully stored, the same player's turns count 0, 1, 2 and so on. The
    // banner comes up again at 1 and stays away from 2 on; a change of turn or a seed back in a
    // pit resets the count to 0.
    table->m_iRepeatTurn = allStored && sameTurn ? table->m_iRepeatTurn + 1 : 0;
    const bool banner = seat == 1 ? !sameTurn || table->m_iRepeatTurn == 1
                                  : m_pSelfCard->getState() < SELF_STATE_OTHER_TURN || table->m_iRepeatTurn == 1;
    // After a banner, the pits are opened by its closing callback. An own turn without one has no
    // such callback, so they are opened right here.
    if (banner)
        ShowTurnBanner(seat);
    else if (seat == 1)
        SetPitButtons(true);
    StartTurnTime(seat, turn.turnTime);
}

// Needs m_pSelfCard, which HandleSendCards has checked. It marks the seat, takes the lock and sets
// the turn state at once; the own pits open only after the banner has faded.
void Mancala_GameView::ShowTurnBanner(int seat)
{
    Mancala_TableInfo* table = Mancala();
    ShowPlayTurnSk(seat);
    eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName("CKK_game_gc_bg.png");
    // An empty sprite stands in for a missing frame, because the banner also carries the action
    // that releases the lock. Without a node to run it, messages would stay held.
    if (!banner)
        banner = eng::Sprite::create();
    banner->setName(kTurnBannerName);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    banner->setPosition(eng::Vec2(window.width / 2, window.height / 2));
    if (eng::Sprite* word = eng::Sprite::createWithSpriteFrameName(seat == 1 ? "CKK_game_gc_me.png" : "CKK_game_gc_df.png")) {
        const eng::Size size = banner->getContentSize();
        word->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        banner->addChild(word);
    }
    addChild(banner, 100);
    table->m_bTurnBanner = true;
    LockMainMsg();
    AudioMgr::getInstance()->playEffect("sound/Ckk_ChangeSide.mp3");
    m_pSelfCard->setState(seat == 1 ? SELF_STATE_OWN_TURN : SELF_STATE_OTHER_TURN);
    if (seat != 1)
        SetPitButtons(false);
    banner->setOpacity(0);
    // The steps add up to 0.02 + 0.05 + 0.05 + 0.85 + 0.03 = 1.00 s. The flag and the lock are
    // cleared inside this sequence, so code that removes the banner early has to clear both
    // itself.
    banner->runAction(eng::Sequence::create(
        eng::FadeIn::create(0.02f), eng::ScaleTo::create(0.05f, 1.18f), eng::ScaleTo::create(0.05f, 1.1f),
        eng::DelayTime::create(0.85f), eng::FadeOut::create(0.03f), eng::CallFunc::create([this, seat] {
            Mancala()->m_bTurnBanner = false;
            UnLockMainMsg();
            if (seat == 1)
                OwnTurnReady();
        }),
        eng::RemoveSelf::create(), nullptr));
}

// The first own turn on this device shows the guide before the pits can be picked.
void Mancala_GameView::OwnTurnReady()
{
    // The second test covers a guide that is already open: no other one is stacked on it, and the
    // pits are opened as usual.
    if (!Mancala_NewPlayerGuide::IsStillToShow() || Mancala_NewPlayerGuide::GetPlayerGuideInstance()) {
        SetPitButtons(true);
        return;
    }
    Mancala_NewPlayerGuide* guide = Mancala_NewPlayerGuide::create();
    guide->initNewPlayerGuide(this, this);
    addChild(guide, 115);
    guide->InitSelfHandCard(m_pSelfCard);
}

void Mancala_GameView::HandlePickNotice(char* msg, int length)
{
    int serverSeat = 0;
    if (!ReadPickNotice(msg, length, serverSeat))
        return;
    Mancala_TableInfo* table = Mancala();
    const int seat = ClientSeat(table, serverSeat);
    if (seat < 0)
        return;
    // The pick has been made, so that seat's ring stops. This is done for watchers too, while the
    // pit buttons below matter just to a player.
    if (Mancala_PlayerInfo* panel = GetPlayerInfo(seat))
        panel->SetSendCardTime(0, 0);
    if (Playing(table))
        SetPitButtons(false);
}

// Compares the seed counts of each pit and colour in both rows, not their positions on screen. The
// caller makes sure that both row layers exist.
bool Mancala_GameView::BoardMatches(const CongklakStepNotice& step) const
{
    CongklakBoardCounts own;
    CongklakBoardCounts other;
    m_pSelfCard->GetCardsArr(own.counts);
    m_pOtherCard->GetCardsArr(other.counts);
    const int ownRow = OwnServerRow();
    return own == step.rows[ownRow] && other == step.rows[1 - ownRow];
}

void Mancala_GameView::HandlePlayerStepNotice(char* msg, int length)
{
    CongklakStepNotice step;
    if (!ReadStepNotice(msg, length, step))
        return;
    Mancala_TableInfo* table = Mancala();
    const int mover = ClientSeat(table, step.mover);
    const int row = ClientSeat(table, step.rowSeat);
    if (mover < 0 || row < 0) {
        eng::log("HandlePlayerStepNotice: seats %d and %d have no client seat, dropped", step.mover, step.rowSeat);
        return;
    }
    if (!m_pSelfCard || !m_pOtherCard || !m_pCatchLayer) {
        eng::log("HandlePlayerStepNotice: no board on screen, dropped");
        return;
    }
    if (Playing(table))
        SetPitButtons(false);
    // Such a notice closes the pits but has nothing to animate, so it must leave before the lock
    // is taken.
    if (step.play == 0)
        return;
    LockMainMsg();
    // Checked before any seed moves, since the animation starts from the local board and would
    // carry a difference further. CallBackGameAniError gives back the lock taken just above.
    if (!BoardMatches(step)) {
        eng::log("HandlePlayerStepNotice: the board differs from the server's");
        CallBackGameAniError();
        return;
    }
    // The two modes start different animations on the catch layer. Mode 1 also passes the two
    // counts from the notice; the other needs just the pit and the row.
    if (step.mode == 1) {
        const char counts[2] = {static_cast<char>(step.counts[0]), static_cast<char>(step.counts[1])};
        m_pCatchLayer->HandleCycleCenterAni(mover, row, static_cast<char>(step.pit), counts, m_pSelfCard, m_pOtherCard);
    } else {
        m_pCatchLayer->HandleCycleAddCardAni(mover, row, static_cast<char>(step.pit), m_pSelfCard, m_pOtherCard);
    }
}

void Mancala_GameView::HandleGameResult(char* msg, int length)
{
    CongklakResultNotice result;
    if (!ReadResultNotice(msg, length, result))
        return;
    Mancala_TableInfo* table = Mancala();
    HidePlayTurnSk();
    // A watcher has no stake in the match, so the board is reset and no coins, history entry or
    // leave request follow.
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING) {
        OneGameResetGameInfo();
        return;
    }
    Mancala_GameWordTips::sharedGameWordTips()->CloseGameWordTips(false);
    if (m_pGameTopLayer)
        m_pGameTopLayer->ShowMyselfTuoGuan(false);
    LockMainMsg();
    StopTurnTimes();
    table->m_bResultShowing = true;
    table->SetLocalGameResult(msg, length);
    const long long stake = table->Stake();
    QZA_PlayerNode* own = OwnPlayer();
    if (own) {
        // The stake was taken at the start, so a draw returns it once and a win pays it twice.
        // With a stake of 500 and no fee, 10000 coins become 9500 at the start, then 10000 after a
        // draw, 10500 after a win, and stay 9500 after a loss.
        if (result.outcome == 2)
            own->lCoins = SaturatingAdd<int64_t>(own->lCoins, stake);
        else if (result.outcome == 1)
            own->lCoins = SaturatingAdd<int64_t>(own->lCoins, 2 * stake);


        UpdateLobbyUserInfo(own, 1);
    }
    // One entry per match, won only for a win, with the pot of twice the stake.
    UserInfoModel::getInstance()->AddGameHistory(kGameId, result.outcome == 1, SaturatingAdd<long long>(stake, stake));
    SendLeaveTableReq(kLeaveStandUp);
    table->m_iMyServerPos = 0;
    table->SetAgainBack(false);
    SetPitButtons(false);
    ShowResultBanner(result.outcome);
    // Runs on the view itself, so the stopAllActions call in PlayerAgainLoginRes also cancels a
    // result window that is still waiting.
    runAction(eng::Sequence::create(eng::DelayTime::create(kResultDelay),
                                    eng::CallFunc::create([this] { OnTimeDelayShowResult(); }), nullptr));
}

// Slides in from the left, stays 1 s and goes; no banner for an unknown result.
void Mancala_GameView::ShowResultBanner(int outcome)
{
    // Indexed by the outcome as sent: 0 lost, 1 won, 2 drawn. Each entry holds the background,
    // then the word on it.
    static const char* const kBanners[3][2] = {
        {"CKK_result_guochang_lose_bg.png", "CKK_result_guochang_lose.png"},
        {"CKK_result_guochang_win_bg.png", "CKK_result_guochang_win.png"},
        {"CKK_result_guochang_draw_bg.png", "CKK_result_guochang_draw.png"},
    };
    if (outcome < 0 || outcome > 2)
        return;
    eng::Sprite* banner = eng::Sprite::createWithSpriteFrameName(kBanners[outcome][0]);
    if (!banner)
        banner = eng::Sprite::create();
    banner->setName(kResultBannerName);
    if (eng::Sprite* word = eng::Sprite::createWithSpriteFrameName(kBanners[outcome][1])) {
        const eng::Size size = banner->getContentSize();
        word->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        banner->addChild(word);
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 centre(window.width / 2, window.height / 2);
    banner->setPosition(centre + eng::Vec2(-600, 0));
    addChild(banner, 200);
    banner->runAction(eng::Sequence::create(eng::MoveTo::create(0.2f, centre), eng::DelayTime::create(1.0f),
                                            eng::RemoveSelf::create(), nullptr));
    AudioMgr::getInstance()->playEffect("sound/Ckk_shanxian.mp3");
}

void Mancala_GameView::OnTimeDelayShowResult()
{
    Mancala()->m_iTableState = QZA_TableInfo::TABLE_RESULT;
    // A result window that is still open is closed first, so two never lie on top of each other.
    if (Mancala_GameResult* old = Mancala_GameResult::shareGameResult())
        old->CloseGameResult();
    Mancala_GameResult* window = Mancala_GameResult::create();
    window->initGameResult(this);
    addChild(window, 109);
}

bool Mancala_GameView::IsAgainLoginPartValid(char* part, int length)
{
    // A trial parse with the same reader as PlayerAgainLoginRes; the state it fills is thrown
    // away.
    CongklakRejoinState state;
    return ReadRejoinPart(part, length, state);
}

// Back in a running match: the board of both rows, seeds of both colours, and whose turn it is.
void Mancala_GameView::PlayerAgainLoginRes(char* part, int length)
{
    CongklakRejoinState state;
    if (!ReadRejoinPart(part, length, state))
        return;
    // Drops what was scheduled on the view before the break, so that it cannot act on the rebuilt
    // board.
    stopAllActions();
    BackInRunningMatch();
    AddGameElement();
    ResetShowSeatIcon();
    LoadPositions();
    AddBagLoop();
    FillPlayerInfos();
    if (Mancala_PlayerInfo* own = GetPlayerInfo(1))
        own->SetSendCardTime(0, 0);
    // Reset without null checks, so AddGameElement has to run before this. The rows are emptied
    // because PlaceBoard adds to them.
    m_pSelfCard->Reset();
    m_pOtherCard->Reset();
    m_pCatchLayer->Reset();
    m_pCatchLayer->setStepAniReq(static_cast<char>(state.stepInterval));
    const int own = OwnServerRow();
    PlaceBoard(state.rows[own], state.rows[1 - own]);
    const int seat = ClientSeat(Mancala(), state.turnSeat);
    ShowPlayTurnSk(seat);
    // Set directly and without a banner, so a rejoining player can pick at once when it is the own
    // turn.
    m_pSelfCard->setState(seat == 1 ? SELF_STATE_OWN_TURN : SELF_STATE_OTHER_TURN);
    if (seat == 1 && Playing(Mancala()))
        SetPitButtons(true);
}

// ---------------------------------------------------------------- the layers' calls

void Mancala_GameView::SendHeadOnly(uint16_t id, int length)
{
    // The zeroed buffer has 16 bytes, so length must not exceed 16; the calls here use 12 and 16.
    char request[16] = {};
    SendMsgToMainSocket(request, id, length);
}

void Mancala_GameView::CallBackCatchCard(int pit)
{
    // Just pits 0 to 6 can be picked; 7 is the store. An empty pit or a missing board sends
    // nothing and leaves the buttons as they are.
    if (pit < 0 || pit > 6 || !m_pSelfCard || m_pSelfCard->GetCardCountByIndex(pit) < 1)
        return;
    char request[16] = {};
    request[12] = static_cast<char>(pit);
    SendMsgToMainSocket(request, kMsgPickReq, sizeof(request));
    // Closed right after sending, so a second tap cannot send another pick for the same turn. No
    // seed moves here; that waits for the step notice.
    SetPitButtons(false);
}

void Mancala_GameView::CallBackAutoSendCard()
{
    if (!Playing(Mancala()) || !m_pSelfCard)
        return;
    std::vector<int> pits;
    for (int p = 0; p < 7; ++p)
        if (m_pSelfCard->GetCardCountByIndex(p) > 0)
            pits.push_back(p);
    // Picks at random among the pits that hold seeds: with seeds in 2 and 5, a random 7 gives 7 %
    // 2 = 1 and so pit 5. If all are empty, pit 0 is passed on and CallBackCatchCard drops it.
    const int pit = pits.empty() ? 0 : pits[static_cast<std::size_t>(MancalaPT::Rand()) % pits.size()];
    CallBackCatchCard(pit);
}

void Mancala_GameView::CallBackForceEndGame()
{
    SendHeadOnly(kMsgForceEndReq, 16);
    if (QZA_PlayerNode* own = OwnPlayer())
        UpdateLobbyUserInfo(own, 1);
}

void Mancala_GameView::CallBackSendStepReq() { SendHeadOnly(kMsgStepReq, 12); }

void Mancala_GameView::CallBackPlayerNewStep()
{
    // Ends the hold that HandlePlayerStepNotice took for this step, then reports the step as
    // finished.
    UnLockMainMsg();
    SendHeadOnly(kMsgStepEndReq, 12);
}

void Mancala_GameView::CallBackGameAniError()
{
    // Expects the lock to be held, as it is when a step fails its board check. CallBackKickout
    // takes the same way out but leaves the lock alone.
    UnLockMainMsg();
    CallBackNetDelayTime();
}

void Mancala_GameView::CallBackKickout() { CallBackNetDelayTime(); }

void Mancala_GameView::CallBackRfreshCardNum(char row, char pit)
{
    MancalaSpriteCardManage* layer = RowLayer(row);
    // The number is counted afresh from the row's seeds, so it follows the layer and not a tally
    // kept elsewhere.
    if (layer && m_pTableLayer)
        m_pTableLayer->setCardLeftNum(row, pit, layer->GetCardCountByIndex(pit));
}

void Mancala_GameView::CallBackRfFlyCardNum(char row, char count)
{
    // A single seed or none gets no flying number; the store's count, index 7, is refreshed
    // directly.
    if (count > 1)
        RfreshFlyCardNum(row, count);
    else
        CallBackRfreshCardNum(row, 7);
}

void Mancala_GameView::CallBackAddToCatchLayer(int row, char pit)
{
    if (m_pCatchLayer)
        m_pCatchLayer->LiftPitToHand(RowLayer(row), row, pit);
}

void Mancala_GameView::CallBackAddChessToCatchLayer(int row, char pit, char colour0Count, char colour1Count)
{
    // Going through unsigned char keeps counts above 127 positive where char is signed: 200
    // arrives as -56 and becomes 200 again.
    if (m_pCatchLayer)
        m_pCatchLayer->AddSeedsToHand(row, pit, static_cast<unsigned char>(colour0Count),
                                      static_cast<unsigned char>(colour1Count));
}

} // namespace ns_mancala
