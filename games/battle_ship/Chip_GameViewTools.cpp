// The view's guide hand, the continue of a finished match and the offline test start.
#include <cstdint>

#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/files/Settings.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Text.h"
#include "framework/QZGameText.h"
#include "framework/TKDebugSetting.h"
#include "games/battle_ship/Chip_GameTopLayer.h"
#include "games/battle_ship/Chip_GameView.h"
#include "games/battle_ship/Chip_MatchLayer.h"
#include "games/battle_ship/Chip_PlayerInfo.h"
#include "games/battle_ship/Chip_TableInfo.h"

namespace ns_battle_ship {

namespace {
constexpr const char* kGuideHand = "guide_hand";
constexpr const char* kGuideTip = "guideNodeTip";
constexpr const char* kGuideLayer = "guidelayer";
constexpr const char* kHandLayout = "Chip_hand_node.csb";
constexpr int kGuideZOrder = 100;
// Byte offsets into m_szLocalGameResult, both read by OnBtnContinue: 66 feeds PlayGameStartTime,
// 65 feeds ShowTablePlayerNextTime.
constexpr int kResultContinueAt = 65;
constexpr int kResultStartAt = 66;

// The five ships of the test start: ids at their first cells, unturned.
constexpr int kTestShips[][2] = {{1, 0}, {22, 1}, {32, 3}, {41, 5}, {51, 17}};
} // namespace

// Removes one node per name, which suffices for the hand and the tip because ShowGuide calls this
// before it adds new ones.
void Chip_GameView::CloseAllGuide()
{
    if (!m_pGameTopLayer)
        return;
    for (const char* name : {kGuideLayer, kGuideHand, kGuideTip})
        if (eng::Node* node = m_pGameTopLayer->getChildByName(name))
            node->removeFromParent();
}

// Any earlier guide goes first, so kind 2 amounts to a plain close. `point` is in world
// coordinates and is converted for the top layer, which becomes the parent of hand and tip.
void Chip_GameView::ShowGuide(int kind, const eng::Vec2& point, int)
{
    CloseAllGuide();
    if (kind == 2 || !m_pGameTopLayer)
        return;
    const eng::Vec2 local = m_pGameTopLayer->convertToNodeSpace(point);
    if (eng::Node* hand = eng::LayoutLoader::createNode(kHandLayout)) {
        hand->setName(kGuideHand);
        hand->setPosition(local);
        m_pGameTopLayer->addChild(hand, kGuideZOrder);
        if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kHandLayout)) {
            hand->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    // The side is chosen with the unconverted point. It selects the layout and the sign of the
    // offset: with a local point of (500, 300) the tip lands at (580, 390) on the right half and
    // at (420, 390) otherwise.
    const bool right = point.x > m_ptMid.x;
    eng::Node* tip = eng::LayoutLoader::createNode(right ? "Chip_tips_node3.csb" : "Chip_tips_node4.csb");
    if (!tip)
        return;
    auto* text = dynamic_cast<eng::ui::Text*>(tip->getChildByName("Text_1"));
    if (text) {
        text->setString(QZGameText::getInstance()->GetTextString(kGameId, kTextGuide));
        // The background follows the text's width and keeps its height: a text 200 wide gives a
        // background 240 wide. The text must be set first, or the old width would be measured.
        if (eng::Node* background = tip->getChildByName("img_bg"))
            background->setContentSize(
                eng::Size(text->getContentSize().width + 40, background->getContentSize().height));
    }
    tip->setName(kGuideTip);
    tip->setPosition(local + eng::Vec2(right ? 80.0f : -80.0f, 90.0f));
    m_pGameTopLayer->addChild(tip, kGuideZOrder);
}

// The result's countdowns are taken before the reset, which clears the kept result.
void Chip_GameView::OnBtnContinue(eng::Ref*)
{
    Chip_TableInfo* table = GetTable();
    const uint8_t start = static_cast<uint8_t>(table->m_szLocalGameResult[kResultStartAt]);
    const uint8_t next = static_cast<uint8_t>(table->m_szLocalGameResult[kResultContinueAt]);
    SubLock();
    OneGameResetGameInfo();
    // A watcher, or a view that may not continue, stops here: the reset is done, but the seat
    // state stays as it is and no ready request goes out.
    if (table->m_iTableState == QZA_TableInfo::TABLE_WATCHING || !IFContinueGame())
        return;
    table->m_iTableState = QZA_TableInfo::TABLE_SEATED;
    // A zero byte means there is no countdown to run, so the ready request is sent at once.
    if (start != 0)
        PlayGameStartTime(start);
    else
        SendReadyReq();
    if (next != 0)
        ShowTablePlayerNextTime(next);
}

// Asks the panel of the seat whose turn it is; a seat without a panel yields the origin.
eng::Vec2 Chip_GameView::GetRPPosition()
{
    Chip_PlayerInfo* panel = GetPlayerInfo(GetTable()->m_iTurnPos);
    return panel ? panel->GetRPPosition() : eng::Vec2(0, 0);
}

void Chip_GameView::UnDelayLock(float) { SubLock(); }

// Draws nothing and uses none of its arguments; the lock is still given back, as in UnDelayLock,
// so a caller that took it is not left holding it.
void Chip_GameView::ShowRpNum(int, int, const eng::Vec2&, float) { SubLock(); }

// A debug-only path: nothing happens unless the debug setting is on.
void Chip_GameView::GameStartTest()
{
    if (!TKDebugSetting::IsOn()) {
        eng::log("GameStartTest: the debug setting is off");
        return;
    }
    Chip_TableInfo* table = GetTable();
    if (m_pGameMap) {
        // The table stores id before cell while AddOneChip takes the cell first, hence the swapped
        // indexes: {22, 1} becomes AddOneChip(1, 22, 0).
        for (const auto& ship : kTestShips)
            m_pGameMap->AddOneChip(ship[1], ship[0], 0);
        m_pGameMap->AddTitleStatusNode();
        m_pGameMap->ShowBoomGuide(-1);
    }
    eng::Settings::getInstance()->setIntegerForKey("battle_chip_guide_move_chip", 0);
    table->m_iPropNum[E_PROP_BOOM1] = 0;
    table->m_iPropNum[E_PROP_LEIDA9] = 10;
    table->m_iPropNum[E_PROP_DAODAN4] = 10;
    // Comes after the three counts are written, so the map refreshes from the new numbers.
    if (m_pGameMap)
        m_pGameMap->UpdatePropNum();
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->ShowMoveReady(0);
    BaginSettingChip(100);
    if (m_pGameMap)
        m_pGameMap->ShowSelfGuide(-1);
    // The tag lets a repeated call drop the pending start, so RunTestStart runs once, ten seconds
    // after the latest call.
    stopActionByTag(kTestStartTag);
    eng::Action* later = eng::Sequence::create(eng::DelayTime::create(10.0f),
                                               eng::CallFunc::create([this] { RunTestStart(); }));
    later->setTag(kTestStartTag);
    runAction(later);
}

// The test start's match: the own seat's turn, the opponent's seat played by the own record
// and the test fleet shown as the opponent's.
void Chip_GameView::RunTestStart()
{
    Chip_TableInfo* table = GetTable();
    table->m_iTableState = QZA_TableInfo::TABLE_PLAYING;
    if (m_pPlayerInfo[1])
        m_pPlayerInfo[1]->SetSendCardTime(10, 0, 0);
    ShowSendCardLastTime(0, 10, true);
    // An empty seat 0 borrows the record of seat 1, so both seats then refer to the same player.
    // The panel is checked again afterwards because AddPlayerToTable may have supplied it.
    if (!m_pPlayerInfo[0] && table->GetClientPlayer(1)) {
        table->m_pClientPlayer[0] = table->GetClientPlayer(1);
        AddPlayerToTable(0);
    }
    if (m_pPlayerInfo[0])
        m_pPlayerInfo[0]->ShowMoveReady(0);
    if (m_pMatchLayer)
        m_pMatchLayer->ShowChess();
    // Same cells and ids as the own fleet from GameStartTest, in ChipInfo's order: {22, 1} becomes
    // {0, 1, 22, 0}.
    std::vector<ChipInfo> fleet;
    for (const auto& ship : kTestShips)
        fleet.push_back(ChipInfo{0, ship[1], ship[0], 0});
    ShowEnemyFleet(fleet);
}

} // namespace ns_battle_ship
