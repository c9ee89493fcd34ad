/*
 * Animates one move: the seeds of a pit are gathered in a hand layer, carried from pit to pit and
 * dropped one at a time. HandleCycleAddCardAni and HandleCycleCenterAni start a step, then
 * CatchStepAni and JudgeStepEnd call each other until all seeds are sown. A last seed in an empty
 * pit of the mover's row leads through CaptureCheck to a flight into the store. The row, pit, sown
 * count and stop flag are members shared by these delayed callbacks, so one step must end before
 * another starts. The slot lists of MancalaPT must be loaded beforehand.
 */
#include "games/congklak/Mancala_CatchLayer.h"

#include <algorithm>

#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "framework/AudioMgr.h"
#include "games/congklak/MancalaPT.h"
#include "games/congklak/Mancala_GameCallBack.h"
#include "games/congklak/Mancala_Messages.h"
#include "games/congklak/Mancala_RowCards.h"
#include "scene/SkeletonAnimationExtends.h"

namespace ns_mancala {

namespace {

constexpr int kHandZ = 11;
constexpr float kLift = 100.0f;

void PlaySound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

// Only looks at a slot and leaves it in the list, unlike TakeSlot, so two calls may return the
// same point.
eng::Vec2 RandomSlot(int row, int pit)
{
    const std::vector<eng::Vec2>& slots = MancalaPT::FreeSlots(static_cast<char>(row), pit);
    if (slots.empty())
        return MancalaPT::MidPos(static_cast<char>(row), pit);
    return slots[static_cast<std::size_t>(MancalaPT::Rand()) % slots.size()];
}

// A free slot taken out of the list, or the centre when the pit is full.
eng::Vec2 TakeSlot(int row, int pit)
{
    const char r = static_cast<char>(row);
    if (MancalaPT::getPosCount(r, pit) == 0)
        return MancalaPT::MidPos(r, pit);
    // RandChessPosIndex does not reserve the point, so it is removed here to keep the next seed
    // from landing on it.
    const eng::Vec2 slot = MancalaPT::RandChessPosIndex(r, pit);
    MancalaPT::RomvePos(r, pit, slot);
    return slot;
}

} // namespace

Mancala_CatchLayer* Mancala_CatchLayer::create() { return eng::createAutoreleased<Mancala_CatchLayer>(); }

Mancala_CatchLayer::~Mancala_CatchLayer() = default;

void Mancala_CatchLayer::onEnter()
{
    TKGameLayer::onEnter();
    // The hand is created once and kept when the layer is entered again; only the step state
    // starts afresh.
    if (!m_pHand) {
        m_pHand = Mancala_CatchCard::create();
        addChild(m_pHand, kHandZ);
        m_pHand->setPosition(eng::Vec2());
    }
    m_iHandTotal = 0;
    m_iSown = 0;
    m_iStepReq = 5;
    m_iMover = -1;
    m_iRow = -1;
    m_iPit = 0;
    m_iStop = 0;
}

void Mancala_CatchLayer::onExit()
{
    Reset();
    TKGameLayer::onExit();
}

void Mancala_CatchLayer::Reset()
{
    // Stops the pending callbacks of this layer before the hand is reset, so no carry or drop
    // fires afterwards.
    stopAllActions();
    if (m_pHand)
        m_pHand->Reset();
}

MancalaSpriteCardManage* Mancala_CatchLayer::RowLayer(int row) const
{
    if (row == 1)
        return m_pSelf.get();
    return m_pOther.get();
}

void Mancala_CatchLayer::LiftPitToHand(MancalaSpriteCardManage* rowLayer, int row, char pit)
{
    if (!rowLayer || !m_pHand)
        return;
    std::vector<std::pair<char, eng::Vec2>> lifted;
    for (MancalaSpriteCard* card : rowLayer->GetAllCard()) {
        if (card->pit != pit)
            continue;
        const eng::Vec2 place = card->sprite->getPosition();
        m_pHand->AddCard(pit, card->colour, place, true);
        // The place the seed leaves becomes a free slot again for later seeds.
        MancalaPT::PushPos(static_cast<char>(row), pit, place);
        lifted.emplace_back(card->colour, place);
    }
    // Each seed of the pit was noted with its colour, so removing one match per note empties the
    // pit: notes 0, 0, 1 remove two seeds of colour 0 and one of colour 1.
    for (const auto& seed : lifted)
        rowLayer->RemoveCard(pit, seed.first);
}

void Mancala_CatchLayer::AddSeedsToHand(int row, char pit, int colour0, int colour1)
{
    if (!m_pHand)
        return;
    // Colour 0 comes first: counts of 2 and 1 give the colours 0, 0, 1. The slots are not taken
    // from the free list.
    for (int i = 0; i < colour0 + colour1; ++i) {
        const eng::Vec2 slot = RandomSlot(row, pit);
        // Seeds from the store start over the other row's first pit.
        const float y = pit == 7 ? RandomSlot(1 - row, 0).y : slot.y;
        m_pHand->AddCard(pit, i < colour0 ? 0 : 1, eng::Vec2(slot.x, y + kLift), true);
    }
}

void Mancala_CatchLayer::StartStep(int mover, int row, char pit, Mancala_SelfCard* self, Mancala_OtherCard* other)
{
    m_pSelf = self;
    m_pOther = other;
    m_iMover = mover;
    m_iRow = row;
    m_iPit = pit;
    if (m_pHand)
        m_pHand->GetPaiXuAllCard(true);
    // The total is fixed here and does not shrink as seeds are dropped; JudgeStepEnd measures the
    // sown count against it.
    m_iHandTotal = m_pHand ? static_cast<int>(m_pHand->GetAllCard().size()) : 0;
}

void Mancala_CatchLayer::HandleCycleAddCardAni(int mover, int row, char pit, Mancala_SelfCard* self,
                                               Mancala_OtherCard* other)
{
    // Comes before StartStep, which counts the hand, so that seeds the callback puts there are
    // included.
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackAddToCatchLayer(row, pit);
    StartStep(mover, row, pit, self, other);
    m_iStop = 0;
    m_iSown = 0;
    if (m_iHandTotal == 0) {
        EndStepAtOnce();
        return;
    }
    // The hand rises by kLift after 0.15 s, and the second delay matches the 0.08 s of that rise,
    // so the first carry starts from the raised position.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.15f), eng::CallFunc::create([this, row, pit] {
                                        if (m_pGameCallBack)
                                            m_pGameCallBack->CallBackRfreshCardNum(static_cast<char>(row), pit);
                                        setMoveByPos(0, 0.08f, eng::Vec2(0, kLift));
                                    }),
                                    eng::DelayTime::create(0.08f),
                                    eng::CallFunc::create([this] { CatchStepAni(); }), nullptr));
}

