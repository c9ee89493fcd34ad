/*
 * Draws the strip of chips with its auto-bet switch, and the folding board of past results. A tap
 * goes from an item through its click action to CallbackClickItem and Select, which stores the
 * index in the shared room model, where CheckCanBet finds it. Nothing here watches the room, so
 * UpdateChipInfo, UpdateAutoSelect and UpdateInfo have to be called after its data changes.
 * Leaving removes the child nodes, so onExit drops the pointers to them and the next onEnter
 * builds them again.
 */
#include "games/bacca_vudu/BaccaVuduSelfChip.h"

#include "backend/HttpMgr.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBIGameCallBack.h"

namespace ns_bacca_vudu {

namespace {

BaccaVuduRoomInfo* Room() { return BaccaVuduRoomInfo::shareBWRoomInfo(); }

// Indexed by a history result, so the order has to stay 0 area won, 1 tie, 2 banker won.
const char* const kTabFrames[3] = {"bacca_tab_win.png", "bacca_tab_tie.png", "bacca_tab_lose.png"};

} // namespace

// ---------------------------------------------------------------- item

BaccaVuduSelfChipItem::BaccaVuduSelfChipItem(int index) : m_iIndex(index) {}

BaccaVuduSelfChipItem* BaccaVuduSelfChipItem::create(int index)
{
    auto* item = new BaccaVuduSelfChipItem(index);
    item->init();
    item->autorelease();
    return item;
}

void BaccaVuduSelfChipItem::onEnter()
{
    eng::Node::onEnter();
    if (m_pChip)
        return;
    m_pChip = ui::FrameSprite("bacca_chips_" + std::to_string(m_iIndex) + ".png");
    addChild(m_pChip);
    m_pLabel = ui::ChipLabel(m_iIndex, 32);
    const eng::Size size = m_pChip->getContentSize();
    m_pLabel->setPosition(size.width / 2, size.height / 2 + 6);
    // A value that came through UpdateBetNum before the label existed is shown now; 0 leaves the
    // label blank.
    m_pLabel->setString(m_iValue ? BaseFunc::GetMoneyString(m_iValue, 2, false, ',') : std::string());
    m_pChip->addChild(m_pLabel);
    eng::ui::Button* button = eng::ui::Button::create("images/null.png");
    button->setName("btnChip");
    button->setScale9Enabled(true);
    button->setContentSize(eng::Size(120, 140));
    button->setSwallowTouches(false);
    button->addClickEventListener([this](eng::Ref* sender) { OnClickItem(sender); });
    addChild(button);
}

void BaccaVuduSelfChipItem::SetSelected(bool on)
{
    if (m_pChip) {
        // A move still running from the last change would pull against the new one. The targets
        // are fixed points, so repeated calls do not add up.
        m_pChip->stopAllActions();
        m_pChip->runAction(eng::MoveTo::create(0.1f, on ? eng::Vec2(0, 20) : eng::Vec2(0, 0)));
        if (on && !m_pRing) {
            const eng::Size size = m_pChip->getContentSize();
            m_pRing = ui::FrameSprite("bacca_chips_selected_01.png");
            m_pRing->setPosition(size.width / 2, size.height / 2 + 3);
            m_pChip->addChild(m_pRing, 10);
            m_pGlow = ui::FrameSprite("bacca_chips_selected_02.png");
            m_pGlow->setPosition(size.width / 2, size.height / 2);
            m_pChip->addChild(m_pGlow);
        }
        if (m_pRing)
            m_pRing->setVisible(on);
        if (m_pGlow)
            m_pGlow->setVisible(on);
    }
    m_bSelected = on;
}

void BaccaVuduSelfChipItem::SetChipEnalbe(bool on)
{
    m_bEnabled = on;
    // The mask is made the first time an entered chip is disabled, and after that it is just shown
    // or hidden. At order 20 it lies above the selection ring at 10.
    if (!on && !m_pMask && m_pChip) {
        m_pMask = ui::FrameSprite("bacca_chips_mask.png");
        const eng::Size size = m_pChip->getContentSize();
        m_pMask->setPosition(size.width / 2, size.height / 2);
        m_pChip->addChild(m_pMask, 20);
    }
    if (m_pMask)
        m_pMask->setVisible(!on);
}

void BaccaVuduSelfChipItem::UpdateBetNum(int value)
{
    m_iValue = value;
    if (m_pLabel)
        m_pLabel->setString(BaseFunc::GetMoneyString(value, 2, false, ','));
}

void BaccaVuduSelfChipItem::OnClickItem(eng::Ref*)
{
    if (m_bSelected)
        return;
    AudioMgr::getInstance()->playButton(0);
    if (m_fnClick)
        m_fnClick(this);
    HttpMgr::getInstance()->SendBehaviourLog("bet_choose", 206, ui::kGameId, m_iValue, 0, "", "", "", "", "", true);
}

// ---------------------------------------------------------------- chooser

BaccaVuduSelfChip::BaccaVuduSelfChip() : BaseView(false)
{
    eng::log("BaccaVuduSelfChip +++++++++++++++++++++++++++++++++++++++++++++");
    loadCsb(kLayout);
}

BaccaVuduSelfChip::~BaccaVuduSelfChip() { eng::log("BaccaVuduSelfChip ------------------------------------------------"); }

BaccaVuduSelfChip* BaccaVuduSelfChip::create()
{
    auto* chooser = new BaccaVuduSelfChip();
    chooser->init();
    chooser->autorelease();
    return chooser;
}

void BaccaVuduSelfChip::onEnter()
{
    const bool again = !m_pRootNode; // the layout went with the last exit
    if (again)
        loadCsb(kLayout);
    BaseView::onEnter(ViewData());
    // The first item doubles as the sign that the strip is built; onExit sets it to null so that
    // the next entry builds again.
    if (m_pItems[0])
        return;
    if (m_pRootNode)
        m_pRootNode->setPositionX(0);
    m_pChipList = ui::FindAs<eng::ui::ScrollView>(m_pRootNode, "svChips");
    if (m_pChipList)
        m_pChipList->setScrollBarEnabled(false);
    for (int k = 0; k < kItems; ++k) {
        BaccaVuduSelfChipItem* item = BaccaVuduSelfChipItem::create(k);
        // ScrollPercent works with the same kItemWidth spacing, so the two have to change
        // together.
        item->setPosition(72 + kItemWidth * static_cast<float>(k), 74);
        item->SetClickAction([this](BaccaVuduSelfChipItem* tapped) { CallbackClickItem(tapped); });
        if (m_pChipList)
            m_pChipList->addChild(item);
        else
            addChild(item);
        m_pItems[k] = item;
    }
    eng::Node* autoNode = ui::Find(m_pRootNode, "nodeAuto");
    if (auto* button = ui::FindAs<eng::ui::Button>(autoNode, "btnAuto"))
        button->addClickEventListener([this](eng::Ref* sender) { OnClickAuto(sender); });
    m_pAutoMarker = ui::Find(autoNode, "sprSelect");
    UpdateAutoSelect();
    if (again)
        ShowKeptChips();
}

void BaccaVuduSelfChip::onExit()
{
    // Read before BaseView::onExit, which removes the items. A missing item counts as enabled.
    for (int k = 0; k < kItems; ++k)
        m_bKeptEnabled[k] = !m_pItems[k] || m_pItems[k]->IsEnabled();
    BaseView::onExit(); // removes the layout and the chips on it
    ForgetLayout();
    m_pChipList = nullptr;
    m_pSelected = nullptr;
    m_pAutoMarker = nullptr;
    for (BaccaVuduSelfChipItem*& item : m_pItems)
        item = nullptr;
}

// A strip built again shows the values, the enabled chips and the choice it left with.
void BaccaVuduSelfChip::ShowKeptChips()
{
    // The choice itself is kept in the room model. The enabled flags have to be back before it is
    // looked up, as a disabled chip is not selected again.
    UpdateChipInfo();
    for (int k = 0; k < kItems; ++k)
        m_pItems[k]->SetChipEnalbe(m_bKeptEnabled[k]);
    BaccaVuduSelfChipItem* item = GetItem(Room()->m_iSelectIndex);
    if (!item || !item->IsEnabled())
        return;
    Select(item);
    ScrollTo(item->GetIndex());
}

BaccaVuduSelfChipItem* BaccaVuduSelfChip::GetItem(int index) const
{
    return index >= 0 && index < kItems ? m_pItems[index] : nullptr;
}

// Lowers the old chip before raising the new one, so the two are not raised together, and writes
// the index to the room, where SelectedChipValue reads it. The item must not be null.
void BaccaVuduSelfChip::Select(BaccaVuduSelfChipItem* item)
{
    if (m_pSelected && m_pSelected != item)
        m_pSelected->SetSelected(false);
    m_pSelected = item;
    item->SetSelected(true);
    Room()->m_iSelectIndex = item->GetIndex();
}

void BaccaVuduSelfChip::CallbackClickItem(BaccaVuduSelfChipItem* item)
{
    if (!item || !item->IsEnabled())
        return;
    Select(item);
}

void BaccaVuduSelfChip::OnClickAuto(eng::Ref*)
{
    AudioMgr::getInstance()->playButton(0);
    BaccaVuduRoomInfo* room = Room();
    if (room->m_cAutoBet) {
        room->m_cAutoBet = 0;
    } else {
        // Both 0 and 3 switch auto bet on, but 3 means the round already has bets, so CallBackAuto
        // is left for 0. On 2 the check has erased the record, so a second tap gets 1 and the
        // other message.
        const int result = room->CheckCanAutoBet();
        if (result == 0 || result == 3)
            room->m_cAutoBet = 1;
        if (result == 1)
            ui::Toast(ui::Text(12));
        else if (result != 0 && result != 3)
            ui::Toast(ui::Text(11));
        if (result == 0 && room->m_cAutoBet && m_pOwner)
            m_pOwner->CallBackAuto(1);
    }
    UpdateAutoSelect();
}

void BaccaVuduSelfChip::UpdateChipInfo()
{
    for (BaccaVuduSelfChipItem* item : m_pItems)
        if (item)
            item->UpdateBetNum(static_cast<int>(Room()->ChipValue(item->GetIndex())));
}

bool BaccaVuduSelfChip::ScrollPercent(int index, float& percent) const
{
    if (!m_pChipList)
        return false;
    const float list = m_pChipList->getContentSize().width;
    const float inner = m_pChipList->getInnerContainerSize().width;
    // Equal widths leave nothing to scroll and would divide by 0 below.
    if (inner == list)
        return false;
    // Brings the chip's right edge to the right edge of the view. If kItemWidth were 140, the view
    // 560 and the content 1400, chip 6 would give (840 + 140 - 560) * 100 / 840 = 50. Chips that
    // fit without scrolling come out at 0 or below and are held at 0.
    const float p = (kItemWidth * static_cast<float>(index) + kItemWidth - list) * 100.0f / (inner - list);
    percent = p > 0 ? p : 0;
    return true;
}

void BaccaVuduSelfChip::ScrollTo(int index)
{
    float percent = 0;
    if (ScrollPercent(index, percent))
        m_pChipList->jumpToPercentHorizontal(percent);
}

void BaccaVuduSelfChip::InitDefaultIndex()
{
    BaccaVuduRoomInfo* room = Room();
    const int64_t coins = room->m_stSelf.m_llMoney;
    // The last match wins, so with ascending values this finds the highest chip the coins cover
    // three times. With 1000 coins and chips starting 100, 300, 500 it is index 1, as 500 needs
    // 1500.
    for (int k = 0; k < kItems; ++k) {
        int64_t thrice = 0;
        if (MulCoins(room->ChipValue(k), 3, thrice) && coins >= thrice)
            room->m_iSelectIndex = k;
    }
    const int selected = room->m_iSelectIndex;
    for (BaccaVuduSelfChipItem* item : m_pItems)
        if (item)
            item->SetChipEnalbe(selected >= item->GetIndex());
    BaccaVuduSelfChipItem* item = GetItem(selected);
    if (!item)
        return;
    if (item->IsEnabled())
        Select(item);
    if (selected >= 4)
        ScrollTo(selected);
}

void BaccaVuduSelfChip::UpdateChipsStatusWithMaxIndex(int max)
{
    eng::log("UpdateChipsStatusWithMaxIndex  iIndex[%d]", max);
    for (BaccaVuduSelfChipItem* item : m_pItems)
        if (item)
            item->SetChipEnalbe(item->GetIndex() <= max);
    // Below 0 the whole strip is disabled, and -1 in the room sends CheckCanBet down its path for
    // no selected chip.
    if (max < 0) {
        if (m_pSelected)
            m_pSelected->SetSelected(false);
        m_pSelected = nullptr;
        Room()->m_iSelectIndex = -1;
        return;
    }
    // A choice still within the limit stays, even when a higher chip is now allowed. With chip 6
    // chosen, a max of 4 moves the choice to 4; with none chosen, max itself is taken, capped at
    // the last item.
    if (m_pSelected && m_pSelected->GetIndex() <= max)
        return;
    BaccaVuduSelfChipItem* item = GetItem(max < kItems ? max : kItems - 1);
    if (!item)
        return;
    // Read first, because Select overwrites it; the strip jumps only when the index really
    // changes.
    const int previous = Room()->m_iSelectIndex;
    Select(item);
    if (item->GetIndex() != previous)
        ScrollTo(item->GetIndex());
}

// Selects from code under the same rule as a tap, that a disabled chip is refused, and also brings
// the chip into view when the index changes.
void BaccaVuduSelfChip::SetSelectChips(int index)
{
    BaccaVuduSelfChipItem* item = GetItem(index);
    if (!item || !item->IsEnabled())
        return;
    const int previous = Room()->m_iSelectIndex;
    Select(item);
    if (index != previous)
        ScrollTo(index);
}

void BaccaVuduSelfChip::UpdateAutoSelect()
{
    // The marker has no state of its own, so this has to follow each change of m_cAutoBet,
    // including the one ClearLastOneBetMoney makes.
    if (m_pAutoMarker)
        m_pAutoMarker->setVisible(Room()->m_cAutoBet == 1);
}

// ---------------------------------------------------------------- history

BaccaVuduHistory* BaccaVuduHistory::create()
{
    auto* layer = new BaccaVuduHistory();
    layer->init();
    layer->autorelease();
    return layer;
}

void BaccaVuduHistory::onEnter()
{
    TKGameLayer::onEnter();
    if (m_pBoard)
        return;
    eng::Node* layout = eng::LayoutLoader::createNode("csb/BaccaVuduHistory.csb");
    if (!layout)
        layout = eng::Node::create();
    addChild(layout);
    m_pBoard = ui::Find(layout, "imgBG");
    // An empty node takes the place of a missing board, as with a missing row below, so the tabs
    // have a parent either way.
    if (!m_pBoard) {
        m_pBoard = eng::Node::create();
        layout->addChild(m_pBoard);
    }
    m_pBoard->setScale(0);
    if (auto* button = ui::FindAs<eng::ui::Button>(layout, "btnHistory"))
        button->addClickEventListener([this](eng::Ref* sender) { OnClickHistory(sender); });
    for (int a = 0; a < 4; ++a) {
        eng::Node* row = ui::Find(m_pBoard, "node" + std::to_string(a));
        if (!row) {
            row = eng::Node::create();
            m_pBoard->addChild(row);
        }
        for (int j = 0; j < 8; ++j) {
            m_pTabs[a][j] = ui::FrameSprite(kTabFrames[0]);
            m_pTabs[a][j]->setPositionX(31.0f * static_cast<float>(j));
            row->addChild(m_pTabs[a][j]);
        }
    }
}

void BaccaVuduHistory::onExit()
{
    TKGameLayer::onExit(); // removes the board: the next entry builds it again, folded
    m_pBoard = nullptr;
    for (auto& row : m_pTabs)
        for (eng::Sprite*& tab : row)
            tab = nullptr;
    m_bShown = false;
}

void BaccaVuduHistory::OnClickHistory(eng::Ref* sender)
{
    // A null sender lets code fold or unfold the board without the button sound.
    if (sender)
        AudioMgr::getInstance()->playButton(0);
    if (!m_pBoard)
        return;
    // m_bShown changes at the tap, not when the animation ends, so a tap midway turns the board
    // round and the running action has to stop first.
    m_pBoard->stopAllActions();
    if (m_bShown) {
        m_pBoard->runAction(eng::ScaleTo::create(0.2f, 0));
        m_bShown = false;
    } else {
        m_pBoard->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.05f), eng::ScaleTo::create(0.1f, 1.0f)));
        m_bShown = true;
    }
}

void BaccaVuduHistory::UpdateInfo()
{
    const std::deque<BRVuduHistoryInfo>& history = Room()->m_dqHistory;
    for (int a = 0; a < 4; ++a)
        for (std::size_t j = 0; j < 8 && j < history.size(); ++j) {
            // Column 0 is the oldest record kept: history[2].iResult[1] == 2 puts the lose picture
            // on the third tab of row 1. A result outside 0 to 2, or a history shorter than 8,
            // leaves the tabs concerned as they were.
            const int result = history[j].iResult[a];
            if (result >= 0 && result <= 2)
                ui::SetFrame(m_pTabs[a][j], kTabFrames[result]);
        }
}

} // namespace ns_bacca_vudu
