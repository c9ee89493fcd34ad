#pragma once

#include "engine/base/Types.h"
#include "games/vudu_classic/DevaDariviz_TableInfo.h"
#include "scene/BaseView.h"

class QZIGameCallBack;
class SkeletonAnimationExtends;

namespace ns_vudu_classic {

// The big moments of a match, drawn around the screen's centre: the special-card effects,
// the task reward and the chat bubbles. Card effects and the reward report their end.
class DevaDariviz_EffectLayer : public BaseView {
public:
    static constexpr int kZOrder = 20;

    DevaDariviz_EffectLayer();
    static DevaDariviz_EffectLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_EffectLayer"; }

    void OneGameReset() {}
    void PlayEffect1();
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

private:
    void ReportAni(int id, int state);
    // A one-shot card effect whose end is the event "hit" (or the animation's completion).
    void PlayCardEffect(const char* name, eng::Vec2 position, const std::string& animation, int reportId,
                        int reportState, bool onHit);
    static void PlaceArrow(SkeletonAnimationExtends* arrow, VUDUC_PLAYER_DIRECTION side);

    QZIGameCallBack* m_pCallBack = nullptr;
    SkeletonAnimationExtends* m_pEffect2Num = nullptr;
    SkeletonAnimationExtends* m_pEffect2Arrow = nullptr;
};

} // namespace ns_vudu_classic
