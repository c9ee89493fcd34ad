/*
 * Runs a slideshow on two sprites that trade places: one is shown while the other waits,
 * transparent, for the next picture. RefreshUI rebuilds the sprites, the picture list and the
 * dots, and runs the timer only when there is something to turn to. Timer and swipe both move
 * m_iCurIndex first and then call TurnToNewBanner, which fades to that entry. A touch on the
 * banner stops the timer, and its end or cancellation starts it again.
 */
#include "lobby/shop/LobbyShopBanner.h"

#include <cmath>
#include <cstdio>

#include "backend/GameConfModel.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/actions/ColorActions.h"
#include "engine/events/Touch.h"
#include "lobby/shell/LobbyLog.h"
#include "scene/GameSceneBase.h"

namespace {
// The shown picture is m_pImgBack, drawn above at 1; m_pImgFront is the hidden one below it at 0.
const int kBackZOrder = 1;
const int kFrontZOrder = 0;
const int kDotZOrder = 10;
const int kWeekCardFlag = 2;
} // namespace

LobbyShopBanner::LobbyShopBanner() : TKGameLayer(nullptr) {}

LobbyShopBanner* LobbyShopBanner::create()
{
    auto* banner = new LobbyShopBanner();
    banner->init();
    banner->autorelease();
    return banner;
}

void LobbyShopBanner::FormatLog(const char* text) { LobbyFormatLog("views", GetLogClassName(), text); }

void LobbyShopBanner::onEnter()
{
    TKGameLayer::onEnter();
    AddPlist(kPlist);
    // The hit test in onTouchBegan takes its width and height from this size.
    setContentSize(eng::Size(kWidth, kHeight));
    setTouchMode(eng::Touch::DispatchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    RefreshUI();
}

void LobbyShopBanner::onExit()
{
    // The base removes the children; the pictures and dots are gone with them.
    TKGameLayer::onExit();
    // These pointers own nothing. Null makes the next onEnter create new sprites, and
    // TurnToNewBanner does nothing in between.
    m_pImgBack = nullptr;
    m_pImgFront = nullptr;
    m_vcDot.clear();
}

void LobbyShopBanner::RefreshUI()
{
    ResetBack();
    // Must come before ResetFront, which reads entry 0, and before BuildDots, which counts the
    // entries.
    BuildBannerList();
    ResetFront();
    BuildDots();
    if (HasSeveral())
        RestartTurnTimer();
    else
        KillTimer(kTurnTimer);
}

void LobbyShopBanner::AddBanner(int type, const char* img)
{
    BannerInfo info;
    info.iBannerType = type;
    // A name longer than 63 characters is cut, and the buffer stays terminated.
    std::snprintf(info.szBannerImg, sizeof(info.szBannerImg), "%s", img);
    m_vcBanner.push_back(info);
}

void LobbyShopBanner::BuildBannerList()
{
    m_vcBanner.clear();
    m_iCurIndex = 0;
    m_bMoved = false;
    // Added without a condition, so the list has at least one entry after a build. It is entry 0,
    // which is why ResetBack can show this picture before the list exists.
    AddBanner(kTypeGift, kGiftImg);
    const bool weekCard = GameConfModel::getInstance()->GetGameConfFlag(kWeekCardFlag) == 1;
    if (weekCard && !m_bInGame && GameSceneBase::m_iGameOrientation == 0)
        AddBanner(kTypeWeekCard, kWeekCardImg);
}

void LobbyShopBanner::ResetBack()
{
    if (!m_pImgBack) {
        m_pImgBack = eng::Sprite::createWithSpriteFrameName(kGiftImg);
        if (!m_pImgBack)
            return;
        m_pImgBack->setPosition(kWidth / 2, kHeight / 2);
        addChild(m_pImgBack, kBackZOrder);
        return;
    }
    // A cross-fade still running would hide the picture again.
    m_pImgBack->stopAllActions();
    m_pImgBack->setLocalZOrder(kBackZOrder);
    m_pImgBack->setOpacity(255);
    m_pImgBack->setSpriteFrame(kGiftImg);
}

void LobbyShopBanner::ResetFront()
{
    if (!m_pImgFront) {
        m_pImgFront = eng::Sprite::createWithSpriteFrameName(m_vcBanner[0].szBannerImg);
        if (!m_pImgFront)
            return;
        m_pImgFront->setPosition(kWidth / 2, kHeight / 2);
        addChild(m_pImgFront, kFrontZOrder);
    }
    // A rebuild may arrive in the middle of a fade; the waiting sprite has to end up still, below
    // and transparent.
    m_pImgFront->stopAllActions();
    m_pImgFront->setLocalZOrder(kFrontZOrder);
    m_pImgFront->setOpacity(0);
}

void LobbyShopBanner::BuildDots()
{
    for (eng::Sprite* dot : m_vcDot)
        dot->removeFromParent();
    m_vcDot.clear();
    if (!HasSeveral())
        return;
    const int count = static_cast<int>(m_vcBanner.size());
    for (int i = 0; i < count; ++i) {
        eng::Sprite* dot = eng::Sprite::createWithSpriteFrameName(i == 0 ? kDotOn : kDotOff);
        if (!dot)
            continue;
        // Dots stand 24 apart: for two pictures x is 160.5 and 184.5, and y is 26 and 27.
        dot->setPosition(kWidth / 2 + 22 - 12 * count + 24 * i, 26 + i);
        addChild(dot, kDotZOrder);
        m_vcDot.push_back(dot);
    }
}

void LobbyShopBanner::RestartTurnTimer() { SetTimer(kTurnTimer, kTurnInterval, 0); }

// Expects the caller to have set m_iCurIndex already; an index outside the list or a missing
// sprite leaves the picture as it is.
void LobbyShopBanner::TurnToNewBanner()
{
    if (m_iCurIndex < 0 || m_iCurIndex >= static_cast<int>(m_vcBanner.size()) || !m_pImgBack || !m_pImgFront)
        return;
    // A swipe can arrive during a fade, so the old actions are stopped before they compete with
    // the new ones over opacity.
    m_pImgBack->stopAllActions();
    m_pImgFront->stopAllActions();
    for (std::size_t i = 0; i < m_vcDot.size(); ++i)
        m_vcDot[i]->setSpriteFrame(static_cast<int>(i) == m_iCurIndex ? kDotOn : kDotOff);
    m_pImgFront->setSpriteFrame(m_vcBanner[m_iCurIndex].szBannerImg);
    m_pImgFront->setLocalZOrder(kFrontZOrder);
    m_pImgBack->setLocalZOrder(kBackZOrder);
    m_pImgBack->runAction(eng::FadeOut::create(kFadeTime));
    m_pImgFront->runAction(eng::FadeIn::create(kFadeTime));
    // After the swap m_pImgBack again names the picture coming into view, which is the one the
    // next turn fades out.
    std::swap(m_pImgBack, m_pImgFront);
}

void LobbyShopBanner::OnTimer(int id)
{
    if (id != kTurnTimer || m_vcBanner.empty())
        return;
    m_iCurIndex = (m_iCurIndex + 1) % static_cast<int>(m_vcBanner.size());
    TurnToNewBanner();
}

bool LobbyShopBanner::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    // The position is given in the parent's coordinates, so the parent converts it to the world
    // space of the touch.
    const eng::Vec2 origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    const eng::Rect area(origin.x, origin.y, getContentSize().width, getContentSize().height);
    if (!area.containsPoint(touch->getLocation()))
        return false;
    KillTimer(kTurnTimer);
    m_touchStart = touch->getLocation();
    m_bMoved = false;
    FormatLog("Is In LobbyShopBanner touch area");
    return true;
}