void Mancala_CatchLayer::HandleCycleCenterAni(int mover, int row, char pit, const char* counts,
                                              Mancala_SelfCard* self, Mancala_OtherCard* other)
{
    // The counts are read as unsigned bytes, so a value above 127 does not turn negative. A null
    // pointer means no seeds.
    const int colour0 = counts ? static_cast<unsigned char>(counts[0]) : 0;
    const int colour1 = counts ? static_cast<unsigned char>(counts[1]) : 0;
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackAddChessToCatchLayer(row, pit, static_cast<char>(colour0), static_cast<char>(colour1));
    StartStep(mover, row, pit, self, other);
    if (m_iHandTotal == 0) {
        EndStepAtOnce();
        return;
    }
    CatchStepAni();
}

// A hand without seeds has nothing to carry: the step ends at once.
void Mancala_CatchLayer::EndStepAtOnce()
{
    m_iSown = 0;
    SendStepReq();
    PlayerNewStep();
}

void Mancala_CatchLayer::setMoveByPos(float delay, float duration, eng::Vec2 offset)
{
    if (!m_pHand)
        return;
    // Each seed moves by the same offset, so the hand keeps its shape. The call returns at once,
    // and callers must leave time for delay plus duration.
    for (MancalaSpriteCard* card : m_pHand->GetAllCard())
        card->sprite->runAction(
            eng::Sequence::create(eng::DelayTime::create(delay), eng::MoveBy::create(duration, offset), nullptr));
}

