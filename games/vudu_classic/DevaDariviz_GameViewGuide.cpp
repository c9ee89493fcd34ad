// The newbie guide: a scripted two-player match on the device against one robot. The player
// holds a fixed hand, each step lets one card be played, and a panel explains it; at the end the
// view leaves the guide for a real online table.
#include <algorithm>
#include <cstring>
#include <map>

#include "backend/GameConfModel.h"
#include "backend/BackendLobbyServices.h"
#include "backend/HttpMgr.h"
#include "backend/UserInfoModel.h"
#include "engine/2d/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "framework/QZGameText.h"
#include "games/table_frame/QZA_GameTopLayer.h"
#include "games/vudu_classic/DevaDariviz_CardRecordLayer.h"
#include "games/vudu_classic/DevaDariviz_GameView.h"
#include "games/vudu_classic/DevaDariviz_NewbieGuideLayer.h"
#include "games/vudu_classic/DevaDariviz_PlayerInfo.h"
#include "games/vudu_classic/DevaDariviz_TableCardLayer.h"
#include "games/vudu_classic/DevaDariviz_TaskLayer.h"
#include "scene/SceneServices.h"

namespace ns_vudu_classic {

namespace {

constexpr const char* kSkipName = "btnSkip";
constexpr const char* kGuideLayerName = "DevaDariviz_NewbieGuideLayer";
constexpr int kGuideEvent = 205;
constexpr int kExchangeGuideEvent = 209;
constexpr int kRobotSeat = 3;
constexpr int kRobotUserId = 101;
// Step numbers and timer ids are separate sets that share values: this step and kGuideResetTimer
// are both 101, kTaskGuideStep and kGuideEndTimer both 100. Steps only go into m_iGuideStep, timer
// ids only into SetTimer.
constexpr int kFinishStep = 101;
// Steps of the exchange half: the task guide, the completion after a skip, the two rewards.
constexpr int kTaskGuideStep = 100;
constexpr int kSkippedCompleteStep = 102;
constexpr int kRewardFlyInStep = 103;
constexpr int kRewardOnlyStep = 104;
constexpr int kTaskPanelZ = 200;

std::string GuideText(int line) { return QZGameText::getInstance()->GetTextString(DevaDariviz_GameView::kGameId, line); }

// Writes four bytes in the device's own byte order and checks no bounds, so offset + 4 must fit in
// the caller's buffer.
void PutInt(char* message, std::size_t offset, int value) { std::memcpy(message + offset, &value, 4); }

// The next step after the player's card in the guide.
int StepAfterOwnCard(signed char card)
{
    // The even results are turns of the robot or the end. Card 48 is expected at step 1 and leads
    // to 2, where the robot answers and sets 3; then 34 leads to 4, 26 to 8, 18 to 10, the drawn 4
    // to 12, and 59 to 14, the end of the match.
    switch (card) {
    case 48:
        return 2;
    case 34:
        return 4;
    case 26:
        return 8;
    case 18:
        return 10;
    case 4:
        return 12;
    case 59:
        return 14;
    default:
        return -1;
    }
}

} // namespace

void DevaDariviz_GameView::LogGuideEvent(const char* event, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kGuideEvent, kGameId, value, 0, "", "", "", "", "", true);
}

