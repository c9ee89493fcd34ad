// The newbie guide: a scripted four-player match on the device against three robots. The view
// feeds itself the server's deal, plays and draws through the usual handlers, lets the player
// make four moves, explains each step in a bubble and finally moves to a real server.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/QZGameText.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/vudu_common/VuduLocalPlayers.h"
#include "games/vudu_plus/VuduPlus_CardRecordLayer.h"
#include "games/vudu_plus/VuduPlus_EffectLayer.h"
#include "games/vudu_plus/VuduPlus_GameView.h"
#include "games/vudu_plus/VuduPlus_Messages.h"
#include "games/vudu_plus/VuduPlus_NewbieGuideLayer.h"
#include "games/vudu_plus/VuduPlus_PlayerInfo.h"
#include "games/vudu_plus/VuduPlus_SelfHandCard.h"
#include "games/vudu_plus/VuduPlus_TableCardLayer.h"
#include "scene/SceneServices.h"

namespace ns_vudu_plus {

namespace {

constexpr const char* kGuideDoneKey = "GameVuduPlusNewbieGuide";
constexpr int kRobotUserId = 101;
constexpr const char* kRobotName = "Robot";
constexpr int kOwnServerSeat = 1;
// Above the guide mask at z 100, so a layer lifted to this height stays bright while the rest is
// dimmed.
constexpr int kRaisedZ = 110;
// Between the mask (100) and the guide layer (110): the pile is bright, yet the guide's text still
// lies over it.
constexpr int kRaisedTableZ = 105;
constexpr float kStepDelay = 2.0f;
constexpr float kFirstStepDelay = 3.0f;
constexpr float kFinishPoll = 0.5f;
constexpr int kFinalStep = 14;
constexpr int kLeaveStep = 15;
// The guide's own timers besides the first step and the end.
constexpr int kFirstGuideTimer = 202;
// The range takes in the finish timer (213) and the automatic draw (214) too, so whoever stops the
// whole range has to start the finish timer afterwards.
constexpr int kLastGuideTimer = 215;
constexpr int kBubbleTimer = 215;

std::string GuideText(int line) { return QZGameText::getInstance()->GetTextString(VuduPlus_GameView::kGameId, line); }

// A notice as the game server sends it: head with the id, the rest zero.
std::vector<char> Notice(uint16_t id, std::size_t size)
{
    std::vector<char> bytes(size, 0);
    std::memcpy(bytes.data() + 4, &id, 2);
    return bytes;
}

// Copied byte by byte, as the buffer is plain chars and promises no alignment. The offset plus
// four must lie inside the notice; nothing checks it.
void PutInt(std::vector<char>& bytes, std::size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, 4);
}

// A card list: the cards, then -1 up to the field's end.
void PutCards(std::vector<char>& bytes, std::size_t offset, std::size_t width, std::initializer_list<signed char> cards)
{
    // The -1 fill comes first and the cards then overwrite its start. An empty list leaves the
    // whole field at -1, where the zeros from Notice would not mark an end. The list must not be
    // longer than the width, or it runs into the next field.
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), width, static_cast<char>(-1));
    std::copy(cards.begin(), cards.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Takes null, so the script goes on when a layer was never made.
void SetVisible(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

// ---------------------------------------------------------------- start and end

void VuduPlus_GameView::StartNewbieGuide()
{
    eng::log("StartNewbieGuide()");
    // Stored at the start and not at the end, so a guide that is broken off midway is marked as
    // well.
    if (SceneServices::Get().setUserLocalDefaultInfoInt)
        SceneServices::Get().setUserLocalDefaultInfoInt(kGuideDoneKey, 1);
    SetVisible(m_pInfoNode, false);
    SetVisible(m_pCardRecordLayer, false);
    if (m_pTopLayer)
        m_pTopLayer->ShowMenuBtn(false);
    AddSkipButton();
    if (!m_pNewbieGuideLayer) {
        m_pNewbieGuideLayer = VuduPlus_NewbieGuideLayer::create();
        addChild(m_pNewbieGuideLayer, kGuideLayerZ);
    }
    m_pNewbieGuideLayer->SetCenterText2(GuideText(2), GuideText(3), GuideText(6));

    VuduPlus_TableInfo* table = Vudu();
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    table->m_iPlayerNum = 2;
    m_GlobalInfo.m_iTableNumExtra = 1;
    // Set before the players are seated, so that the table's own seat agrees with the own record
    // made in SeatGuidePlayers.
    table->m_iMyServerPos = kOwnServerSeat;
    SeatGuidePlayers();
    ShowGuideMask(true);
    m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowCenter);
    // The welcome panel and the mask stay for three seconds; then OnGuideTimer hides both and runs
    // the current step.
    SetTimer(kGuideTimer, kFirstStepDelay, 1);
}

void VuduPlus_GameView::AddSkipButton()
{
    // A second call keeps the existing button. The name is also the one by which ResetAllGameInfo
    // removes it.
    if (getChildByName(kSkipName))
        return;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    auto* skip = eng::ui::Button::create("Vudu_game_skip.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    skip->setName(kSkipName);
    // Follows the right edge, but at most 840 from the centre. A window 1280 wide gives 640 + 640
    // - 100 = 1180; one 2000 wide gives 1000 + 840 - 100 = 1740, not 1900.
    skip->setPosition(
        eng::Vec2(window.width / 2 + std::min(window.width, 1680.0f) / 2 - 100, window.height / 2 + 300));
    skip->addClickEventListener([this](eng::Ref* sender) { SkipNewbieGuide(sender); });
    addChild(skip, kGuideLayerZ);
}

void VuduPlus_GameView::SeatGuidePlayers()
{
    VuduPlus_TableInfo* table = Vudu();
    std::vector<std::vector<char>> records = {ns_vudu_common::OwnPlayerRecord(kOwnServerSeat, 0, "")};
    for (int seat : {3, 2, 0})
        records.push_back(ns_vudu_common::LocalPlayerRecord(kRobotUserId, seat, 0, kRobotName, "", 0, ""));
    for (std::vector<char>& record : records) {
        // The seat returned here is the one the view works with; a negative one means the record
        // was not seated, and no widget is made for it.
        const int seat = table->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()));
        if (seat >= 0)
            AddPlayerToTable(seat);
    }
    // Done once everybody has been added, so all widgets take their places for a table of four.
    for (VuduPlus_PlayerInfo* widget : m_pPlayerInfo) {
        if (widget)
            widget->ResetPositionWithPlayerNum(VuduPlus_TableInfo::kSeats);
    }
}

