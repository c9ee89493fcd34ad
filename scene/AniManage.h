#pragma once

#include <deque>

#include "framework/TKGameLayer.h"

class AniBase;

// Plays animations one after another. An animation queued with the lock flag holds the game
// view's message queue while it plays; the lock passes from one to the next without a gap.
class AniManage : public TKGameLayer {
public:
    AniManage() : TKGameLayer(nullptr) {}
    ~AniManage() override;

    // The queue keeps its own reference until the animation has finished or is cleared.
    void ShowAni(AniBase* animation, bool bLockMsg, bool bMustPlay = false);
    // Drops the playing and the waiting animations; a lock held by the playing one stays.
    void Clear();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* GetLogClassName() const override { return "AniManage"; }

    AniBase* GetPlaying() const { return m_pPlaying; }
    std::size_t GetWaitingCount() const { return m_vcWaiting.size(); }

private:
    void DropWaiting();

    std::deque<AniBase*> m_vcWaiting;
    AniBase* m_pPlaying = nullptr;
};