namespace {

void LogExchangeGuideEvent(const char* event, int value)
{
    HttpMgr::getInstance()->SendBehaviourLog(event, kExchangeGuideEvent, DevaDariviz_GameView::kGameId, value, 0, "", "",
                                             "", "", "", true);
}

void SetNodeVisible(eng::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

void DevaDariviz_GameView::ShowGuideTexts(int title, int text)
{
    // The layer is looked up by name on every call, so after EndNewbieGuide has removed it this
    // does nothing.
    if (auto* guide = getChildByName<DevaDariviz_NewbieGuideLayer*>(kGuideLayerName)) {
        guide->setVisible(true);
        guide->showStepOneAni(GuideText(title), GuideText(text));
    }
}

// Builds the local table, then runs the first step. The step itself is not set here, so
// m_iGuideStep must be 0 on entry for the script to begin with the deal. The guide is marked as
// done before it runs, so leaving it halfway still counts.
void DevaDariviz_GameView::StartNewbieGuide()
{
    UserInfoModel* user = UserInfoModel::getInstance();
    user->m_iVuduGuideDone = 1;
    eng::log("StartNewbieGuide()");
    if (SceneServices::Get().setUserLocalDefaultInfoInt)
        SceneServices::Get().setUserLocalDefaultInfoInt("GameVuduNewbieGuide", 1);
    if (m_pInfoNode)
        m_pInfoNode->setVisible(false);
    if (m_pCardRecordLayer)
        m_pCardRecordLayer->setVisible(false);
    if (m_pTopLayer)
        m_pTopLayer->ShowMenuBtn(false);

    const eng::Size window = eng::Director::getInstance()->getWinSize();
    auto* skip = eng::ui::Button::create("Vudu_game_skip.png", "", "", eng::ui::Widget::TextureResType::PLIST);
    skip->setName(kSkipName);
    // The horizontal offset from the centre is capped at 840, which keeps the button near the
    // table on wide windows: a width of 1280 gives 640 + 640 - 80 = 1200, a width of 2000 gives
    // 1000 + 840 - 80 = 1760.
    skip->setPosition(eng::Vec2(window.width / 2 + (window.width < 1680 ? window.width / 2 : 840) - 80,
                                window.height / 2 + 360 - 50));
    skip->addClickEventListener([this](eng::Ref* sender) { SkipNewbieGuide(sender); });
    // With the exchange half the button stays hidden during the task guide; step 1 shows it.
    skip->setVisible(!Vudu()->m_bExchangeGuide);
    addChild(skip);
    auto* guide = DevaDariviz_NewbieGuideLayer::create();
    guide->setName(kGuideLayerName);
    addChild(guide, 120);

    DevaDariviz_TableInfo* table = Vudu();
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    table->m_iPlayerNum = 2;
    m_GlobalInfo.m_iTableNumExtra = 1;
    // The scripted messages name the player as seat 1 and the robot as kRobotSeat, so this value
    // has to agree with the seat numbers written into them.
    table->m_iMyServerPos = 1;
    std::vector<std::vector<char>> records = {
        OwnPlayerRecord(0, ""),
        LocalPlayerRecord(kRobotUserId, kRobotSeat, 0, "", "", 0, ""),
    };
    for (std::vector<char>& record : records) {
        const int seat = table->AddPlayerNodeToTable(record.data(), static_cast<int>(record.size()));
        // A negative seat means the record was not placed, and such a player gets no widget.
        if (seat >= 0)
            AddPlayerToTable(seat);
    }
    for (DevaDariviz_PlayerInfo* widget : m_pPlayerInfo) {
        if (widget)
            widget->ResetPositionWithPlayerNum(2);
    }
    DoNewbieGuide();
}

// Feeds the robot's move through the same handler as a server message. Offset 12 holds the seat
// that acts and offset 16 the other seat; the card and the shape follow as single bytes at 20 and
// 21.
void DevaDariviz_GameView::GuideRobotPlays(signed char card, int shape)
{
    char message[32] = {};
    PutInt(message, 12, kRobotSeat);
    PutInt(message, 16, 1);
    message[20] = static_cast<char>(card);
    message[21] = static_cast<char>(shape);
    message[22] = 39;
    message[23] = static_cast<char>(-1);
    HandleSendCardNotice(message, sizeof(message));
}

// Runs the step stored in m_iGuideStep. Steps with texts wait for the player, while the robot's
// steps store the following step and then deliver a message. A step without a case is only logged.
void DevaDariviz_GameView::DoNewbieGuide()
{
    DevaDariviz_TableInfo* table = Vudu();
    const int step = table->m_iGuideStep;
    LogGuideEvent("vudu_guide_step", step);
    switch (step) {
    case 0: {
        ShowGuideTexts(9, 10);
        char deal[88] = {};
        PutInt(deal, 12, 2);
        // The list ends with -1, and the count at offset 72 must equal the cards before it, here
        // 5. Card 4 is missing on purpose, because the player draws it at step 5.
        const signed char hand[] = {59, 48, 34, 26, 18, -1};
        std::memcpy(deal + 16, hand, sizeof(hand));
        PutInt(deal, 72, 5);
        deal[76] = 44;
        PutInt(deal, 80, 1);
        PutInt(deal, 84, 39);
        // Stored before the deal is handled, so whatever continues the guide from there finds the
        // next step and does not deal again.
        table->m_iGuideStep = table->m_bExchangeGuide ? kTaskGuideStep : 1;
        HandleDealCard(deal, sizeof(deal));
        break;
    }
    case 1:
        if (eng::Node* skip = getChildByName(kSkipName))
            skip->setVisible(true);
        ShowGuideTexts(2, 3);
        break;
    case 3:
    case 7:
    case 11:
        ShowGuideTexts(2, 4);
        break;
    case 9:
    case 13:
        ShowGuideTexts(2, 3);
        break;
    case 5:
        ShowGuideTexts(5, 6);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
    case 12: {
        // Needs one entry for each case label above, since at() throws for a missing key. Only the
        // last play carries a shape, 4; the others pass 0.
        static const std::map<int, std::pair<signed char, int>> kRobotPlays = {
            {2, {6, 0}}, {4, {37, 0}}, {6, {40, 0}}, {8, {16, 0}}, {12, {70, 4}}};
        table->m_iGuideStep = step + 1;
        GuideRobotPlays(kRobotPlays.at(step).first, kRobotPlays.at(step).second);
        break;
    }
    case 10: {
        table->m_iGuideStep = 11;
        // The robot's draw has -1 at offset 21, where GuideOwnDraw puts the card, so the message
        // names no card for the robot.
        char draw[32] = {};
        PutInt(draw, 12, kRobotSeat);
        PutInt(draw, 16, 1);
        draw[20] = 39;
        draw[21] = static_cast<char>(-1);
        PutInt(draw, 28, 1);
        HandleGetCardNotice(draw, sizeof(draw));
        break;
    }
    case 14:
        // The exchange half does not finish here: it goes through the task completion, step 103
        // and the reward before it reaches kFinishStep.
        if (table->m_bExchangeGuide) {
            SetNodeVisible(getChildByName(kSkipName), false);
            ShowGuideTaskComplete();
            SetNodeVisible(getChildByName(kGuideLayerName), false);
            break;
        }
        ShowGuideTexts(7, 8);
        FinishNewbieGuide();
        break;
    case kTaskGuideStep:
        SetNodeVisible(getChildByName(kGuideLayerName), false);
        if (m_pTaskLayer) {
            // Lifts the panel above the guide layer, which was added at 120.
            reorderChild(m_pTaskLayer, kTaskPanelZ);
            m_pTaskLayer->ShowTaskGuide();
        } else {
            // Without a panel nobody would report the end of the task guide, so the report is made
            // here and HandleGuideTaskReport moves on to step 1.
            CallBackGameAni(VUDUC_GAME_ANI_TASK_GUIDE, 0);
        }
        break;
    case kSkippedCompleteStep:
        SetNodeVisible(getChildByName(kSkipName), false);
        ShowGuideTaskComplete();
        break;
    case kRewardFlyInStep:
    case kRewardOnlyStep:
        ShowGuideReward(step);
        break;
    case kFinishStep:
        if (auto* guide = getChildByName<DevaDariviz_NewbieGuideLayer*>(kGuideLayerName)) {
            guide->setVisible(true);
            guide->showStepOneAni("Great! Let's start the game", "and start earning now!");
        }
        FinishNewbieGuide();
        break;
    default:
        break;
    }
}

void DevaDariviz_GameView::FinishNewbieGuide()
{
    LogGuideEvent("vudu_guide_finish", 0);
    // Takes back the hold that SkipNewbieGuide sets in the exchange half.
    m_bCanRemoveTask = true;
    // The reset timer fires after 0.1 seconds and the end timer after 2, so the reset comes first
    // and the closing text has time to be read.
    SetTimer(DevaDariviz_GameView::kGuideResetTimer, 0.1f, 1);
    SetTimer(DevaDariviz_GameView::kGuideEndTimer, 2.0f, 1);
}

bool DevaDariviz_GameView::GuideOwnCard(signed char card)
{
    // The next step follows from the card alone, not from the current step. An unknown card leaves
    // m_iGuideStep unchanged.
    const int next = StepAfterOwnCard(card);
    if (next < 0)
        return false;
    Vudu()->m_iGuideStep = next;
    return true;
}

bool DevaDariviz_GameView::GuideOwnDraw()
{
    DevaDariviz_TableInfo* table = Vudu();
    if (table->m_iGuideStep != 5)
        return true; // the guide allows no other draw
    char draw[32] = {};
    // Here the seats are the reverse of the robot's messages: the player acts and the robot is the
    // other seat. Card 4 at offset 21 is the one that StepAfterOwnCard later maps to step 12.
    PutInt(draw, 12, 1);
    PutInt(draw, 16, kRobotSeat);
    draw[20] = 39;
    draw[21] = 4;
    draw[22] = static_cast<char>(-1);
    PutInt(draw, 28, 1);
    table->m_iGuideStep = 6;
    if (m_pTableCardLayer)
        m_pTableCardLayer->ShowGetCardTip(false);
    HandleGetCardNotice(draw, sizeof(draw));
    return true;
}

void DevaDariviz_GameView::SkipNewbieGuide(eng::Ref*)
{
    DevaDariviz_TableInfo* table = Vudu();
    // Logged before the step is overwritten, so the event tells where the player left the script.
    LogGuideEvent("vudu_guide_skip", table->m_iGuideStep);
    if (table->m_bExchangeGuide) {
        // The task panel stays for the completion that the exchange half still shows.
        m_bCanRemoveTask = false;
        ResetAllGameInfo();
        // Set after the reset, so the reset cannot overwrite it.
        table->m_iGuideStep = kSkippedCompleteStep;
    } else {
        // Jumps to the normal ending, with its closing texts and the timers.
        table->m_iGuideStep = 14;
    }
    DoNewbieGuide();
}

void DevaDariviz_GameView::ShowGuideTaskComplete()
{
    if (m_pTaskLayer && m_pTaskLayer->GetTaskStrip())
        m_pTaskLayer->ShowTaskComplete(true);
    else
        CallBackGameAni(VUDUC_GAME_ANI_TASK_COMPLETE, 0); // nothing to tick: the guide goes on
}

void DevaDariviz_GameView::ShowGuideReward(int step)
{
    LogExchangeGuideEvent("exchange_guide_step", step);
    LogExchangeGuideEvent("exchange_guide_complete", 0);
    // The next step is set first: a pop-up that cannot open closes at once.
    Vudu()->m_iGuideStep = kFinishStep;
    BackendLobbyServices::RewardPopUp reward;
    reward.kind = 3;
    QZPropInfo vouchers;
    vouchers.m_iPropId = 2;
    vouchers.m_lPropNum = GameConfModel::getInstance()->m_iGuideValue;
    reward.items.push_back(vouchers);
    reward.zOrder = kTaskPanelZ;
    // After a full match the fly-in plays first, and its TASK_REWARD report runs the finish step.
    // After a skip the fly-in is left out and closing the pop-up runs the finish step directly.
    if (step == kRewardFlyInStep) {
        reward.closed = [this] { PlayTaskRewardFlyIn(); };
    } else {
        SetNodeVisible(getChildByName(kGuideLayerName), false);
        reward.closed = [this] { DoNewbieGuide(); };
    }
    BackendLobbyServices::ShowReward(this, reward);
}

void DevaDariviz_GameView::HandleGuideTaskReport(int id)
{
    DevaDariviz_TableInfo* table = Vudu();
    switch (id) {
    case VUDUC_GAME_ANI_TASK_COMPLETE:
        // Step 102 marks a skipped guide and leads to 104; a match played to the end arrives with
        // 14 and leads to 103.
        table->m_iGuideStep = table->m_iGuideStep == kSkippedCompleteStep ? kRewardOnlyStep : kRewardFlyInStep;
        DoNewbieGuide();
        break;
    case VUDUC_GAME_ANI_TASK_REWARD:
        DoNewbieGuide();
        break;
    case VUDUC_GAME_ANI_TASK_GUIDE:
        LogExchangeGuideEvent("exchange_guide_withdraw", 0);
        table->m_iGuideStep = 1;
        DoNewbieGuide();
        break;
    default:
        break;
    }
}

void DevaDariviz_GameView::EndNewbieGuide()
{
    RemoveChildNamed(kGuideLayerName);
    RemoveChildNamed(kSkipName);
    // Cleared before AddGameElement and AutoChangeServer, so both already run with the guide off.
    // The guide's table data and seat widgets are also dropped first, so they do not mix with
    // those of the online table.
    m_GlobalInfo.m_bNewbieGuide = false;
    m_GlobalInfo.m_iGameType = 0;
    m_GlobalInfo.m_iUserID = UserInfoModel::getInstance()->m_iUserID;
    Vudu()->Reset();
    RemoveSeatWidgets(true);
    if (m_pInfoNode)
        m_pInfoNode->setVisible(true);
    if (m_pTopLayer)
        m_pTopLayer->ShowMenuBtn(true);
    AddGameElement();
    AutoChangeServer(nullptr, UserInfoModel::getInstance()->m_iAllGameNum == 0);
}

} // namespace ns_vudu_classic