// Jumps to the final step, which stops the pending timers and clears the table. A skipped guide
// therefore ends through the same panel as one played through.
void VuduPlus_GameView::SkipNewbieGuide(eng::Ref*)
{
    Vudu()->m_iGuideStep = kFinalStep;
    DoNewbieGuide();
}

// Turns the guide's table back into a normal one and leaves for a real server. It runs from
// kGuideEndTimer, after kResetTimer has already emptied the table.
void VuduPlus_GameView::EndNewbieGuide()
{
    eng::log("EndNewbieGuide()");
    if (m_pNewbieGuideLayer) {
        m_pNewbieGuideLayer->removeFromParent();
        // The steps test this pointer before use, so null switches off whatever guide call still
        // follows.
        m_pNewbieGuideLayer = nullptr;
    }
    m_GlobalInfo.m_bNewbieGuide = false;
    m_GlobalInfo.m_iGameType = 0;
    m_GlobalInfo.m_iUserID = UserInfoModel::getInstance()->m_iUserID;
    Vudu()->Reset();
    RemoveSeatWidgets(true);
    SetVisible(m_pInfoNode, true);
    if (m_pTopLayer)
        m_pTopLayer->ShowMenuBtn(true);
    // The earlier reset took the game layers away; they are built again before the change of
    // server.
    AddGameElement();
    AutoChangeServer(nullptr, false);
}

// ---------------------------------------------------------------- helpers of the steps

void VuduPlus_GameView::GuideBubble(int a, int b)
{
    if (!m_pNewbieGuideLayer)
        return;
    m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowBubble);
    m_pNewbieGuideLayer->showStepOneAni2(GuideText(a), GuideText(b));
}

