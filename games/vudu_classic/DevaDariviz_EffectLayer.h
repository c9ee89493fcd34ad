#pragma once

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "games/vudu_common/VuduTableEffects.h"

namespace ns_vudu_classic {

// The big moments of a match, drawn around the screen's centre: the special-card effects,
// the task reward and the chat bubbles. Card effects and the reward report their end.
class DevaDariviz_EffectLayer : public ns_vudu_common::VuduTableEffects {
public:
    static constexpr int kZOrder = 20;

    DevaDariviz_EffectLayer();
    static DevaDariviz_EffectLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_EffectLayer"; }

    void PlayEffect2(VUDUC_PLAYER_DIRECTION side, bool report);
    void ChangeEffect2Direct(VUDUC_PLAYER_DIRECTION side);
    void ClearEffect2();
    void PlayEffect8();
    void PlayEffect14();
    void PlayEffectVudu(char shape);
    void PlayGetTaskReward(eng::Vec2 target);
    void PlayChatText(const char* text, eng::Vec2 position, VUDUC_PLAYER_DIRECTION side, int vipLevel, int bubbleId);

    SkeletonAnimationExtends* GetEffect2Number() const { return m_pEffect2Num; }
    SkeletonAnimationExtends* GetEffect2Arrow() const { return m_pEffect2Arrow; }

protected:
    void ReportUnplayed(int id, int state) override;

private:
    SkeletonAnimationExtends* m_pEffect2Num = nullptr;
    SkeletonAnimationExtends* m_pEffect2Arrow = nullptr;
};

} // namespace ns_vudu_classic