void LobbyShopBanner::onTouchMoved(eng::Touch* touch, eng::Event*)
{
    const float dx = touch->getLocation().x - m_touchStart.x;
    // One touch turns one picture at most: m_bMoved blocks further turns and also keeps the end of
    // the swipe from counting as a tap. A move of exactly 50 is not yet a swipe.
    if (std::fabs(dx) <= kSwipeDistance || m_bMoved || !HasSeveral())
        return;
    m_bMoved = true;
    const int count = static_cast<int>(m_vcBanner.size());
    // Adding count - 1 instead of subtracting 1 keeps the index from going negative: from 0 of 2,
    // a swipe to the right gives 1.
    m_iCurIndex = dx > 0 ? (m_iCurIndex + count - 1) % count : (m_iCurIndex + 1) % count;
    TurnToNewBanner();
}

void LobbyShopBanner::onTouchEnded(eng::Touch*, eng::Event*)
{
    // The shop may close itself from the callback.
    eng::RefPtr<LobbyShopBanner> hold(this);
    if (!m_bMoved && m_clickCallback && m_iCurIndex >= 0 && m_iCurIndex < static_cast<int>(m_vcBanner.size())) {
        // Entry and callback are copied, so the call stays valid even if it rebuilds the list or
        // replaces m_clickCallback.
        const BannerInfo info = m_vcBanner[m_iCurIndex];
        const std::function<void(BannerInfo)> callback = m_clickCallback;
        callback(info);
    }
    // The callback may have taken the banner off the scene, in which case the timer must stay off.
    if (HasSeveral() && isRunning())
        RestartTurnTimer();
}

void LobbyShopBanner::onTouchCancelled(eng::Touch*, eng::Event*)
{
    if (HasSeveral())
        RestartTurnTimer();
}