void VuduPlus_GameView::ShowGuideMask(bool show)
{
    SetVisible(m_pGuideMask, show);
}

void VuduPlus_GameView::PutGuideLayer(eng::Node* layer, int zOrder)
{
    // Only a child of this view can be reordered, so a layer that is gone or hangs elsewhere is
    // left alone.
    if (layer && layer->getParent() == this)
        reorderChild(layer, zOrder);
}

// Used in pairs: on with kRaisedZ while the player is to pick a card, off with kHandZ afterwards.
// Forgetting the second call would leave the hand above the mask.
void VuduPlus_GameView::GuideHandMask(bool on, int zOrder)
{
    PutGuideLayer(m_pSelfHandCard, zOrder);
    if (m_pSelfHandCard)
        m_pSelfHandCard->setNewBieMask(on);
}

// Seats are server seats, with the player on seat 1. The call (0, 1, 29, 0, 4, 1) writes seat 0 at
// offset 12, next seat 1 at 16, card 29 at 20, pick-two 4 at 32 and direction 1 at 36.
void VuduPlus_GameView::FeedGuidePlay(uint32_t seat, uint32_t next, signed char card, uint8_t shape, int pickTwo,
                                      int direction)
{
    std::vector<char> play = Notice(VUDUP_MSG_SEND_CARD_NOTICE, kSendCardNoticeSize);
    PutInt(play, 12, static_cast<int32_t>(seat));
    PutInt(play, 16, static_cast<int32_t>(next));
    play[20] = static_cast<char>(card);
    play[21] = static_cast<char>(shape);
    PutCards(play, 23, kReceivedCardBytes, {});
    PutInt(play, 32, pickTwo);
    PutInt(play, 36, direction);
    HandleSendCardNotice(play.data(), static_cast<int>(play.size()));
}

void VuduPlus_GameView::FeedGuideOwnDraw()
{
    // The step moves on before the notice is handled; if handling it led back to DoNewbieGuide
    // with step 9 still set, the draw could be fed twice.
    Vudu()->m_iGuideStep = 10;
    ShowGuideMask(false);
    GuideHandMask(false, kHandZ);
    GuideBubble(15, 16);
    std::vector<char> draw = Notice(VUDUP_MSG_GET_CARD_NOTICE, kGetCardNoticeSize);
    PutInt(draw, 12, kOwnServerSeat);
    PutInt(draw, 16, 2);
    // Four cards, matching the pick-two of 4 that seat 0's play carried just before (timer 208).
    PutCards(draw, 21, kGetCardBytes, {57, 62, 69, 71});
    PutInt(draw, 36, 4);
    HandleGetCardNotice(draw.data(), static_cast<int>(draw.size()));
}

// ---------------------------------------------------------------- steps

