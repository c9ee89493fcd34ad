/*
 * Builds a prize wheel from a layout, fills its slots and runs a spin from click to result. A
 * click clears the target and sends the request; the disc then makes whole turns until
 * CheckReqInfo finds m_iTargetPos set, and PlayTurnAni brings that slot to rest. A timer flicks
 * the pointer as slots pass, with m_iTickRange telling the fast phase from the landing. Subclasses
 * change the look and some steps through m_look and virtual methods. The landing burst's end
 * clears m_bSpinning and reports the spin as finished.
 */
#include "lobby/activities/LobbyTurnTableItem.h"


#include <cmath>
#include <cstdio>

#include "backend/GameConfModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "framework/AudioMgr.h"
#include "framework/BaseFunc.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
// Three whole turns, so the disc ends at the angle it started from; the polling turns keep to this
// too.
constexpr float kWaitTurn = 1080;
constexpr float kWaitSeconds = 56 * LobbyTurnTableItem::kFrame;
constexpr float kPollTurnSeconds = 0.3f;
constexpr float kLandingSeconds = 194 * LobbyTurnTableItem::kFrame;
constexpr float kSettleSeconds = 40 * LobbyTurnTableItem::kFrame;
// Widths, in degrees after a slot border, of the zone in which OnTimer flicks the pointer.
// PlayPointerAni also takes a range below 30 as the landing phase, so the two values must stay on
// either side of 30.
constexpr int kWaitTickRange = 31;
constexpr int kLandingTickRange = 4;

eng::Node* childOf(eng::Node* parent, const std::string& name)
{
    return parent ? parent->getChildByName(name) : nullptr;
}

eng::Node* placed(eng::Node* picture, float scale, const eng::Vec2& at)
{
    if (picture) {
        picture->setScale(scale);
        picture->setPosition(at);
    }
    return picture;
}
} // namespace

LobbyTurnTableItem::LobbyTurnTableItem(const Look& look) : m_look(look) {}

// Goes on to the next whole turn, adds four turns and steps back 36 degrees per slot. From 370
// with slot 2: 370 + 350 + 1440 - 72 = 2088, which is 288 within a turn, or 72 short of a whole
// one.
float LobbyTurnTableItem::LandingRotation(float rotation, int slot)
{
    const int whole = static_cast<int>(std::trunc(rotation));
    return rotation + static_cast<float>(360 - whole % 360) + 1440.0f - 36.0f * static_cast<float>(slot);
}

// Slots are 36 degrees wide with borders at 18, 54 and so on: 20 gives 2 and 54 gives 0. The
// remainder keeps its sign, so 10 gives -8, which OnTimer ignores.
int LobbyTurnTableItem::TickOffset(float rotation) { return (static_cast<int>(std::trunc(rotation)) - 18) % 36; }

void LobbyTurnTableItem::FormatLog(const char* text) { LobbyFormatLog("views", GetLogClassName(), text ? text : ""); }

void LobbyTurnTableItem::onEnter()
{
    TKGameLayer::onEnter();
    // A node can enter the scene more than once; the layout and its listener are built only the
    // first time.
    if (m_pRootNode)
        return;
    m_pRootNode = eng::LayoutLoader::createNode(m_look.layout);
    if (!m_pRootNode) {
        FormatLog("the wheel's layout is missing");
        return;
    }
    addChild(m_pRootNode);
    m_pBackground = dynamic_cast<eng::ui::ImageView*>(childOf(m_pRootNode, "imgTurntableBG"));
    m_pTurntable = dynamic_cast<eng::ui::ImageView*>(childOf(m_pBackground, "imgTurntableGL"));
    m_pBtnSpin = dynamic_cast<eng::ui::Button*>(childOf(m_pBackground, "btnSpin"));
    m_pPointer = dynamic_cast<eng::Sprite*>(childOf(m_pBackground, "sprPointers"));
    PlayShowTimeline();
    if (m_pBtnSpin) {
        m_pBtnSpin->addClickEventListener([this](eng::Ref* sender) { onBtnSpinClick(sender); });
        // Stacks the button over the disc at 10 and under the pointer at 100; the landing burst at
        // 16 fits between button and pointer.
        m_pBtnSpin->setLocalZOrder(15);
    }
    if (m_pTurntable)
        m_pTurntable->setLocalZOrder(10);
    if (m_pPointer)
        m_pPointer->setLocalZOrder(100);
    AddIdleAnimations();
}

// The name serves both as the animation to play and as the node's name. Returns null when the
// parent or the skeleton is missing, so callers must check before using the result.
SkeletonAnimationExtends* LobbyTurnTableItem::AddSkeleton(eng::Node* parent, const char* name, bool loop,
                                                          bool removed, const eng::Vec2& at, int zOrder)
{
    if (!parent)
        return nullptr;
    SkeletonAnimationExtends* skeleton = SkeletonAnimationExtends::createWithBinaryFile(kSkeleton, kAtlas, 1, removed);
    if (!skeleton)
        return nullptr;
    skeleton->setName(name);
    skeleton->setPosition(at);
    skeleton->setAnimation(0, name, loop);
    parent->addChild(skeleton, zOrder);
    return skeleton;
}

