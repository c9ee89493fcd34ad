/*
 * Deals a TriPeaks board and keeps it in place when the screen turns. InitInfo stores the callback
 * and calls DealCardAll, which clears the old board, stacks the deck face down as the stock and
 * starts a timer through InitPlayCard. On each tick OnPlayActTimer moves one card from the end of
 * the stock list to the peaks, and the last card to land calls InitStoreCard. The game is reported
 * as paused from the start of the deal until the last card is sent off. Slot indexes run from 0,
 * while card positions and cover numbers run from 1.
 */
#include "games/solitaire/Klong_TriDealCard.h"

#include <algorithm>

#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Clock.h"
#include "games/solitaire/Klong_TripeaksCallBack.h"
#include "games/solitaire/Klong_TripeaksGame.h"
#include "scene/GameSceneBase.h"

namespace ns_klong {

namespace {

constexpr const char* kDealKey = "tri_deal";
constexpr const char* kOverKey = "tri_over";
// Row widths in slots, gaps included; they add up to kSlots (34).
constexpr int kRowSlots[4] = {7, 8, 9, 10};

std::time_t now() { return eng::Clock::getInstance().nowTimeT(); }

} // namespace

Klong_TriDealCard::Klong_TriDealCard() = default;

// onExit may have cleared the layer already; the second pass then finds empty lists.
Klong_TriDealCard::~Klong_TriDealCard() { ClearLayer(); }

Klong_TriDealCard* Klong_TriDealCard::create()
{
    auto* layer = new Klong_TriDealCard();
    layer->init();
    layer->autorelease();
    return layer;
}

void Klong_TriDealCard::onEnter()
{
    TKGameLayer::onEnter();
    // This mode goes with the onTouchesBegan and onTouchesEnded overrides, which take a whole list
    // of touches.
    setTouchMode(eng::Touch::DispatchMode::ALL_AT_ONCE);
    setTouchEnabled(true);
}

// Leaving drops the cards and the callback, so the layer needs InitInfo again before it can be
// used once more.
void Klong_TriDealCard::onExit()
{
    ClearLayer();
    FormatLog("Klong_TriDealCard::onExit ");
    TKGameLayer::onExit();
}

// Bits 1, 2, 4, 5, 9 and 12 of 0x1236 mark the gaps between the peaks. That leaves 3, 6, 9 and 10
// cards in the four rows, 28 in all.
bool Klong_TriDealCard::IsEmptySlot(int index) { return index >= 0 && index <= 12 && ((0x1236 >> index) & 1); }

int Klong_TriDealCard::RowOfIndex(int index)
{
    // Without this test a negative index would pass as row 1.
    if (index < 0)
        return 0;
    int total = 0;
    // Index 14 is not below 7 but is below 7 + 8 = 15, so it lies in row 2; index 34 falls through
    // to 0.
    for (int row = 0; row < kRows; ++row) {
        total += kRowSlots[row];
        if (index < total)
            return row + 1;
    }
    return 0;
}

// The covering cards lie one row down, half a step to either side. Index 0 has covers 0 + 7 + 1 =
// 8 and 9, which are indexes 7 and 8. Row 4 yields numbers from 35 up, which no slot has.
void Klong_TriDealCard::CoverOfIndex(int index, int& cover1, int& cover2)
{
    const int row = RowOfIndex(index);
    cover1 = row > 0 ? index + kRowSlots[row - 1] + 1 : 0;
    cover2 = row > 0 ? cover1 + 1 : 0;
}

// Ranks run in a ring: king and ace differ by 13 - 1 = 12 and count as neighbours, while queen and
// ace differ by 11 and do not.
bool Klong_TriDealCard::IsNeighbourRank(int a, int b)
{
    const int d = a > b ? a - b : b - a;
    return d == 1 || d == 12;
}

// A k outside 1 to 3 gives the base value of 100.
int Klong_TriDealCard::PeakTopScore(int k)
{
    switch (k) {
    case 1:
        return 600;
    case 2:
        return 1100;
    case 3:
        return 5100;
    default:
        return 100;
    }
}

eng::Vec2 Klong_TriDealCard::SlotPosition(int index, bool portrait, const eng::Vec2& mid)
{
    const int row = RowOfIndex(index) - 1;
    if (row < 0)
        return mid;
    int first = 0;
    for (int r = 0; r < row; ++r)
        first += kRowSlots[r];
    const float c = static_cast<float>(index - first);
    const float r = static_cast<float>(row);
    if (portrait)
        return eng::Vec2(mid.x - 207 + 69 * c - 34.5f * r, mid.y + 340 - 68 * r);
    return eng::Vec2(mid.x - 303 + 101 * c - 50.5f * r, mid.y + 340 - 200 - 53 * r);
}

eng::Vec2 Klong_TriDealCard::DealBase(bool portrait, const eng::Vec2& mid)
{
    // The left end of the fanned stock: 30 * 11 / 2 = 165, less 10, puts it 155 left of the
    // middle.
    const eng::Vec2 base(mid.x - 30.0f * 11 / 2 + 10, mid.y - 180);
    return portrait ? base : base + eng::Vec2(0, -20);
}

bool Klong_TriDealCard::IsPortrait() const { return GameSceneBase::m_iGameOrientation != 0; }

// A card is 100 wide, so 0.68 makes it 68 for the portrait step of 69, and full size fits the
// landscape step of 101.
float Klong_TriDealCard::GetPlayCardHVScale() const { return IsPortrait() ? m_fPortraitScale : m_fLandscapeScale; }

// Returns null for a number with no card on the peaks, whether taken away, a gap or beyond the
// last row.
TriCard* Klong_TriDealCard::PeakAt(int pos) const
{
    for (TriCard* card : m_vcPlayCard)
        if (card->m_iPos == pos)
            return card;
    return nullptr;
}

void Klong_TriDealCard::InitInfo(Klong_TripeaksCallBack* callBack, const std::vector<int>& deck)
{
    // Stored before the deal, which already reports through it.
    m_pCallBack = callBack;
    DealCardAll(deck);
    if (m_pCallBack)
        m_pCallBack->CallBackSetLeftDealTimesLab(m_iRestartTimes);
}

// Deletes the cards and empties the list, so a second call does nothing. With removeNodes false
// the nodes stay attached to the layer.
void Klong_TriDealCard::FreeCards(std::vector<TriCard*>& cards, bool removeNodes)
{
    for (TriCard* card : cards) {
        if (removeNodes && card->m_pNode)
            card->m_pNode->removeFromParentAndCleanup(true);
        delete card;
    }
    cards.clear();
}

void Klong_TriDealCard::ReDealCardClear()
{
    // The timers stop first, because the deal timer works on the cards freed below.
    unschedule(kDealKey);
    unschedule(kOverKey);
    FreeCards(m_vcDealCard, true);
    FreeCards(m_vcPlayCard, true);
    FreeCards(m_vcStoreCard, true);
    m_vcStep.clear();
    // The hint list and the selection point into the freed cards, so they must be emptied with
    // them.
    m_vcTipCard.clear();
    m_pSelectCard = nullptr;
    m_iComboCount = 0;
    m_iPeakCount = 0;
    m_bDealOver = false;
    m_bGameOverWait = false;
    // The hint frames are kept for the next board and only hidden.
    for (eng::Sprite* frame : m_vcTipSpr) {
        frame->stopAllActions();
        frame->setVisible(false);
    }
    m_iTipCardIndex = 0;
    m_bTipCollected = false;
    m_tLastActTime = now();
}

void Klong_TriDealCard::DealCardAll(const std::vector<int>& deck)
{
    ReDealCardClear();
    ++m_iDealCount;
    if (m_pCallBack) {
        m_pCallBack->CallBackGameIsPause(true);
        m_pCallBack->CallBackSetDealEmptyTag(false);
    }
    m_ptDealPos = DealBase(IsPortrait(), GameSceneBase::m_ptSceneMid);
    if (m_pCallBack)
        m_pCallBack->CallBackSetDealAreaPos(m_ptDealPos);
    const int count = static_cast<int>(deck.size());
    for (int i = 0; i < count; ++i) {
        TriCard* card = Klong_TriCard::CreateCard(deck[static_cast<std::size_t>(i)], false);
        // Only the top of the stock is spread out. With 52 cards and 11 shown, card 41 and those
        // below it lie at offset 0, card 42 at 30 and card 51 at 300.
        const int fanned = i - (count - m_iShowCount);
        const float dx = fanned > 0 ? static_cast<float>(m_iDealSpace * fanned) : 0.0f;
        card->m_pNode->setPosition(m_ptDealPos + eng::Vec2(dx, 0));
        card->m_ptSavePos = card->m_pNode->getPosition();
        card->m_iZOrder = m_iDealZOrder + i;
        addChild(card->m_pNode, card->m_iZOrder);
        m_vcDealCard.push_back(card);
    }
    InitPlayCard();
}

void Klong_TriDealCard::InitPlayCard()
{
    const eng::Vec2 mid = GameSceneBase::m_ptSceneMid;
    // Turning the screen swaps width and height, so the middle for the other orientation has x and
    // y exchanged. Both layouts are worked out now, and a later turn only has to pick one.
    const eng::Vec2 swapped(mid.y, mid.x);
    const bool portrait = IsPortrait();
    m_vcPortraitX.clear();
    m_vcPortraitY.clear();
    m_vcLandscapeX.clear();
    m_vcLandscapeY.clear();
    for (int i = 0; i < kSlots; ++i) {
        const eng::Vec2 p = SlotPosition(i, true, portrait ? mid : swapped);
        const eng::Vec2 l = SlotPosition(i, false, portrait ? swapped : mid);
        m_vcPortraitX.push_back(p.x);
        m_vcPortraitY.push_back(p.y);
        m_vcLandscapeX.push_back(l.x);
        m_vcLandscapeY.push_back(l.y);
    }
    m_iPlayIndex = 0;
    schedule([this](float dt) { OnPlayActTimer(dt); }, 0.1f, kDealKey);
}

void Klong_TriDealCard::OnPlayActTimer(float)
{
    // Gaps are skipped within the same tick, so they cause no pause in the deal.
    while (IsEmptySlot(m_iPlayIndex))
        ++m_iPlayIndex;
    if (m_iPlayIndex >= kSlots || m_vcDealCard.empty()) {
        unschedule(kDealKey);
        return;
    }
    const int index = m_iPlayIndex;
    // The end of the list is the top of the stock. The deck needs at least 28 cards for the deal
    // to reach the last slot.
    TriCard* card = m_vcDealCard.back();
    m_vcDealCard.pop_back();
    const int count = static_cast<int>(m_vcDealCard.size());
    // The limit is 11 - 8 + 25 = 28. With 52 cards the top ten move 30 to the right after each of
    // the first 24 deals, filling the place of the card just taken. The last four deals leave them
    // still, so the fan shrinks to six cards.
    if (count >= m_iShowCount - m_iMoveCount + 25)
        for (int i = std::max(0, count - 10); i < count; ++i)
            m_vcDealCard[static_cast<std::size_t>(i)]->m_pNode->runAction(
                eng::MoveBy::create(0.03f, eng::Vec2(static_cast<float>(m_iDealSpace), 0)));
    card->m_iFrom = card->m_iArea = 1;
    card->m_iPos = index + 1;
    card->m_iRow = RowOfIndex(index);
    CoverOfIndex(index, card->m_iCoverPos1, card->m_iCoverPos2);
    card->m_iZOrder = m_iPlayZOrder + index;
    m_vcPlayCard.push_back(card);

    const bool portrait = IsPortrait();
    const std::size_t at = static_cast<std::size_t>(index);
    const eng::Vec2 target = portrait ? eng::Vec2(m_vcPortraitX[at], m_vcPortraitY[at])
                                      : eng::Vec2(m_vcLandscapeX[at], m_vcLandscapeY[at]);
    card->m_ptSavePos = target;
    const float scale = GetPlayCardHVScale();
    // Nine tenths of the way to the slot. The card takes its final draw order here, before it
    // settles among its neighbours.
    const eng::Vec2 near = target - (target - card->m_pNode->getPosition()) / 10;
    auto order = eng::CallFunc::create([this, card] { reorderChild(card->m_pNode, card->m_iZOrder); });
    // Indexes 0 to 23 are the three upper rows and stay face down; the last ten form the bottom
    // row and are turned up on the way.
    if (index < kSlots - 10) {
        card->m_pNode->runAction(eng::Sequence::create(
            eng::MoveBy::create(0.1f, eng::Vec2(30, 30)),
            eng::Spawn::create(eng::MoveTo::create(0.2f, near), eng::ScaleTo::create(0.2f, scale)), order,
            eng::MoveTo::create(0.2f, target)));
    } else {
        const bool last = index == kSlots - 1;
        card->m_pNode->runAction(eng::Sequence::create(
            eng::EaseSineInOut::create(
                eng::Spawn::create(eng::MoveTo::create(0.2f, near), eng::ScaleTo::create(0.2f, scale))),
            order, eng::CallFunc::create([card] { Klong_TriCard::CreateCardSpr(card); }),
            eng::MoveTo::create(0.2f, target), eng::CallFunc::create([this, last] {
                // Waits for the last card to land, not merely for the last tick.
                if (last)
                    InitStoreCard();
            })));
    }
    if (count % 3 == 0)
        Sound("klon_ruffle");
    ++m_iPlayIndex;
    if (index >= kSlots - 1) {
        unschedule(kDealKey);
        if (m_pCallBack)
            m_pCallBack->CallBackGameIsPause(false);
    }
}

// Shifts the top six cards of the stock, from count - 8 + 2 up, by one fan step. m_bAniming stays
// set on each until its move ends.
void Klong_TriDealCard::DealCardMove(bool right)
{
    const int count = static_cast<int>(m_vcDealCard.size());
    for (int i = std::max(0, count - m_iMoveCount + 2); i < count; ++i) {
        TriCard* card = m_vcDealCard[static_cast<std::size_t>(i)];
        card->m_bAniming = true;
        Klong_TriCard::AnimDealCardMove(card, right ? 30.0f : -30.0f, [card] { card->m_bAniming = false; }, false);
    }
}

// The scene's middle and orientation must already hold their new values when this is called. Stock
// and waste shift by the change of the deal base, which keeps their spacing; peak cards are put
// straight on their slots.
void Klong_TriDealCard::ChangeScreenRefresh(bool)
{
    const bool portrait = IsPortrait();
    const eng::Vec2 base = DealBase(portrait, GameSceneBase::m_ptSceneMid);
    const eng::Vec2 d = base - m_ptDealPos;
    m_ptDealPos = base;
    auto slot = [this, portrait](int pos) {
        const std::size_t at = static_cast<std::size_t>(std::clamp(pos - 1, 0, kSlots - 1));
        return portrait ? eng::Vec2(m_vcPortraitX[at], m_vcPortraitY[at])
                        : eng::Vec2(m_vcLandscapeX[at], m_vcLandscapeY[at]);
    };
    for (TriCard* card : m_vcDealCard) {
        card->m_pNode->setPosition(card->m_pNode->getPosition() + d);
        card->m_ptSavePos += d;
    }
    // The layout tables are empty until InitPlayCard has run, and reading them then would go out
    // of range.
    const bool laidOut = m_vcPortraitX.size() == static_cast<std::size_t>(kSlots);
    for (TriCard* card : m_vcStoreCard) {
        card->m_pNode->setPosition(card->m_pNode->getPosition() + d);
        // A waste card that came from the peaks has its old slot as saved position, so it needs
        // that slot's place in the new layout and not the shift.
        if (card->m_iFrom == 1 && laidOut)
            card->m_ptSavePos = slot(card->m_iPos);
        else
            card->m_ptSavePos += d;
    }
    if (laidOut)
        for (TriCard* card : m_vcPlayCard) {
            card->m_pNode->setPosition(slot(card->m_iPos));
            card->m_pNode->setScale(GetPlayCardHVScale());
            card->m_ptSavePos = card->m_pNode->getPosition();
        }
    if (!m_vcStoreCard.empty())
        m_ptStorePos = m_vcStoreCard.front()->m_pNode->getPosition();
    if (m_pCallBack)
        m_pCallBack->CallBackSetDealAreaPos(base);
}

// Frees the cards but leaves their nodes attached, unlike ReDealCardClear, which removes them
// because the layer goes on being used.
void Klong_TriDealCard::ClearLayer()
{
    FreeCards(m_vcDealCard, false);
    FreeCards(m_vcPlayCard, false);
    FreeCards(m_vcStoreCard, false);
    m_vcStep.clear();
    m_vcTipCard.clear();
    m_pCallBack = nullptr;
    m_pSelectCard = nullptr;
}

void Klong_TriDealCard::Sound(const char* name) const { Klong_TripeaksGame::playGameSound(name); }

} // namespace ns_klong