void Mancala_CatchLayer::Advance()
{
    m_iStop = 0;
    ++m_iPit;
    // The other player's store is passed over; after the mover's store the other row follows.
    const int moverRow = m_iMover == 1 ? 1 : 0;
    // The mover's row has pits 0 to 7, the other row only 0 to 6. For mover 1, pit 6 of row 1
    // leads to the store at 7, then to pit 0 of row 0; pit 6 of row 0 leads straight to pit 0 of
    // row 1.
    if (m_iPit == (m_iRow == moverRow ? 8 : 7)) {
        m_iRow = m_iRow == 1 ? 0 : 1;
        m_iPit = 0;
    }
}

eng::Vec2 Mancala_CatchLayer::TakeTarget() { return TakeSlot(m_iRow, m_iPit); }

void Mancala_CatchLayer::CatchStepAni()
{
    if (!m_pHand || m_pHand->GetAllCard().empty()) {
        JudgeStepEnd();
        return;
    }
    Advance();
    // The slot is reserved now, before the animation, and the same point is handed to both Carry
    // and Drop.
    const eng::Vec2 target = TakeTarget();
    // Carry needs 0.16 s and gets 0.18 s, so the hand has arrived when Drop runs. The 0.36 s after
    // it cover the fall, the bounce and the fading highlight. CaptureCheck must precede
    // JudgeStepEnd, which reads the stop flag it sets.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                    eng::CallFunc::create([this, target] { Carry(target); }),
                                    eng::DelayTime::create(0.18f),
                                    eng::CallFunc::create([this, target] { Drop(target); }),
                                    eng::DelayTime::create(0.36f), eng::CallFunc::create([this] {
                                        CaptureCheck();
                                        JudgeStepEnd();
                                    }),
                                    nullptr));
}

void Mancala_CatchLayer::Carry(eng::Vec2 target)
{
    const std::vector<MancalaSpriteCard*> hand = m_pHand->GetAllCard();
    if (hand.empty())
        return;
    // The front seed is the next to be dropped, so the whole hand shifts until that seed is over
    // the target: from x 40 to a target at x 100 each seed moves by 60.
    const eng::Vec2 first = hand.front()->sprite->getPosition();
    float dy = 0;
    // The height changes only on reaching a store or the first pit of a row; between the other
    // pits the hand moves level.
    if (m_iPit == 7)
        dy = MancalaPT::MidPos(static_cast<char>(m_iRow), 7).y + kLift - first.y;
    else if (m_iPit == 0)
        dy = target.y + kLift - first.y;
    setMoveByPos(0.08f, 0.08f, eng::Vec2(target.x - first.x, dy));
}

void Mancala_CatchLayer::Drop(eng::Vec2 target)
{
    const std::vector<MancalaSpriteCard*> hand = m_pHand->GetAllCard();
    MancalaSpriteCardManage* rowLayer = RowLayer(m_iRow);
    if (hand.empty() || !rowLayer)
        return;
    MancalaSpriteCard* handSeed = hand.front();
    // Copied because RemoveCard below destroys the hand seed. The row's seed starts at the same
    // position, so the seed seems to go on from hand to row.
    const char colour = handSeed->colour;
    MancalaSpriteCard* seed =
        rowLayer->AddCard(static_cast<char>(m_iPit), colour, handSeed->sprite->getPosition(), false);
    m_pHand->RemoveCard(handSeed);
    eng::Sprite* highlight = MancalaSpriteCardManage::CreateCardSprite(colour, true);
    highlight->setName("highlight");
    const eng::Size size = seed->sprite->getContentSize();
    highlight->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    seed->sprite->addChild(highlight);
    const char row = static_cast<char>(m_iRow);
    const char pit = static_cast<char>(m_iPit);
    // The sequence runs on the row's sprite, which Reset of this layer does not stop. The callback
    // pointer is therefore copied, so that the action reads no member of this layer; its target
    // must live until the action is done.
    Mancala_GameCallBack* callBack = m_pGameCallBack;
    seed->sprite->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.08f), eng::MoveTo::create(0.08f, target), eng::CallFunc::create([callBack, row, pit] {
            if (callBack)
                callBack->CallBackRfreshCardNum(row, pit);
            PlaySound("sound/Ckk_diuzi.mp3");
        }),
        eng::MoveBy::create(0.05f, eng::Vec2(0, 5)), eng::MoveBy::create(0.05f, eng::Vec2(0, -5)),
        eng::CallFunc::create([highlight] {
            highlight->runAction(eng::Sequence::create(eng::FadeOut::create(0.1f), eng::RemoveSelf::create(), nullptr));
        }),
        nullptr));
}