void VuduPlus_GameView::DoNewbieGuide()
{
    // Runs the step stored in the table. Steps such as 3 and 4 mainly arm a timer, and
    // OnGuideTimer then advances the step and feeds the next move: step 3 arms 203, which sets
    // step 4 and plays card 46 for seat 3. Steps 1 and 5 arm none, because there the script waits
    // for the player's own card.
    VuduPlus_TableInfo* table = Vudu();
    eng::log("DoNewbieGuide step[%d]", table->m_iGuideStep);
    switch (table->m_iGuideStep) {
    case 0: {
        std::vector<char> deal = Notice(VUDUP_MSG_DEAL_CARD_NOTICE, kDealCardNoticeSize);
        PutInt(deal, 12, VuduPlus_TableInfo::kSeats);
        PutCards(deal, 16, kDealCardBytes, {84, 6, 65, 66, 56});
        PutInt(deal, 72, 5);
        deal[76] = 32;
        PutInt(deal, 80, kOwnServerSeat);
        PutInt(deal, 84, 23);
        PutInt(deal, 88, 0);
        // The step moves first: a deal with nothing to show reaches the first turn at once.
        table->m_iGuideStep = 1;
        HandleDealCard(deal.data(), static_cast<int>(deal.size()));
        CallBackSendCard(22, 1, 0);
        break;
    }
    case 1:
        GuideBubble(4, 5);
        GuideHandMask(true, kRaisedZ);
        break;
    case 2:
        GuideHandMask(false, kHandZ);
        // Lifts the pile over the mask while its explanation is shown; timer 202 puts it back.
        PutGuideLayer(m_pTableCardLayer, kRaisedTableZ);
        if (m_pTableCardLayer)
            m_pTableCardLayer->ShowNewBiePieMask(true);
        ShowGuideMask(true);
        if (m_pNewbieGuideLayer)
            m_pNewbieGuideLayer->showStepOneAni2(GuideText(7), GuideText(8));
        SetTimer(202, kStepDelay, 1);
        break;
    case 3:
        if (m_pNewbieGuideLayer)
            m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kHideAll);
        SetTimer(203, kStepDelay, 1);
        break;
    case 4:
        SetTimer(204, kStepDelay, 1);
        break;
    case 5:
        GuideHandMask(true, kRaisedZ);
        ShowGuideMask(true);
        GuideBubble(10, 11);
        break;
    case 6:
        GuideHandMask(false, kHandZ);
        ShowGuideMask(false);
        if (m_pNewbieGuideLayer)
            m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kHideAll);
        SetTimer(206, kStepDelay, 1);
        break;
    case 7:
        SetTimer(207, kStepDelay, 1);
        // Fires one second after timer 207, so the bubble explains a play that is already on its
        // way to the table.
        SetTimer(kBubbleTimer, 3.0f, 1);
        break;
    case 8:
        SetTimer(208, kStepDelay, 1);
        break;
    case 9:
        // The turn only waits for the automatic draw; the draw itself brings the cards.
        if (table->m_iGameState == VUDUP_STATE_SENT)
            FeedGuideOwnDraw();
        break;
    case 10:
        SetTimer(210, kStepDelay, 1);
        break;
    case 11:
        // Takes back the lift that the bubble timer gave the effect layer.
        PutGuideLayer(m_pEffectLayer, kEffectZ);
        SetTimer(211, kStepDelay, 1);
        break;
    case 12:
        SetTimer(212, kStepDelay, 1);
        break;
    case 13:
        if (m_pSelfHandCard)
            m_pSelfHandCard->setNewBieMask(true);
        if (m_pNewbieGuideLayer) {
            m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowBubble);
            m_pNewbieGuideLayer->showStepOneAni3(GuideText(18), GuideText(6), GuideText(19));
        }
        break;
    case kFinalStep:
        PutGuideLayer(m_pSelfHandCard, kHandZ);
        if (m_pSelfHandCard)
            m_pSelfHandCard->cleanAllNewBieHand();
        if (m_pNewbieGuideLayer) {
            m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kShowCenter);
            m_pNewbieGuideLayer->SetCenterText3(GuideText(20), GuideText(9), GuideText(21));
            m_pNewbieGuideLayer->SetCenterBtnTxt(GuideText(17));
        }
        KillTimer(kGuideTimer);
        // A skip can arrive while a step's timer is pending. Left running, timer 203 for instance
        // would set the step back to 4 and play a card on the cleared table.
        for (int id = kFirstGuideTimer; id <= kLastGuideTimer; ++id)
            KillTimer(id);
        // The layers may be reporting right now (the all-clear): they live to the frame's end.
        for (eng::Node* layer : std::initializer_list<eng::Node*>{m_pSelfHandCard, m_pTableCardLayer, m_pEffectLayer}) {
            if (layer) {
                layer->retain();
                layer->autorelease();
            }
        }
        ResetAllGameInfo();
        // Written again so that the final step stands whatever the reset did to the table's data.
        table->m_iGuideStep = kFinalStep;
        // Started after the loop above, which would have stopped it. It keeps polling every half
        // second until the panel's button has been pressed.
        SetTimer(kGuideFinishTimer, kFinishPoll, 0);
        break;
    case kLeaveStep:
        // The order of the two delays matters: the reset at 0.1 seconds clears the table, and
        // EndNewbieGuide at 2.0 builds the layers again. The other way round, the reset would
        // remove the new layers.
        SetTimer(kResetTimer, 0.1f, 1);
        SetTimer(kGuideEndTimer, 2.0f, 1);
        ShowGuideMask(false);
        break;
    default:
        break;
    }
}

