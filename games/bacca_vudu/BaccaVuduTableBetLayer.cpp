/*
 * Runs the betting table: four bet areas with their chips, five card hands and the flights of
 * chips at settlement. A click places a chip, books the amount in the shared room model and sends
 * the request to the owner. Cards go through DealCard, FlipCards and FadeShowChips; settlement
 * goes through DealLosePool, DealWinPool and CollectChipsFromPool. These steps read bets and
 * results from the room model, so it must be filled first, and their ends reach the owner as a
 * type and state pair. Chips are tracked twice, as children of an area's chip layer and in
 * m_dqChips: settlement works from the deque, cleanup from the children.
 */
#include "games/bacca_vudu/BaccaVuduTableBetLayer.h"

#include <cstdlib>

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BaseFunc.h"
#include "games/bacca_vudu/BaccaVuduCards.h"
#include "games/bacca_vudu/BaccaVuduChipCount.h"
#include "games/bacca_vudu/BaccaVuduChipNode.h"
#include "games/bacca_vudu/BaccaVuduRoomInfo.h"
#include "games/bacca_vudu/BaccaVuduUi.h"
#include "games/betting_frame/QZBIGameCallBack.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_bacca_vudu {

namespace {

constexpr const char* kSelectBox = "spine/eff_spine_a_br_selectbox";
const eng::Vec2 kSelectBoxAt[4] = {{145, 119}, {148, 119}, {148, 119}, {146, 119}};
// The order is the result code stored in the history: 0 win, 1 tie, 2 lose. UpdateHistory indexes
// this table with that code directly.
const char* const kTabFrames[3] = {"bacca_tab_win.png", "bacca_tab_tie.png", "bacca_tab_lose.png"};

BaccaVuduRoomInfo* Room() { return BaccaVuduRoomInfo::shareBWRoomInfo(); }

// A named child, made empty when the layout lacks it.
eng::Node* Need(eng::Node* parent, const std::string& name)
{
    if (eng::Node* found = ui::Find(parent, name))
        return found;
    eng::log("BaccaVuduTableBetLayer: layout node [%s] missing", name.c_str());
    eng::Node* made = eng::Node::create();
    made->setName(name);
    parent->addChild(made);
    return made;
}

void SetText(eng::ui::Text* text, const std::string& value)
{
    if (text)
        text->setString(value);
}

// Takes a fresh copy of the ten values on each call, so a change of chip values in the room model
// is picked up by the next AddChips.
ChipValues Chips()
{
    ChipValues values{};
    for (int i = 0; i < 10; ++i)
        values[static_cast<std::size_t>(i)] = Room()->ChipValue(i);
    return values;
}

// The move lasts half a second. Code that has to act once a chip has landed must wait at least
// that long after the chip's own delay.
eng::FiniteTimeAction* EasedMove(const eng::Vec2& to) { return eng::EaseOut::create(eng::MoveTo::create(0.5f, to), 2); }

} // namespace

BaccaVuduTableBetLayer::BaccaVuduTableBetLayer() = default;

BaccaVuduTableBetLayer::~BaccaVuduTableBetLayer() = default;

