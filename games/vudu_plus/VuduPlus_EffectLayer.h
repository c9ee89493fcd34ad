#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "games/vudu_common/VuduTableEffects.h"
#include "games/vudu_plus/VuduPlus_TableInfo.h"

namespace ns_vudu_plus {

// The full-table effects of a match, around the window's centre: the special cards with their
// voices, the standing pick-two stack, the all-clear celebration, the task reward flight and
// the chat bubbles. Every effect the match waits for reports its moment once.
class VuduPlus_EffectLayer : public ns_vudu_common::VuduTableEffects {
public:
    static constexpr const char* kAllClearNode = "ALL_CLEAR_ANI_NODE";

    VuduPlus_EffectLayer();
    static VuduPlus_EffectLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_EffectLayer"; }

    void PlayEffect2(VUDUP_PLAYER_DIRECTION side, bool report, int count);
    void ChangeEffect2Direct(VUDUP_PLAYER_DIRECTION side, int count);
    void ClearEffect2();
    void PlayEffect7(int direction);
    void PlayEffect14();
    void PlayEffectVudu(char shape);
    void PlayEffectVuduBomb();
    void PlayAllClearAni(int seat);
    void PlayGetTaskReward(eng::Vec2 target);
    void PlayChatText(const char* text, eng::Vec2 position, VUDUP_PLAYER_DIRECTION side, int vipLevel, int bubble);

    SkeletonAnimationExtends* GetEffect2Count() const { return m_pEffect2Count; }
    SkeletonAnimationExtends* GetEffect2Arrow() const { return m_pEffect2Arrow; }

private:
    // The stack's pending "appear" report, sent at most once.
    void SendEffect2Report();

    SkeletonAnimationExtends* m_pEffect2Count = nullptr;
    SkeletonAnimationExtends* m_pEffect2Arrow = nullptr;
    // The stack's "appear" report until it is sent or the stack closes.
    std::function<void()> m_funcEffect2Report;
};

} // namespace ns_vudu_plus
