/*
 * Builds a grid of twelve face buttons, each with a radial ring and a frame that mark its
 * cool-down. A click stores its time in a static table, starts the ring and hands the face to the
 * owner; the ring's action sequence then ends the cool-down. Because the times are static, a panel
 * entered later picks up unfinished cool-downs where they stand. The children exist only between
 * onEnter and onExit, and nothing is sent until initGameFaceUI has given an owner.
 */
#include "games/betting_frame/QZB_GameFaceUI.h"

#include <string>

#include "engine/2d/ProgressTimer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/Actions.h"
#include "engine/2d/actions/ProgressActions.h"
#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "games/betting_frame/QZBIGameCallBack.h"

namespace ns_bgame_qz_game {

namespace {
using Res = eng::ui::Widget::TextureResType;
constexpr int kRingTag = 1;
} // namespace

// The clock's seconds at the last click of each button, with 0 meaning no cool-down is pending.
// Panels share the table, so a cool-down holds for the face whatever target it was sent to.
int QZB_GameFaceUI::m_iStaticClickFaceTime[kFaceCount] = {};
const int QZB_GameFaceUI::m_iAniFaceID[kFaceCount] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15};

QZB_GameFaceUI::QZB_GameFaceUI() : TKGameLayer(nullptr)
{
    for (bool& ready : m_bReady)
        ready = true;
}

QZB_GameFaceUI* QZB_GameFaceUI::create()
{
    auto* panel = new QZB_GameFaceUI();
    panel->init();
    panel->autorelease();
    return panel;
}

int QZB_GameFaceUI::Now() { return static_cast<int>(eng::Clock::getInstance().nowTimeT()); }

void QZB_GameFaceUI::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist("PV_game_userinfo_res.plist");
    for (int index = 0; index < kFaceCount; ++index) {
        const int row = index / 6;
        const int column = index % 6;
        // Index 7 falls in row 1, column 1, and so takes the icon ending in "vip2.png".
        const std::string icon = row == 0 ? "PV_grxx_dj_icon_" + std::to_string(column + 1) + ".png"
                                          : "PV_grxx_dj_icon_vip" + std::to_string(column + 1) + ".png";
        eng::ui::Button* button = eng::ui::Button::createWithExtraAbove("PV_grxx_dj_bg.png", "", "", icon, Res::PLIST);
        button->setName("btnFace" + std::to_string(index));
        button->setZoomScale(0);
        // The columns sit at -185 to 185 around the panel's origin, which keeps both rows centred;
        // the second row lies 78 lower.
        button->setPosition(eng::Vec2((column - 2.5f) * 74, row * -78.0f));
        button->addClickEventListener([this, index](eng::Ref*) { OnBtnChatFace(index); });
        eng::Sprite* ringSprite = eng::Sprite::createWithSpriteFrameName("PV_grxx_dj_zz.png");
        // An empty sprite stands in when the ring's frame is not loaded, so the timer that ends
        // the cool-down still exists.
        eng::ProgressTimer* ring = eng::ProgressTimer::create(ringSprite ? ringSprite : eng::Sprite::create());
        ring->setType(eng::ProgressTimer::Type::RADIAL);
        ring->setPercentage(0);
        ring->setTag(kRingTag);
        const eng::Size size = button->getContentSize();
        ring->setPosition(size.width / 2, size.height / 2);
        button->addChild(ring, 1);
        eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName("PV_grxx_dj_xz.png");
        if (!frame)
            frame = eng::Sprite::create();
        frame->setPosition(size.width / 2, size.height / 2);
        frame->setVisible(false);
        button->addChild(frame, 2);
        addChild(button);
        m_pButton[index] = button;
        m_pRing[index] = ring;
        m_pFrame[index] = frame;
    }
    // The rings must be built first: StartCoolDown without a ring would mark the face not ready
    // and start no action to end that.
    ShowHistory();
    setTouchEnabled(true);
}

void QZB_GameFaceUI::onExit()
{
    TKGameLayer::onExit();
    removeAllChildren();
    for (int index = 0; index < kFaceCount; ++index) {
        m_pButton[index] = nullptr;
        m_pRing[index] = nullptr;
        m_pFrame[index] = nullptr;
        // The rings' actions are gone with the children, so no callback would set these flags
        // again; the static times carry the rest of the wait to the next entry.
        m_bReady[index] = true;
    }
}

void QZB_GameFaceUI::StartCoolDown(int index, float seconds)
{
    m_bReady[index] = false;
    eng::ProgressTimer* ring = m_pRing[index];
    if (!ring)
        return;
    // With 4 of 10 seconds left the ring starts at 40 percent and empties in 4 seconds, the same
    // speed as a full one.
    const float from = seconds * 100 / kCoolDownSeconds;
    ring->stopAllActions();
    ring->setPercentage(from);
    ring->runAction(eng::Sequence::create(eng::ProgressFromTo::create(seconds, from, 0),
                                          eng::CallFunc::create([this, index] { CallFuncCoolDown(index); })));
    if (m_pFrame[index])
        m_pFrame[index]->setVisible(true);
}

void QZB_GameFaceUI::OnBtnChatFace(int index)
{
    if (index < 0 || index >= kFaceCount || !m_bReady[index])
        return;
    m_iStaticClickFaceTime[index] = Now();
    StartCoolDown(index, kCoolDownSeconds);
    if (m_pOwner)
        m_pOwner->CallBackSendFaceAni(m_iAniFaceID[index], m_iTarget);
}

void QZB_GameFaceUI::CallFuncCoolDown(int index)
{
    m_bReady[index] = true;
    m_iStaticClickFaceTime[index] = 0;
    if (m_pFrame[index])
        m_pFrame[index]->setVisible(false);
}

void QZB_GameFaceUI::ShowHistory()
{
    const int now = Now();
    for (int index = 0; index < kFaceCount; ++index) {
        const int clicked = m_iStaticClickFaceTime[index];
        if (clicked == 0)
            continue;
        // A click at 100 seen at 107 leaves 3 seconds. At 110 nothing is left and the entry is
        // cleared, as it is when the clock was set back and more than 10 would remain.
        const int left = kCoolDownSeconds - (now - clicked);
        if (left > 0 && left <= kCoolDownSeconds)
            StartCoolDown(index, static_cast<float>(left));
        else
            m_iStaticClickFaceTime[index] = 0;
    }
}

} // namespace ns_bgame_qz_game
