/*
 * Runs a lobby wheel whose spin count, jackpot amount and slot kinds are read from the shared
 * UserInfoModel. onEnter lets the base class build the node tree and then adds the button text and
 * the jackpot amount; the overrides supply pictures, sounds and effects to the base class. Kind 0
 * means jackpot: SetJackpotImg writes it into the model and LandingSound reads it back. The
 * picture swap and the reset animation turn the spin button off first and on again in their last
 * step.
 */
#include "lobby/activities/LobbyTurnTableRechargeItem.h"


#include <cmath>

#include "backend/UserInfoModel.h"
#include "engine/2d/Label.h"
#include "engine/2d/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBMFont.h"
#include "framework/BaseFunc.h"
#include "scene/SkeletonAnimationExtends.h"

namespace {
const eng::Vec2 kRootBurstPlace(0, 385);
const eng::Vec2 kJackpotPlace(0, -46);
constexpr float kJackpotAdvance = 2.47f;
constexpr float kJackpotLabelWidth = 500;
constexpr float kStep = 5 * LobbyTurnTableItem::kFrame;

UserInfoModel* user() { return UserInfoModel::getInstance(); }

eng::FiniteTimeAction* turnWithScale(float turn, float turnSeconds, float scale, float scaleSeconds)
{
    // Both actions start together and the pair lasts as long as the longer one. The turn is
    // relative to the current angle, the scale is an absolute target.
    return eng::Spawn::create(eng::RotateBy::create(turnSeconds, turn), eng::ScaleTo::create(scaleSeconds, scale));
}
} // namespace

LobbyTurnTableRechargeItem::LobbyTurnTableRechargeItem()
    : LobbyTurnTableItem({kLayout, "sounds/lobby_wheel_charge_click.mp3", "sounds/lobby_wheel_charge_spin.mp3",
                          "zp2_xz_up", true, 15, true})
{
    init();
}

void LobbyTurnTableRechargeItem::onEnter()
{
    // Has to be read before the base call, which may create m_pRootNode. On a later entry the node
    // already exists, so the button text is not added a second time.
    const bool built = m_pRootNode != nullptr;
    LobbyTurnTableItem::onEnter();
    if (built)
        return;
    if (m_pBtnSpin) {
        m_pSpinBtnText = eng::Label::createWithBitmapFont(kFont, "For ^500");
        if (m_pSpinBtnText) {
            m_pSpinBtnText->setPosition(m_pBtnSpin->getContentSize().width / 2, 55);
            m_pSpinBtnText->setScale(0.4f);
            m_pSpinBtnText->setColor(eng::Color3B(167, 14, 72));
            m_pBtnSpin->addChild(m_pSpinBtnText);
        }
    }
    ShowJackpotAmount();
    UpdateSpinBtnText();
}

void LobbyTurnTableRechargeItem::ShowJackpotAmount()
{
    eng::Node* jackpot = m_pRootNode ? m_pRootNode->getChildByName("sprJackpot") : nullptr;
    auto* label = dynamic_cast<eng::ui::TextBMFont*>(jackpot ? jackpot->getChildByName("BitmapJackpotNum") : nullptr);
    if (!label)
        return;
    label->setString(BaseFunc::GetMoneyString(user()->m_llTurntableJackpot, 1, false, ','));
    if (auto* renderer = dynamic_cast<eng::Label*>(label->getVirtualRenderer()))
        renderer->setAdditionalKerning(-7);
    // Read after the text and kerning are set, since both change the width. A width of 625 gives
    // scale 500 / 625 = 0.8.
    const float width = label->getContentSize().width;
    if (width > kJackpotLabelWidth)
        label->setScale(kJackpotLabelWidth / width);
}

void LobbyTurnTableRechargeItem::UpdateSpinBtnText()
{
    if (!m_pSpinBtnText)
        return;
    const int left = user()->m_iRechargeSpinCount;
    m_pSpinBtnText->setString(left < 1 ? "For ^500" : std::to_string(left) + " Spin Left");
}