void Mancala_CatchLayer::CaptureCheck()
{
    // Goes on only when the last seed has been dropped in a pit of the mover's own row, not in the
    // store.
    if (!m_pHand || !m_pHand->GetAllCard().empty() || m_iRow != (m_iMover == 1 ? 1 : 0) || m_iPit == 7)
        return;
    MancalaSpriteCardManage* rowLayer = RowLayer(m_iRow);
    if (!rowLayer)
        return;
    const int total = static_cast<int>(rowLayer->GetAllCard().size());
    // More than one seed means the pit was not empty before the drop, so there is no capture.
    if (total < 1 || total > kMaxSeeds || rowLayer->GetCardCountByIndex(m_iPit) > 1)
        return;
    // Keeps JudgeStepEnd, which runs next, from reporting the end of the step; EndCapture does
    // that after the flight.
    m_iStop = 1;
    const char pit = static_cast<char>(m_iPit);
    // The rows run in opposite directions, so the facing pits add up to 6: pit 2 faces pit 4 and
    // pit 3 faces itself in the other row.
    const char opposite = static_cast<char>(6 - m_iPit);
    const int otherRow = m_iRow == 1 ? 0 : 1;
    if (m_pGameCallBack) {
        m_pGameCallBack->CallBackAddToCatchLayer(m_iRow, pit);
        m_pGameCallBack->CallBackRfreshCardNum(static_cast<char>(m_iRow), pit);
        m_pGameCallBack->CallBackAddToCatchLayer(otherRow, opposite);
        m_pGameCallBack->CallBackRfreshCardNum(static_cast<char>(otherRow), opposite);
    }
    // Hidden until the flight, where FlySeed fades each seed in.
    for (MancalaSpriteCard* card : m_pHand->GetAllCard())
        card->sprite->setOpacity(0);
    RunFlyCardAni(m_iMover, 0, pit, m_pSelf.get(), m_pOther.get());
}

void Mancala_CatchLayer::JudgeStepEnd()
{
    ++m_iSown;
    const bool handHolds = m_pHand && !m_pHand->GetAllCard().empty();
    // Tested before the interval below, so a hand of 5 sends one request, at its end, and a hand
    // of 12 sends them after seeds 5, 10 and 12. After a capture the hand holds seeds again, but
    // the unchanged total still ends the sowing here.
    if (m_iSown >= m_iHandTotal) {
        m_iSown = 0;
        if (!m_iStop) {
            SendStepReq();
            PlayerNewStep();
        }
        return;
    }
    // The check for zero guards the remainder; an interval of 0 means no requests between the
    // first and last seed.
    if (m_iStepReq != 0 && m_iSown % m_iStepReq == 0) {
        if (!m_iStop)
            SendStepReq();
        if (handHolds)
            CatchStepAni();
        return;
    }
    CatchStepAni();
}

void Mancala_CatchLayer::RunFlyCardAni(int mover, int, char pit, Mancala_SelfCard* self, Mancala_OtherCard* other)
{
    PlaySound("sound/Ckk_FlyRanbow.mp3");
    m_pSelf = self;
    m_pOther = other;
    m_iMover = mover;
    const std::size_t count = m_pHand ? m_pHand->GetAllCard().size() : 0;
    if (count == 0) {
        // Nothing to fly: the step still ends, so the view's lock is released.
        EndCapture();
        return;
    }
    const int p = pit;
    const bool late = p == 5 || p == 6;
    // Pits farther from the store fly longer: 0.7 s from pit 0 and 0.3 s from pit 4. Pits 5 and 6
    // get an extra 0.1 s, giving 0.3 s and 0.2 s.
    const float flight = (6 - p) * 0.1f + 0.1f + (late ? 0.1f : 0.0f);
    const float shrink = late ? 0.12f : 0.32f;
    for (std::size_t i = 0; i < count; ++i)
        FlySeed(i, count, flight, shrink);
}