eng::Vec2 LobbyTurnTableItem::CentreOf(eng::Node* node)
{
    if (!node)
        return eng::Vec2();
    const eng::Size size = node->getContentSize();
    return eng::Vec2(size.width / 2, size.height / 2);
}

eng::Node* LobbyTurnTableItem::PictureOf(const std::string& frame)
{
    // Prefers a frame already in the cache and otherwise treats the name as a picture file.
    if (eng::SpriteFrameCache::getInstance()->hasSpriteFrame(frame))
        return eng::Sprite::createWithSpriteFrameName(frame);
    return eng::Sprite::create(frame);
}

void LobbyTurnTableItem::PlaySound(const char* file) { AudioMgr::getInstance()->playEffect(file); }

eng::Node* LobbyTurnTableItem::PrizePicture(int id)
{
    if (id == 1)
        return placed(PictureOf("common_icon_coin02.png"), 0.75f, eng::Vec2(0, -20));
    if (id == 2)
        return placed(PictureOf("common_icon_exchange2.png"), 0.45f, eng::Vec2(0, -20));
    const int type = GameConfModel::getInstance()->GetPropInfoByID(id).prop_type;
    const bool small = type >= 1 && type <= 3;
    return placed(BaseFunc::GetPropItemByID(id), small ? 0.3f : 0.75f, eng::Vec2(0, -20));
}

eng::Node* LobbyTurnTableItem::GetSlot(int index) const
{
    char name[32];
    std::snprintf(name, sizeof name, "nodeReward%d", index);
    return childOf(m_pTurntable, name);
}

eng::Node* LobbyTurnTableItem::GetDisc() const { return m_pTurntable; }

void LobbyTurnTableItem::SetRewardItem(const std::vector<int>& ids, const std::vector<int64_t>& amounts)
{
    // Ids and amounts pair up by position and the surplus of the longer list is ignored; slots
    // beyond the pairs keep what they had.
    const std::size_t count = std::min(ids.size(), amounts.size());
    for (std::size_t i = 0; i < count && i < static_cast<std::size_t>(kSlots); ++i)
        FillSlot(static_cast<int>(i), ids[i], amounts[i]);
}

void LobbyTurnTableItem::FillSlot(int index, int id, int64_t amount)
{
    eng::Node* slot = GetSlot(index);
    if (!slot)
        return;
    slot->setLocalZOrder(10);
    // An earlier picture with this name goes first, or the new one would lie on top of it.
    if (eng::Node* old = slot->getChildByName("prop"))
        old->removeFromParent();
    if (eng::Node* picture = PrizePicture(id)) {
        if (m_look.namesPropNodes || id == 1 || id == 2)
            picture->setName("prop");
        slot->addChild(picture);
    }
    if (auto* text = dynamic_cast<eng::ui::Text*>(slot->getChildByName("RewardNum")))
        text->setString(BaseFunc::GetMoneyString(amount, 0, false, ','));
    if (eng::Node* select = slot->getChildByName("sprSelect"))
        select->setVisible(false);
}

void LobbyTurnTableItem::onBtnSpinClick(eng::Ref*)
{
    PlaySound(m_look.clickSound);
    if (m_bSpinning)
        return;
    // Cleared before the request, so that an old result cannot end the new spin and a callback
    // that sets the target at once is not overwritten.
    m_iTargetPos = -1;
    if (m_spinRequestCallback)
        m_spinRequestCallback();
    if (!SpinsAfterRequest())
        return;
    m_bSpinning = true;
    PlayWaitAni();
    AfterWaitSpinStarted();
    AddSkeleton(m_pBtnSpin, "zp1_bd", false, true, CentreOf(m_pBtnSpin), 0);
}

void LobbyTurnTableItem::PlayWaitAni()
{
    if (!m_pTurntable)
        return;
    PlaySound(m_look.spinSound);
    // Runs together with the turn, so ticking starts with the movement.
    auto* start = eng::CallFunc::create([this] {
        SetTimer(kTickTimer, kFrame, -1);
        AddWaitBursts();
        m_iTickRange = kWaitTickRange;
    });
    auto* turn = eng::EaseSineIn::create(eng::RotateBy::create(kWaitSeconds, kWaitTurn));
    m_pTurntable->runAction(
        eng::Sequence::create(eng::Spawn::create(start, turn), eng::CallFunc::create([this] { CheckReqInfo(); })));
}

void LobbyTurnTableItem::CheckReqInfo()
{
    if (!m_pTurntable)
        return;
    if (m_iTargetPos >= 0) {
        PlayTurnAni(m_iTargetPos);
        return;
    }
    // No result yet: one more whole turn, then ask again, for as long as it takes.
    m_pTurntable->runAction(eng::Sequence::create(eng::RotateBy::create(kPollTurnSeconds, 360),
                                                  eng::CallFunc::create([this] { CheckReqInfo(); })));
}

