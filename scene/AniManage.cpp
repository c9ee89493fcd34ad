/*
 * Runs queued animations one at a time from the frame update, holding a reference to each from
 * ShowAni until it ends or is dropped.
 */
#include "scene/AniManage.h"

#include "scene/AniBase.h"
#include "scene/GameViewBase.h"

AniManage::~AniManage()
{
    Clear();
}

void AniManage::ShowAni(AniBase* animation, bool bLockMsg, bool)
{
    if (!animation)
        return;
    animation->bLockMsg = bLockMsg;
    animation->retain();
    m_vcWaiting.push_back(animation);
}

void AniManage::DropWaiting()
{
    for (AniBase* animation : m_vcWaiting)
        animation->release();
    m_vcWaiting.clear();
}

void AniManage::Clear()
{
    if (m_pPlaying) {
        m_pPlaying->removeFromParentAndCleanup(true);
        m_pPlaying->release();
        m_pPlaying = nullptr;
    }
    DropWaiting();
}

void AniManage::onEnter()
{
    TKGameLayer::onEnter();
    scheduleUpdate();
}

void AniManage::onExit()
{
    unscheduleUpdate();
    // The playing animation is kept; those still waiting are released.
    DropWaiting();
    TKGameLayer::onExit();
}

void AniManage::update(float dt)
{
    if (m_pPlaying) {
        if (!m_pPlaying->UpdateFrame(dt))
            return;
        AniBase* finished = m_pPlaying;
        // Cleared before the callback, so a Clear called from CallBackAniEnd cannot release this
        // animation a second time.
        m_pPlaying = nullptr;
        if (finished->bLockMsg)
            GameViewBase::UnLockMainMsg();
        finished->CallBackAniEnd();
        finished->removeFromParentAndCleanup(true);
        finished->release();
    }
    // Reached in the same update that ended the last animation, so the next one starts without an
    // idle frame.
    if (m_vcWaiting.empty())
        return;
    m_pPlaying = m_vcWaiting.front();
    m_vcWaiting.pop_front();
    addChild(m_pPlaying);
    m_pPlaying->CallBackAniStart();
    if (m_pPlaying->bLockMsg)
        GameViewBase::LockMainMsg();
}