void LobbyTurnTableRechargeItem::PlayShowTimeline()
{
    if (eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout)) {
        m_pRootNode->runAction(timeline);
        timeline->play("ShowAni", false);
    }
}

void LobbyTurnTableRechargeItem::AddIdleAnimations()
{
    AddSkeleton(m_pRootNode, "zp2_cx_down", false, false, kRootBurstPlace, -1);
    AddSkeleton(m_pRootNode, "zp2_cx_up", false, true, kRootBurstPlace, 100);
    AddSkeleton(m_pBackground, "zp2_idle", true, false, CentreOf(m_pBackground), 0);
    AddSkeleton(m_pBtnSpin, "zp2_btn_idle", true, false, CentreOf(m_pBtnSpin), 0);
}

void LobbyTurnTableRechargeItem::AddWaitBursts()
{
    AddSkeleton(m_pBackground, "zp2_tx_down", false, true, CentreOf(m_pBackground), 1);
    AddSkeleton(m_pBackground, "zp2_tx_up", false, true, CentreOf(m_pBackground), 2);
}

bool LobbyTurnTableRechargeItem::SpinsAfterRequest() const { return user()->m_iRechargeSpinCount >= 1; }

eng::FiniteTimeAction* LobbyTurnTableRechargeItem::TurnToWholeTurn(float rotation)
{
    // Turns on to the next multiple of 360, keeping the fraction: 765.8 has the whole part 765, 45
    // past two turns, so it turns 315 and ends at 1080.8. An angle of exactly 720 gets a full 360,
    // not 0.
    const int whole = static_cast<int>(std::trunc(rotation));
    return eng::RotateBy::create(0.3f, static_cast<float>(360 - whole % 360));
}

const char* LobbyTurnTableRechargeItem::LandingSound(int slot) const
{
    const std::vector<int>& kinds = user()->m_vcRechargeRewardType;
    // A slot outside the list gets the ordinary win sound instead of an out-of-range read.
    const bool jackpot = slot >= 0 && slot < static_cast<int>(kinds.size()) && kinds[slot] == 0;
    return jackpot ? "sounds/lobby_wheel_charge_jackpot.mp3" : "sounds/lobby_wheel_charge_win.mp3";
}

eng::Node* LobbyTurnTableRechargeItem::PrizePicture(int id)
{
    if (id != 0)
        return LobbyTurnTableItem::PrizePicture(id);
    return JackpotPicture(false);
}

eng::Node* LobbyTurnTableRechargeItem::JackpotPicture(bool playFromStart)
{
    eng::Node* picture = PictureOf(kJackpotPicture);
    if (!picture)
        return nullptr;
    picture->setPosition(kJackpotPlace);
    const eng::Vec2 at(picture->getContentSize().width / 2, 0);
    // Unless it should play from the start, the shine is moved forward by 2.47 at once, so the
    // picture first appears partway through the animation.
    if (SkeletonAnimationExtends* shine = AddSkeleton(picture, "zp2_jackpot", false, false, at, 14))
        if (!playFromStart)
            shine->update(kJackpotAdvance);
    return picture;
}

void LobbyTurnTableRechargeItem::SetSpinTouch(bool on)
{
    if (m_pBtnSpin)
        m_pBtnSpin->setTouchEnabled(on);
}