// The scripted cases set the step first and then feed the notice, because handling it may already
// ask for the next step. A true result makes OnTimer stop the timer, apart from the first-step and
// finish timers.
bool VuduPlus_GameView::OnGuideTimer(int id)
{
    VuduPlus_TableInfo* table = Vudu();
    switch (id) {
    case kGuideTimer:
        ShowGuideMask(false);
        if (m_pNewbieGuideLayer)
            m_pNewbieGuideLayer->ShowCenterLayer(VuduPlus_NewbieGuideLayer::kHideAll);
        DoNewbieGuide();
        return true;
    case 202: {
        table->m_iGuideStep = 3;
        table->m_cBombArmed = 1;
        std::vector<char> draw = Notice(VUDUP_MSG_GET_CARD_NOTICE, kGetCardNoticeSize);
        PutInt(draw, 12, 0);
        PutInt(draw, 16, 3);
        PutCards(draw, 21, kGetCardBytes, {});
        PutInt(draw, 36, 3);
        HandleGetCardNotice(draw.data(), static_cast<int>(draw.size()));
        ShowGuideMask(false);
        PutGuideLayer(m_pTableCardLayer, kTableZ);
        if (m_pTableCardLayer)
            m_pTableCardLayer->ShowNewBiePieMask(false);
        return true;
    }
    case 203:
        table->m_iGuideStep = 4;
        FeedGuidePlay(3, 2, 46, 0, 0, 0);
        return true;
    case 204:
        table->m_iGuideStep = 5;
        // Names seat 1 as next, so the turn goes to the player and step 5 shows its hint.
        FeedGuidePlay(2, 1, 4, 0, 0, 0);
        return true;
    case 206:
        table->m_iGuideStep = 7;
        // From here on the direction is 1: seat 2 passes to seat 3, while at timer 203 seat 3
        // passed to seat 2.
        FeedGuidePlay(2, 3, 2, 0, 0, 1);
        return true;
    case 207:
        table->m_iGuideStep = 8;
        // The pick-two grows along the script: 2 here, 4 with seat 0's answer at timer 208, and
        // then the player draws four cards.
        FeedGuidePlay(3, 0, 1, 0, 2, 1);
        return true;
    case 208:
        table->m_iGuideStep = 9;
        FeedGuidePlay(0, 1, 29, 0, 4, 1);
        return true;
    case 210:
        table->m_iGuideStep = 11;
        FeedGuidePlay(2, 3, 70, 1, 0, 1);
        return true;
    case 211:
        table->m_iGuideStep = 12;
        FeedGuidePlay(3, 0, 16, 0, 0, 1);
        return true;
    case 212:
        table->m_iGuideStep = 13;
        FeedGuidePlay(0, 1, 16, 0, 0, 1);
        return true;
    case kGuideFinishTimer:
        if (m_pNewbieGuideLayer && m_pNewbieGuideLayer->IsFinished()) {
            // Stopped here because OnTimer leaves this id running; another tick would run the
            // leaving step again and restart its timers.
            KillTimer(kGuideFinishTimer);
            table->m_iGuideStep = kLeaveStep;
            TurnToCurrentPlayer(false);
        }
        return true;
    case kGuideDrawTimer:
        CallBackMoCard(0);
        return true;
    case kBubbleTimer:
        // The mask goes away again in FeedGuideOwnDraw, and the effect layer returns to its normal
        // height in step 11.
        ShowGuideMask(true);
        PutGuideLayer(m_pEffectLayer, kRaisedZ);
        GuideBubble(23, 24);
        return true;
    default:
        // Ids of the range without a case, such as 205 and 209, still count as handled, so they
        // are stopped and never reach the frame.
        return id >= kFirstGuideTimer && id <= kLastGuideTimer;
    }
}

} // namespace ns_vudu_plus