// The layer comes back autoreleased, so the caller has to add it to a parent or retain it if it is
// to stay alive.
BaccaVuduTableBetLayer* BaccaVuduTableBetLayer::create()
{
    auto* layer = new BaccaVuduTableBetLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// Without an owner the step ends silently. A call can lead the owner to remove this layer, so
// callers that go on using members afterwards hold a reference to it.
void BaccaVuduTableBetLayer::Report(int type, int state)
{
    if (m_pOwner)
        m_pOwner->CallBackGameAni(type, state);
}

// The point lies 200 units above the middle of the window. With a window of 1280 by 720 it is
// (640, 560).
eng::Vec2 BaccaVuduTableBetLayer::BankerPoint() const
{
    const eng::Size win = ui::WinSize();
    return eng::Vec2(win.width / 2, win.height / 2 + 200);
}

eng::Vec2 BaccaVuduTableBetLayer::SourcePoint(int source) const
{
    if (source == kSourceOthers)
        return Room()->m_ptOtherPos;
    if (source == kSourceSelf)
        return Room()->m_ptSelfPos;
    // Every source other than others and self lands here, so both banker sources start from the
    // same point.
    return BankerPoint();
}

void BaccaVuduTableBetLayer::onEnter()
{
    TKGameLayer::onEnter();
    // The layout is built once per stay on stage: a non-null root means it already exists.
    // DropLayout clears the root on exit so that the next entry passes this check.
    if (m_pRoot)
        return;
    AddPlist("images/vudu_card.plist");
    m_pRoot = eng::LayoutLoader::createNode("csb/BaccaVuduTableBet.csb");
    if (!m_pRoot) {
        eng::log("BaccaVuduTableBetLayer: layout csb/BaccaVuduTableBet.csb missing");
        m_pRoot = eng::Node::create();
    }
    addChild(m_pRoot);
    eng::Node* centre = Need(m_pRoot, "imgCenter");
    m_pCardPile = Need(centre, "nodeCardPile");
    // Hand 0 belongs to the banker and hand a + 1 to bet area a. The same offset is used wherever
    // hands and areas are matched.
    for (int hand = 0; hand < 5; ++hand) {
        m_pHands[hand] = new BaccaVuduResultCards();
    }
    m_pHands[0]->SetRootNode(Need(centre, "nodeCardsBanker"), 0);
    for (int a = 0; a < kAreas; ++a) {
        eng::Node* area = Need(centre, "nodeBet" + std::to_string(a));
        m_pAreaNode[a] = area;
        eng::Node* cards = Need(area, "nodeCards");
        // Both child nodes are ensured before the hand receives this root, and the chip layer is
        // asked of the hand only after that. Keep this order.
        Need(cards, "nodeChips");
        Need(cards, "nodePoint");
        m_pHands[a + 1]->SetRootNode(cards, a + 1);
        m_pChipLayer[a] = m_pHands[a + 1]->GetChipLayer();
        if (auto* button = dynamic_cast<eng::ui::Button*>(ui::Find(area, "btnBet")))
            button->addClickEventListener([this, a](eng::Ref* sender) { OnClickBetArea(sender, a); });
        m_pSelfBet[a] = ui::FindAs<eng::ui::Text>(area, "labelSelfBetNum");
        m_pTotalBoard[a] = Need(area, "nodeOtherBet");
        m_pTotalLabel[a] = ui::FindAs<eng::ui::Text>(m_pTotalBoard[a], "labelNum");
        eng::Node* history = Need(area, "nodeHistory");
        for (int j = 0; j < kTabs; ++j) {
            // Tabs start on the win frame and stand 30 units apart, so tab 3 is at x = 90.
            // UpdateHistory swaps the frames later.
            m_pTabs[a][j] = ui::FrameSprite(kTabFrames[0]);
            m_pTabs[a][j]->setPosition(30.0f * static_cast<float>(j), 0);
            history->addChild(m_pTabs[a][j]);
        }
    }
}

// On exit the chips are let go instead of being returned to the pool. Their actions are stopped
// first, because callbacks of chips in flight hold a reference to this layer and would otherwise
// still report.
void BaccaVuduTableBetLayer::ReleaseChipLayers()
{
    for (int a = 0; a < kAreas; ++a) {
        if (!m_pChipLayer[a])
            continue;
        // Works on a copy of the child list, since removeFromParent changes the layer's own list
        // during the loop.
        eng::Vector<eng::Node*> children = m_pChipLayer[a]->getChildren();
        for (eng::Node* child : children) {
            if (auto* chip = dynamic_cast<BaccaVuduChipNode*>(child)) {
                chip->stopAllActions();
                chip->removeFromParent();
                chip->release();
            }
        }
        m_dqChips[a].clear();
    }
}

void BaccaVuduTableBetLayer::onExit()
{
    eng::log("BaccaVuduTableBetLayer::onExit()");
    // The chip layers and hands are dealt with while the layout still exists; the base class call
    // below takes their nodes away.
    ReleaseChipLayers();
    for (BaccaVuduResultCards*& hand : m_pHands) {
        if (hand)
            hand->release();
        hand = nullptr;
    }
    TKGameLayer::onExit(); // removes the layout: the next entry builds it again
    DropLayout();
}

// Clears each pointer into the layout, including the lazily made select boxes and hints. A pointer
// added to the layout set must be cleared here too, or it would dangle after the next exit.
void BaccaVuduTableBetLayer::DropLayout()
{
    m_pRoot = nullptr;
    m_pCardPile = nullptr;
    for (int a = 0; a < kAreas; ++a) {
        m_pAreaNode[a] = m_pChipLayer[a] = m_pTotalBoard[a] = nullptr;
        m_pSelectBox[a] = m_pBetHint[a] = nullptr;
        m_pSelfBet[a] = m_pTotalLabel[a] = nullptr;
        for (eng::Sprite*& tab : m_pTabs[a])
            tab = nullptr;
    }
}

// ---------------------------------------------------------------- areas and chips

void BaccaVuduTableBetLayer::OnClickBetArea(eng::Ref*, int area)
{
    if (!ValidArea(area))
        return;
    BaccaVuduRoomInfo* room = Room();
    const int code = room->CheckCanBet(area);
    // Indexed by the code from CheckCanBet. Codes 2 to 5 have a text and a sound, 0 lets the bet
    // through, and other values end the click silently.
    static const int kToast[6] = {0, 0, 9, 14, 11, 10};
    if (code >= 2 && code <= 5) {
        ui::Toast(ui::Text(kToast[code]));
        ui::Sound("sounds/game_vudu_forbid.mp3");
        return;
    }
    if (code != 0)
        return;
    // The select box is made on the first accepted click in an area and reused afterwards; the
    // animation is restarted each time without looping.
    if (!m_pSelectBox[area]) {
        m_pSelectBox[area] = AreaSkeleton(area, 10);
    }
    if (m_pSelectBox[area]) {
        m_pSelectBox[area]->setVisible(true);
        m_pSelectBox[area]->setAnimation(0, area == 0 || area == 3 ? "kuang1" : "kuang2", false);
    }
    // The first bet after the own total was zero starts a new last-bet record. The clearing must
    // come before AddLastOneBetMoney below, or this bet would be wiped from the record.
    if (room->m_llSelfTotal == 0)
        room->ClearLastOneBetMoney();
    room->m_cAutoBet = 0;
    if (m_pOwner)
        m_pOwner->CallBackAuto(0);
    ui::Sound("audio/game_baccavudu_betchip.mp3");
    // Index and value are read once up front, so the chip shown, the amount booked and the amount
    // sent to the owner come from the same selection.
    const int selected = room->m_iSelectIndex;
    const int64_t value = room->SelectedChipValue();
    AddChip(area, selected, true, room->m_ptSelfPos, 0, nullptr, false);
    // The bet is booked before the request goes out, so the labels change without waiting for an
    // answer. RevertChip takes an amount out of the same two books.
    room->AddBetMoney(area, value);
    room->AddLastOneBetMoney(area, value);
    // A click can raise the preferred chip but not lower it: with 3 stored, choosing 5 stores 5,
    // and choosing 1 leaves 3.
    if (room->m_iPreferredChip < selected)
        room->m_iPreferredChip = selected;
    if (m_pOwner)
        m_pOwner->CallBackBetReq(area, value);
    UpdateSelfBetInfo();
    UpdateOtherBetInfo();
}

SkeletonAnimationExtends* BaccaVuduTableBetLayer::AreaSkeleton(int area, int zOrder)
{
    SkeletonAnimationExtends* skeleton = ui::Skeleton(kSelectBox);
    if (!skeleton || !m_pAreaNode[area])
        return skeleton;
    skeleton->setPosition(kSelectBoxAt[area]);
    // Areas 2 and 3 show the skeleton mirrored. Together with the animation choice by area, area 3
    // mirrors area 0 and area 2 mirrors area 1.
    if (area >= 2)
        skeleton->setScaleX(-1);
    m_pAreaNode[area]->addChild(skeleton, zOrder);
    return skeleton;
}

// Places one pooled chip at a random spot in the area, either at once or by a flight from a world
// point. The action runs even when no chip can be had, because a settlement step may be waiting
// for it.
void BaccaVuduTableBetLayer::AddChip(int area, int index, bool fly, eng::Vec2 from, float delay,
                                     const std::function<void()>& action, bool keepAll)
{
    BaccaVuduChipNode* chip = ValidArea(area) && m_pChipLayer[area] ? BaccaVuduChipPool::getInstace()->GetChip(index)
                                                                    : nullptr;
    if (!chip) {
        if (action)
            action();
        return;
    }
    eng::Node* layer = m_pChipLayer[area];
    chip->setScale(0.4f);
    layer->addChild(chip);
    // Two numbers give the distance and two the sign, so x lies within -79 to 79 and y within -59
    // to 59. With r1 = 165 and r2 = 3, x is -(165 % 80) = -5.
    const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand(), r4 = std::rand();
    const eng::Vec2 target(static_cast<float>((r2 & 1 ? -1 : 1) * (r1 % 80)),
                           static_cast<float>((r4 & 1 ? -1 : 1) * (r3 % 60)));
    if (fly) {
        chip->setPosition(ui::ToNode(layer, from));
        eng::Vector<eng::FiniteTimeAction*> steps;
        steps.pushBack(eng::DelayTime::create(delay));
        steps.pushBack(EasedMove(target));
        // The action comes half a second after landing, so one second after the chip's delay has
        // passed.
        if (action) {
            steps.pushBack(eng::DelayTime::create(0.5f));
            steps.pushBack(eng::CallFunc::create(action));
        }
        chip->runAction(eng::Sequence::create(steps));
    } else {
        chip->setPosition(target);
        if (action)
            action();
    }
    std::deque<BaccaVuduChipNode*>& chips = m_dqChips[area];
    chips.push_back(chip);
    // Beyond kShownChips the oldest chip fades out, one per added chip. Banker payouts pass
    // keepAll, so the chips stay in the deque for CollectChipsToSelf to pick from.
    if (chips.size() > kShownChips && !keepAll) {
        BaccaVuduChipNode* oldest = chips.front();
        chips.pop_front();
        oldest->FadeOutFromParent();
    }
}

// Breaks an amount into chips and adds them from the highest index down. The action is honoured
// for the banker sources alone; for them it also runs when there is nothing to show, so the step
// that waits on it can end.
void BaccaVuduTableBetLayer::AddChips(int area, int64_t amount, bool fly, int source, const std::function<void()>& action)
{
    const ChipValues values = Chips();
    if (values[0] <= 0 || !Room()->ChipsValid()) {
        if (amount != 0 || values[0] != 0)
            eng::log("AddChips: chip values unusable, %lld not shown", static_cast<long long>(amount));
        if (action && (source == kSourceBanker || source == kSourceBanker2))
            action();
        return;
    }
    const ChipCounts counts = CountChips(amount, source, values);
    const bool banker = source == kSourceBanker || source == kSourceBanker2;
    int total = 0;
    // The count is limited while still 64-bit, so a huge value cannot be cut down wrongly by the
    // cast to int.
    for (int64_t n : counts)
        total += static_cast<int>(n < kMaxChipsPerAmount ? n : kMaxChipsPerAmount);
    if (total > kMaxChipsPerAmount)
        total = kMaxChipsPerAmount;
    if (total == 0) {
        // Nothing to fly: the step still ends.
        if (banker && action)
            action();
        return;
    }
    const eng::Vec2 from = SourcePoint(source);
    int k = 0;
    // High indices go first, so when the total has been capped it is the low-index chips that are
    // left out.
    for (int index = 9; index >= 0 && k < total; --index) {
        for (int64_t n = 0; n < counts[static_cast<std::size_t>(index)] && k < total; ++n) {
            ++k;
            // Integer division sends chips off in groups: k = 1 to 4 start at once, k = 5 to 9
            // after 1/30 s, k = 12 after 2/30 s. The last chip has the longest delay, which is why
            // it carries the action.
            const float delay = static_cast<float>(k / 5) * (1.0f / 30);
            const bool last = k == total;
            AddChip(area, index, fly, from, delay, last && banker ? action : std::function<void()>(), banker);
        }
    }
}

void BaccaVuduTableBetLayer::RevertChip(int area, int64_t amount)
{
    BaccaVuduRoomInfo* room = Room();
    // The model decides how much of the amount can be taken back. When that is zero or less the
    // books stay as they are and just the labels are refreshed.
    const int64_t back = room->RevertableAmount(area, amount);
    if (back > 0) {
        room->AddBetMoney(area, -back);
        room->AddLastOneBetMoney(area, -back);
    }
    UpdateSelfBetInfo();
    UpdateOtherBetInfo();
}

void BaccaVuduTableBetLayer::UpdateSelfBetInfo()
{
    for (int a = 0; a < kAreas; ++a) {
        const int64_t bet = Room()->m_llSelfBet[a];
        // An area without an own bet shows an empty label instead of a zero.
        SetText(m_pSelfBet[a], bet < 1 ? std::string() : BaseFunc::GetMoneyString(bet, 0, false, ','));
    }
}

void BaccaVuduTableBetLayer::UpdateOtherBetInfo()
{
    for (int a = 0; a < kAreas; ++a) {
        const int64_t total = Room()->m_llAreaTotal[a];
        // The board is hidden at a total of zero, though its label is still written.
        if (m_pTotalBoard[a])
            m_pTotalBoard[a]->setVisible(total > 0);
        SetText(m_pTotalLabel[a], BaseFunc::GetMoneyString(total, 0, false, ','));
    }
}

void BaccaVuduTableBetLayer::StartBet()
{
    RemoveAllChips();
    if (m_pCardPile)
        m_pCardPile->setVisible(false);
}

void BaccaVuduTableBetLayer::TurnToState(int state)
{
    if (state == 1)
        UpdateOtherBetInfo();
    // The card pile shows in state 2 and is hidden by a change to another state.
    if (m_pCardPile)
        m_pCardPile->setVisible(state == 2);
}

void BaccaVuduTableBetLayer::RemoveAllChips()
{
    for (int a = 0; a < kAreas; ++a) {
        if (!m_pChipLayer[a])
            continue;
        // Goes by the layer's children and not by m_dqChips, because collected chips leave the
        // deque while still attached to the layer. The list is copied first, as removeAllChildren
        // empties the original, and chips are detached before they enter the pool so that they can
        // be given a new parent.
        eng::Vector<eng::Node*> children = m_pChipLayer[a]->getChildren();
        m_pChipLayer[a]->removeAllChildren();
        for (eng::Node* child : children)
            if (auto* chip = dynamic_cast<BaccaVuduChipNode*>(child))
                BaccaVuduChipPool::getInstace()->AddChip(chip);
        m_dqChips[a].clear();
    }
}

void BaccaVuduTableBetLayer::OneGameReset()
{
    RemoveAllChips();
    RemoveAllCards();
    UpdateSelfBetInfo();
    for (int a = 0; a < kAreas; ++a) {
        // DealCard hides the chip layers, so they are shown again here for the new round.
        if (m_pChipLayer[a])
            m_pChipLayer[a]->setVisible(true);
        SetText(m_pTotalLabel[a], "0");
        SetText(m_pSelfBet[a], std::string());
    }
    if (m_pHands[0] && m_pHands[0]->GetRoot())
        m_pHands[0]->GetRoot()->setVisible(false);
}

void BaccaVuduTableBetLayer::ShowBetTipsAni(int kind)
{
    if (kind == 1) {
        // The hints appear the first time regardless of the counter. After that they need more
        // than five rounds without a bet: at 5 the call returns, at 6 it goes on.
        if (Room()->m_iRoundsNoBet <= 5 && !m_bFirstHints)
            return;
        for (int a = 0; a < kAreas; ++a) {
            // Hints use z-order 1 and the select box 10, so the box is drawn over a hint in the
            // same area.
            if (!m_pBetHint[a])
                m_pBetHint[a] = AreaSkeleton(a, 1);
            if (!m_pBetHint[a])
                continue;
            m_pBetHint[a]->setVisible(true);
            m_pBetHint[a]->setAnimation(0, a == 0 || a == 3 ? "kuang1a" : "kuang2a", true);
        }
        m_bFirstHints = false;
    } else if (kind == 2) {
        for (SkeletonAnimationExtends* hint : m_pBetHint)
            if (hint)
                hint->setVisible(false);
    }
}

// ---------------------------------------------------------------- settlement

void BaccaVuduTableBetLayer::DealLosePool()
{
    if (m_pCardPile)
        m_pCardPile->setVisible(false);
    BaccaVuduRoomInfo* room = Room();
    // Finds the last losing area that still has chips. One chip of that area is chosen to report,
    // so the owner gets a single (5, 0) however many areas lose.
    int last = -1;
    for (int a = 0; a < kAreas; ++a)
        if (room->GetResultTimes(a) < 0 && !m_dqChips[a].empty())
            last = a;
    if (last < 0) {
        Report(5, 0);
        return;
    }
    // The callbacks capture this reference, which keeps the layer alive until the chips in flight
    // have finished.
    eng::RefPtr<BaccaVuduTableBetLayer> self(this);
    for (int a = 0; a < kAreas; ++a) {
        if (room->GetResultTimes(a) >= 0)
            continue;
        const eng::Vec2 target = ui::ToNode(m_pChipLayer[a], BankerPoint());
        std::deque<BaccaVuduChipNode*>& chips = m_dqChips[a];
        for (int j = static_cast<int>(chips.size()) - 1; j >= 0; --j) {
            BaccaVuduChipNode* chip = chips[static_cast<std::size_t>(j)];
            const bool reports = a == last && j == 0;
            chip->runAction(eng::Sequence::create(
                eng::DelayTime::create(static_cast<float>(j / 5) * (1.0f / 30)), EasedMove(target),
                eng::FadeOut::create(0.1f), eng::CallFunc::create([self, chip, reports] {
                    // The callback runs on the chip that it detaches. Without this extra
                    // reference, removeFromParent could destroy the chip before the pool receives
                    // it.
                    eng::RefPtr<BaccaVuduChipNode> keep(chip);
                    chip->removeFromParent();
                    BaccaVuduChipPool::getInstace()->AddChip(chip);
                    if (reports)
                        self->Report(5, 0);
                })));
        }
        // Emptied while the chips still fly, so that later steps which read the deque leave them
        // alone.
        chips.clear();
    }
}

// Flies the payout from the banker onto the winning areas. It reports (5, 1) at once if no winning
// area holds chips or none has a total above zero; otherwise the last winning area with chips
// carries the report.
void BaccaVuduTableBetLayer::DealWinPool()
{
    BaccaVuduRoomInfo* room = Room();
    int last = -1;
    bool anyTotal = false;
    for (int a = 0; a < kAreas; ++a) {
        if (room->GetResultTimes(a) <= 0)
            continue;
        if (!m_dqChips[a].empty())
            last = a;
        anyTotal = anyTotal || room->m_llAreaTotal[a] > 0;
    }
    if (last < 0) {
        Report(5, 1);
        return;
    }
    eng::log("DealWinPool   LastWin[%d] ", last);
    if (!anyTotal) {
        Report(5, 1);
        return;
    }
    eng::RefPtr<BaccaVuduTableBetLayer> self(this);
    for (int a = 0; a < kAreas; ++a) {
        const int times = room->GetResultTimes(a);
        if (times <= 0)
            continue;
        // The payout is area total times multiplier, so 500 at times 3 flies 1500 in chips. If
        // MulCoins reports failure, the plain total is shown instead.
        int64_t payout = 0;
        if (!MulCoins(room->m_llAreaTotal[a], times, payout))
            payout = room->m_llAreaTotal[a];
        std::function<void()> action;
        if (a == last)
            action = [self] {
                eng::log("DealWinPool  CallBackGameAni");
                self->Report(5, 1);
            };
        AddChips(a, payout, true, kSourceBanker, action);
    }
    ui::Sound("audio/game_baccavudu_collectchip.mp3");
}

// Empties the table: the player's payouts go to the own point and what remains goes to the other
// players' point. State 3 marks arrival of own chips and state 2 the end of the collection.
void BaccaVuduTableBetLayer::CollectChipsFromPool()
{
    BaccaVuduRoomInfo* room = Room();
    std::size_t onTable = 0;
    for (const auto& chips : m_dqChips)
        onTable += chips.size();
    if (onTable == 0) {
        // The end of the round may take the view, the room and this layer away.
        eng::RefPtr<BaccaVuduTableBetLayer> self(this);
        Report(5, 3);
        Report(5, 2);
        return;
    }
    bool collected = false;
    std::vector<BaccaVuduChipNode*> left;
    std::vector<int> leftArea;
    for (int a = 0; a < kAreas; ++a) {
        const int64_t payout = room->ResultPayout(a);
        if (payout > 0) {
            CollectChipsToSelf(a, payout, false, 0);
            // A tie, with times of zero, gives the player's own bet back.
            collected = true;
        } else if (room->GetResultTimes(a) == 0 && room->m_llSelfBet[a] >= 1) {
            CollectChipsToSelf(a, room->m_llSelfBet[a], false, 0);
            collected = true;
        }
        // Gathered after CollectChipsToSelf has taken its chips out of the deque, so what is left
        // here belongs to the others.
        for (BaccaVuduChipNode* chip : m_dqChips[a]) {
            left.push_back(chip);
            leftArea.push_back(a);
        }
    }
    room->m_stSelf.m_llValueH = room->ResultCoins();
    eng::RefPtr<BaccaVuduTableBetLayer> self(this);
    for (std::size_t i = 0; i < left.size(); ++i) {
        BaccaVuduChipNode* chip = left[i];
        const eng::Vec2 target = ui::ToNode(m_pChipLayer[leftArea[i]], room->m_ptOtherPos);
        eng::Vector<eng::FiniteTimeAction*> steps;
        steps.pushBack(EasedMove(target));
        steps.pushBack(eng::FadeOut::create(0.1f));
        // These chips share the same timing, so the final one can stand for the whole group. They
        // stay attached to their layer until RemoveAllChips fetches them.
        if (i + 1 == left.size())
            steps.pushBack(eng::CallFunc::create([self] { self->Report(5, 2); }));
        chip->stopAllActions();
        chip->runAction(eng::Sequence::create(steps));
    }
    if (collected || !left.empty())
        ui::Sound("audio/game_baccavudu_pay.mp3");
    if (left.empty())
        Report(5, 2);
}

// Picks chips from the area until they add up to the amount, and adds change when the chips at
// hand do not fit. The count runs on through the recursion, which limits the flights and keeps a
// later pass from reporting again.
int BaccaVuduTableBetLayer::CollectChipsToSelf(int area, int64_t amount, bool, int count)
{
    if (!ValidArea(area))
        return count;
    BaccaVuduRoomInfo* room = Room();
    const int64_t chip0 = room->ChipValue(0);
    if (chip0 <= 0 || !room->ChipsValid())
        return count;
    amount = RoundUpToChip(amount, chip0);
    eng::log("CollectChipsToSelf  llMoney[%lld]", static_cast<long long>(amount));
    const bool firstCall = count == 0;
    int64_t remaining = amount;
    std::deque<BaccaVuduChipNode*>& chips = m_dqChips[area];
    eng::RefPtr<BaccaVuduTableBetLayer> self(this);
    const eng::Vec2 target = ui::ToNode(m_pChipLayer[area], room->m_ptSelfPos);
    bool reported = false;
    // Walks from the newest chip to the oldest and skips those worth more than the rest. With 60
    // due, a smallest chip of 10 and values 50, 10, 100 from old to new, 100 is skipped, then 10
    // and 50 are taken. Going backwards also keeps the erase below from shifting chips still to be
    // visited.
    for (std::size_t i = chips.size(); i-- > 0 && remaining >= chip0 && count < kCollectLimit;) {
        BaccaVuduChipNode* chip = chips[i];
        const int64_t value = room->ChipValue(chip->GetIndex());
        if (value > remaining)
            continue;
        chip->setLocalZOrder(chip->GetIndex());
        eng::log("CollectChipsToSelf llMoney[%d] ChipType[%d]  iChipsNum[%d]", static_cast<int>(value),
                 chip->GetIndex(), count);
        eng::Vector<eng::FiniteTimeAction*> steps;
        steps.pushBack(EasedMove(target));
        steps.pushBack(eng::FadeOut::create(0.1f));
        // The first chip taken carries (5, 3). If no chip fitted, count is still 0 in the
        // recursive call, so the first chip of the top-up reports instead.
        if (firstCall && !reported) {
            steps.pushBack(eng::CallFunc::create([self] { self->Report(5, 3); }));
            reported = true;
        }
        chip->stopAllActions();
        chip->runAction(eng::Sequence::create(steps));
        chips.erase(chips.begin() + static_cast<std::ptrdiff_t>(i));
        ++count;
        remaining -= value;
    }
    if (remaining < chip0)
        return count;
    // Exact change always fits what is left, so every top-up moves a chip and the count ends it.
    const bool bigRest = static_cast<double>(remaining) / (static_cast<double>(amount) / 100.0) > 0.5;
    // Up to 4 chips a rest is topped up regardless of size; from 5 to 19 it must exceed half a
    // percent. With 12 chips taken of 10000, a rest of 60 (0.6) gets change and a rest of 40 (0.4)
    // is dropped, provided the rest is above the smallest chip.
    if (remaining > chip0 && (count <= 4 || (count <= 19 && bigRest))) {
        // Placed without flight, so the new chips are in the deque when the next line collects
        // them.
        AddChips(area, remaining, false, kSourceBanker, nullptr);
        CollectChipsToSelf(area, remaining, false, count);
    }
    return count;
}

void BaccaVuduTableBetLayer::UpdateHistory()
{
    const std::deque<BRVuduHistoryInfo>& history = Room()->m_dqHistory;
    for (int a = 0; a < kAreas; ++a)
        for (int j = 0; j < kTabs && static_cast<std::size_t>(j) < history.size(); ++j) {
            const int result = history[static_cast<std::size_t>(j)].iResult[a];
            // A code outside 0 to 2 leaves the tab's frame as it was, as does a history with fewer
            // entries than tabs.
            if (result >= 0 && result <= 2)
                ui::SetFrame(m_pTabs[a][j], kTabFrames[result]);
        }
}

void BaccaVuduTableBetLayer::ShowAllChips(bool show)
{
    for (eng::Node* layer : m_pChipLayer)
        if (layer)
            layer->setVisible(show);
}

void BaccaVuduTableBetLayer::RemoveAllCards()
{
    for (BaccaVuduResultCards* hand : m_pHands)
        if (hand)
            hand->RemoveAllCards();
}

// ---------------------------------------------------------------- cards

void BaccaVuduTableBetLayer::DealCard()
{
    RemoveAllCards(); // the cards of an earlier deal go first: a hand holds one set
    if (m_pCardPile)
        m_pCardPile->setVisible(true);
    BaccaVuduRoomInfo* room = Room();
    for (int a = 0; a < kAreas; ++a) {
        if (m_pChipLayer[a])
            m_pChipLayer[a]->setVisible(false);
        if (m_pTotalBoard[a])
            m_pTotalBoard[a]->setVisible(false);
    }
    for (int hand = 0; hand < 5; ++hand) {
        BaccaVuduResultCards* cards = m_pHands[hand];
        if (!cards || !cards->GetRoot())
            continue;
        cards->GetRoot()->setVisible(true);
        cards->GetRoot()->setOpacity(255);
        cards->SetPoint(hand == 0 ? room->m_iBankerPoint : room->m_iAreaPoint[hand - 1]);
        cards->BeginDealCard();
    }
    const eng::Vec2 pileWorld = ui::WorldOf(m_pCardPile);
    for (int i = 0; i < 25; ++i) {
        // With i = 7 the card is position 1 of hand 2, read from m_szAreaCards[1][1], and it
        // starts after 7 * 5 / 30 s, about 1.17 s.
        const int position = i / 5;
        const int hand = i % 5;
        BaccaVuduResultCards* cards = m_pHands[hand];
        if (!cards || !cards->GetRoot())
            continue;
        eng::Node* root = cards->GetRoot();
        const char byte = hand == 0 ? room->m_szBankerCards[position] : room->m_szAreaCards[hand - 1][position];
        BaccaVuduCardNode* card = BaccaVuduCardNode::create(byte);
        // FlipCards looks up the fifth card by the name card4, so the naming must stay in step
        // with it.
        card->setName("card" + std::to_string(position));
        root->addChild(card, 3);
        // The pile is one world point, but each hand has its own root, so the start is converted
        // for the hand that receives the card.
        const eng::Vec2 from = root->convertToNodeSpace(pileWorld);
        const eng::Vec2 to(31.0f * static_cast<float>(position), 0);
        const float delay = static_cast<float>(i) * 5 * (1.0f / 30);
        // The first four cards turn over on the way; the fifth stays unturned for FlipCards. The
        // very last card gets the owner and the notify flag, so the end of the deal is announced
        // once.
        if (position < 4) {
            card->PlayFlyAniWitFlip(delay, from, to);
        } else {
            const bool notify = i == 24;
            if (notify)
                card->SetOwner(m_pOwner);
            card->PlayFlyAni(delay, from, to, notify, hand == 0 ? 0.2f : 0.26f);
        }
    }
}

void BaccaVuduTableBetLayer::FlipCards()
{
    // The banker turns at about 0.17 s and the areas follow at 0.7, 1.23, 1.77 and 2.3 s. The
    // result animation of an area gets the same time as its cards.
    float at = 1.0f / 6;
    if (m_pHands[0])
        m_pHands[0]->FlipCard(at, false);
    for (int a = 0; a < kAreas; ++a) {
        at += 0.533333333328f;
        BaccaVuduResultCards* cards = m_pHands[a + 1];
        if (!cards)
            continue;
        // The final hand announces the end of the reveal, so its fifth card must have the owner
        // before FlipCard is called with the notify flag.
        if (a == 3) {
            if (auto* card = dynamic_cast<BaccaVuduCardNode*>(cards->GetRoot()->getChildByName("card4")))
                card->SetOwner(m_pOwner);
            else
                Report(3, 0); // no card to turn: the reveal still ends
        }
        cards->FlipCard(at, a == 3);
        cards->ShowResultAni(at, Room()->GetResultTimes(a));
    }
}

void BaccaVuduTableBetLayer::FadeShowChips()
{
    UpdateHistory();
    eng::RefPtr<BaccaVuduTableBetLayer> self(this);
    for (int a = 0; a < kAreas; ++a) {
        BaccaVuduResultCards* cards = m_pHands[a + 1];
        std::function<void()> action;
        // The last area alone reports (4, 0). If its hand does not exist the action is run
        // directly, so the owner still hears that this step has ended.
        if (a == 3)
            action = [self] { self->Report(4, 0); };
        if (cards)
            cards->ShowChips(action);
        else if (action)
            action();
    }
}

} // namespace ns_bacca_vudu