void LobbyTurnTableItem::PlayTurnAni(int slot)
{
    if (!m_pTurntable || slot < 0 || slot >= kSlots)
        return;
    // Ends what is left of the waiting spin, whose turns would otherwise add to the landing.
    m_pTurntable->stopAllActions();
    eng::FiniteTimeAction* toWhole = TurnToWholeTurn(m_pTurntable->getRotation());
    std::vector<eng::FiniteTimeAction*> steps;
    steps.push_back(eng::CallFunc::create([this] { m_iTickRange = kLandingTickRange; }));
    if (toWhole)
        steps.push_back(toWhole);
    // Runs 15 degrees too far and then swings back. Slot 3 turns 1455 - 108 = 1347, then -15 gives
    // 1332, which is 252 within a turn, or 108 short of a whole one. The turns are relative, so
    // the disc must start from a whole turn.
    steps.push_back(eng::EaseSineOut::create(eng::RotateBy::create(kLandingSeconds, 1455.0f - 36.0f * slot)));
    steps.push_back(eng::CallFunc::create([this] { PlayPointerAni(false); }));
    steps.push_back(eng::EaseQuadraticActionInOut::create(eng::RotateBy::create(kSettleSeconds, -15)));
    steps.push_back(eng::CallFunc::create([this, slot] { PlayLandingEffects(slot); }));
    m_pTurntable->runAction(eng::Sequence::createWithList(steps));
}

void LobbyTurnTableItem::PlayLandingEffects(int slot)
{
    KillTimer(kTickTimer);
    if (SkeletonAnimationExtends* burst = AddSkeleton(m_pBackground, m_look.landingBurst, false,
                                                      m_look.landingBurstRemoved, CentreOf(m_pBackground), 16)) {
        const std::string name = m_look.landingBurst;
        burst->setCompleteListener([this, name, slot](eng::spine::TrackEntry* entry) {
            if (entry->getAnimationName() != name)
                return;
            PlaySound(LandingSound(slot));
            // Cleared before the callback, so the callback may already start another spin.
            m_bSpinning = false;
            if (m_spinEndCallback)
                m_spinEndCallback();
        });
    }
    if (SkeletonAnimationExtends* hit =
            AddSkeleton(m_pTurntable, "zp1_xz_down", false, true, CentreOf(m_pTurntable), m_look.hitZOrder)) {
        // The effect is a child of the disc, which rests 36 degrees per slot short of a whole
        // turn; the opposite rotation makes it appear upright. For slot 3, 108 cancels -108.
        hit->setRotation(36.0f * slot);
        hit->setEventListener([this, slot](eng::spine::TrackEntry*, eng::spine::Event* event) {
            // The slot lights up at the animation's own "hit" event, not when the effect starts.
            if (event && event->getName() == "hit")
                ShowLandedSlot(slot);
        });
    }
}

void LobbyTurnTableItem::ShowLandedSlot(int slot)
{
    if (eng::Node* select = childOf(GetSlot(slot), "sprSelect"))
        select->setVisible(true);
}

void LobbyTurnTableItem::OnTimer(int id)
{
    if (id != kTickTimer || !m_pTurntable)
        return;
    const int offset = TickOffset(m_pTurntable->getRotation());
    eng::log("%s OnTimer %d", GetLogClassName(), offset);
    // While a waiting flick runs, further ticks are dropped. With range 31, offsets 0 to 31 start
    // a flick; 32 to 35 and negative ones do not.
    if (!m_bPointerAni && offset >= 0 && offset <= m_iTickRange)
        PlayPointerAni(false);
}

void LobbyTurnTableItem::PlayPointerAni(bool)
{
    if (!m_pPointer)
        return;
    m_bPointerAni = true;
    if (m_iTickRange < 30) {
        // Stopping the actions also drops the step that would clear this flag, so it is cleared by
        // hand. The absolute angles below bring the pointer back to 0 from wherever the stopped
        // flick left it.
        m_bPointerAni = false;
        m_pPointer->stopAllActions();
        m_pPointer->runAction(eng::Sequence::create(eng::RotateTo::create(2 * kFrame, -17.5f),
                                                    eng::RotateTo::create(4 * kFrame, 5.6f),
                                                    eng::RotateTo::create(3 * kFrame, 0)));
        return;
    }
    // Relative moves of -20 and 20 cancel out only if the flick runs to its end, which is why the
    // flag holds off the next one until then.
    m_pPointer->runAction(eng::Sequence::create(eng::EaseSineOut::create(eng::RotateBy::create(2 * kFrame, -20)),
                                                eng::EaseSineIn::create(eng::RotateBy::create(4 * kFrame, 20)),
                                                eng::CallFunc::create([this] { m_bPointerAni = false; })));
}