// Turns the slot at m_iTargetPos into a jackpot slot. The model entry changes at once, while the
// picture takes 1/3 + 1/6 + 1/2 = 1 second to change.
void LobbyTurnTableRechargeItem::SetJackpotImg()
{
    const int slot = m_iTargetPos;
    eng::Node* node = slot >= 0 && slot < kSlots ? GetSlot(slot) : nullptr;
    if (!node) {
        eng::log("[Error] LobbyTurnTableRechargeItem SetJackpotImg %d", slot);
        return;
    }
    SetSpinTouch(false);
    eng::Node* picture = PictureOf(kJackpotPicture);
    if (picture) {
        picture->setPosition(kJackpotPlace);
        picture->setOpacity(0);
        node->addChild(picture);
        picture->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f / 3), eng::CallFunc::create([node, picture] {
                // The old prize must be looked up before the new picture takes the name "prop", or
                // the lookup could return the new one. The name lets a later change find this
                // picture in turn.
                if (eng::Node* old = node->getChildByName("prop"))
                    old->removeFromParent();
                picture->setName("prop");
            }),
            eng::CallFunc::create([this, picture] {
                const eng::Vec2 at(picture->getContentSize().width / 2, 0);
                AddSkeleton(picture, "zp2_jackpot", false, false, at, 14);
            }),
            eng::DelayTime::create(1.0f / 6), eng::FadeIn::create(0.5f),
            eng::CallFunc::create([this] { SetSpinTouch(true); })));
    } else {
        // Without a picture there is no sequence to turn the button back on.
        SetSpinTouch(true);
    }
    // A reference, so the write below changes the user model itself. The list may have fewer
    // entries than the wheel has slots, hence the size check.
    std::vector<int>& kinds = user()->m_vcRechargeRewardType;
    if (slot < static_cast<int>(kinds.size()))
        kinds[slot] = 0;
}

void LobbyTurnTableRechargeItem::RefreshTurnTableAgi()
{
    if (m_pTurntable)
        m_pTurntable->setRotation(0);
}

// Turns the wheel by two whole turns: 3 x 120 = 360, then 120 + 120 + 125 - 7.4 + 2.4 = 360. The
// 125 overshoots by 5, and the last two turns swing back and settle. A new amount must keep this
// sum, or the final reset to 0 becomes a visible jump.
void LobbyTurnTableRechargeItem::PlayResetTableAni()
{
    if (!m_pTurntable)
        return;
    SetSpinTouch(false);
    // Runs when the first three turns are over, so the prizes pop up while the wheel is still
    // moving.
    auto* bursts = eng::CallFunc::create([this] {
        PlayShowRewardItemAni();
        AddSkeleton(m_pRootNode, "zp2_Reset_down", false, true, kRootBurstPlace, -1);
        AddSkeleton(m_pRootNode, "zp2_Reset_up", false, true, kRootBurstPlace, 110);
    });
    auto* threeTurns = eng::Spawn::create(
        eng::Sequence::create(eng::RotateBy::create(kStep, 120), eng::RotateBy::create(kStep, 120),
                              eng::RotateBy::create(kStep, 120)),
        eng::ScaleTo::create(0.5f, 0.96f));
    m_pTurntable->runAction(eng::Sequence::create(
        threeTurns, eng::Spawn::create(bursts, turnWithScale(120, kStep, 1.04f, kStep)),
        turnWithScale(120, kStep, 0.98f, kStep),
        eng::Spawn::create(eng::EaseSineOut::create(eng::RotateBy::create(0.5f, 125)),
                           eng::ScaleTo::create(1.0f / 3, 1)),
        eng::EaseQuadraticActionInOut::create(eng::RotateBy::create(1.0f / 3, -7.4f)),
        eng::EaseQuadraticActionInOut::create(eng::RotateBy::create(1.0f / 3, 2.4f)), eng::CallFunc::create([this] {
            m_pTurntable->setRotation(0);
            SetSpinTouch(true);
        })));
}

void LobbyTurnTableRechargeItem::PlayShowRewardItemAni()
{
    for (int i = 0; i < kSlots; ++i) {
        eng::Node* slot = GetSlot(i);
        if (!slot)
            continue;
        // A pop left over from an earlier call would compete with the new one for scale and
        // visibility.
        slot->stopAllActions();
        slot->setVisible(false);
        slot->setScale(0.01f);
        // Slots appear 1/15 second apart, so slot 3 waits 0.2 seconds. Each grows past its full
        // size, dips below it and settles at 1.
        slot->runAction(eng::Sequence::create(eng::DelayTime::create(i / 15.0f), eng::Show::create(),
                                              eng::ScaleTo::create(kStep, 1.16f), eng::ScaleTo::create(kStep, 0.98f),
                                              eng::ScaleTo::create(kStep, 1)));
    }
}
