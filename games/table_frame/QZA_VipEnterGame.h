#pragma once

#include <deque>
#include <string>

#include "engine/base/Ref.h"
#include "framework/TKGameLayer.h"
#include "games/table_frame/QZA_TableInfo.h"
#include "scene/SkeletonAnimationExtends.h"

// Plays, one after the other, the entrance banner of each player the game announces: the
// player's avatar, name and "join game" on a pair of skeletal animations. The next entrance
// starts at the "hit" event of the one before. The queue holds copies of the players, so a
// player who has left the table meanwhile still shows what was announced.
class QZA_VipEnterGame : public TKGameLayer {
public:
    static constexpr const char* kSkeleton = "spine/eff_spine_a_vip_word.skel";
    static constexpr const char* kAtlas = "spine/eff_spine_a_vip_word.atlas";
    static constexpr const char* kSheet = "images/game_common_vip.plist";

    QZA_VipEnterGame();
    static QZA_VipEnterGame* create();

    void onEnter() override;
    void onExit() override;
    void OnTimer(int) override {}
    const char* GetLogClassName() const override { return "QZA_VipEnterGame"; }

    // Queues a copy of the player; an empty pointer is ignored.
    void InsertAniInfo(const QZA_PlayerNode* player);
    void StartPlayAni();

    bool IsPlaying() const { return m_bPlaying; }
    std::size_t GetQueueSize() const { return m_vcQueue.size(); }
    const QZA_PlayerNode& GetCurrent() const { return m_CurPlayer; }
    eng::Node* GetContainer() const { return m_pContainer; }
    SkeletonAnimationExtends* GetUpperAni() const { return m_pUpAni.get(); }
    SkeletonAnimationExtends* GetLowerAni() const { return m_pDownAni.get(); }

private:
    // Builds and starts the entrance of the current player; false when it cannot play.
    bool PlayCurrent();
    eng::Node* MakeNameNode() const;
    void OnLowerEvent(const std::string& name);

    QZA_PlayerNode m_CurPlayer;
    std::deque<QZA_PlayerNode> m_vcQueue;
    eng::Node* m_pContainer = nullptr;
    // Held: the animations remove themselves when they complete.
    eng::RefPtr<SkeletonAnimationExtends> m_pUpAni;
    eng::RefPtr<SkeletonAnimationExtends> m_pDownAni;
    bool m_bPlaying = false;
};