void Mancala_CatchLayer::FlySeed(std::size_t index, std::size_t count, float flight, float shrink)
{
    MancalaSpriteCard* card = m_pHand->GetAllCard()[index];
    const int storeRow = m_iMover == 1 ? 1 : 0;
    // Each seed takes its own store slot before any of them lands, so they spread out until the
    // free slots run out and the centre is used.
    const eng::Vec2 land = TakeSlot(storeRow, 7);
    const eng::Vec2 from = card->sprite->getPosition();
    card->sprite->setLocalZOrder(100);
    if (auto* trail = SkeletonAnimationExtends::createWithJsonFile("Ckk_eff_spine_bsq_cz.json",
                                                                   "Ckk_eff_spine_bsq_cz.atlas")) {
        const eng::Size size = card->sprite->getContentSize();
        trail->setPosition(eng::Vec2(size.width / 2, size.height / 2));
        trail->setAnimation(0, "animation", true);
        card->sprite->addChild(trail);
    }
    if (eng::Sprite* streak = eng::Sprite::createWithSpriteFrameName("CKK_game_qp_ch.png")) {
        streak->setScaleX(0.8f);
        streak->setOpacity(0);
        streak->setAnchorPoint(eng::Vec2(0, 0.5f));
        // The position was measured in the hand, which onEnter puts at (0, 0) of this layer, so it
        // can be used here unchanged.
        streak->setPosition(from);
        addChild(streak, 10);
        // The angle has no direction, so the sign comes from whether the landing point is higher,
        // and the streak is turned by 180 degrees when the mover is not 1.
        const float a = static_cast<float>(MancalaPT::angle(from.x, from.y, land.x, land.y));
        const bool higher = land.y >= from.y;
        if (m_iMover == 1)
            streak->setRotation(streak->getRotation() + (higher ? a : -a));
        else
            streak->setRotation(streak->getRotation() + 180 + (higher ? -a : a));
        // Clamped because the shrink time can exceed the flight: pit 4 has 0.3 s against 0.32 s,
        // which would give a negative duration.
        const float grow = std::max(0.0f, flight - shrink);
        streak->runAction(eng::Sequence::create(
            eng::FadeIn::create(0.1f),
            eng::Spawn::create(eng::MoveTo::create(flight, land),
                               eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(grow, 1.5f, 1.0f),
                                                                        eng::FadeTo::create(grow, 204), nullptr),
                                                     eng::DelayTime::create(std::max(0.0f, grow - 0.1f)),
                                                     eng::Spawn::create(eng::ScaleTo::create(shrink, 0.8f, 1.0f),
                                                                        eng::FadeOut::create(shrink), nullptr),
                                                     nullptr),
                               nullptr),
            eng::DelayTime::create(flight + 1.0f), eng::RemoveSelf::create(), nullptr));
    }
    const bool last = index + 1 == count;
    const char colour = card->colour;
    // The store gets a new small seed at the landing point while the flying one fades out. Only
    // the last seed reports, with the count of the whole flight.
    auto* arrive = eng::CallFunc::create([this, storeRow, land, colour, last, count] {
        if (MancalaSpriteCardManage* rowLayer = RowLayer(storeRow))
            rowLayer->AddCard(7, colour, land, false);
        if (last && m_pGameCallBack)
            m_pGameCallBack->CallBackRfFlyCardNum(static_cast<char>(storeRow), static_cast<char>(count));
    });
    auto* finish = eng::CallFunc::create([this, last] {
        // The end runs on the layer, so the hand may be emptied safely.
        if (last)
            runAction(eng::Sequence::create(eng::DelayTime::create(0.7f),
                                            eng::CallFunc::create([this] { EndCapture(); }), nullptr));
    });
    // With the 0.7 s wait in finish, a capture from pit 0 ends 1.8 s after the start: 0.1 to
    // appear, 0.7 to fly, 0.3 to fade and 0.7 to rest.
    card->sprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f), eng::MoveTo::create(flight, land), arrive,
                                                  eng::FadeOut::create(0.3f), finish, nullptr));
}

// Empties the hand before the callbacks, so a new step begun from them does not count the captured
// seeds.
void Mancala_CatchLayer::EndCapture()
{
    if (m_pHand)
        m_pHand->Reset();
    SendStepReq();
    PlayerNewStep();
}

void Mancala_CatchLayer::SendStepReq()
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackSendStepReq();
}

// Follows SendStepReq at each end of a step, whether sown out, captured or started with an empty
// hand.
void Mancala_CatchLayer::PlayerNewStep()
{
    if (m_pGameCallBack)
        m_pGameCallBack->CallBackPlayerNewStep();
}

} // namespace ns_mancala
