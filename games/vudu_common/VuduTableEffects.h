#pragma once

#include <string>

#include "engine/base/Types.h"
#include "scene/BaseView.h"

class QZIGameCallBack;
class SkeletonAnimationExtends;

namespace ns_vudu_common {

// What the Vudu effect layers share: the report of an effect's end to the game view, the
// self-removing card effects, the VUDU shape effect, the pick-two arrow's place and the task
// reward flight.
class VuduTableEffects : public BaseView {
public:
    static constexpr int kShapeCount = 5;

    VuduTableEffects();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void onEnter() override;
    void onExit() override;
    void OneGameReset() {}
    // The hold-on card: the game goes on at the effect's "hit".
    void PlayEffect1();

protected:
    void ReportAni(int id, int state);
    // The report of an effect that has nothing to play (by default at once).
    virtual void ReportUnplayed(int id, int state);
    // A self-removing effect that reports on the named event (empty: when the animation
    // completes), or as ReportUnplayed when it has nothing to play.
    void PlayCardEffect(const char* name, eng::Vec2 position, const std::string& animation, int reportId,
                        int reportState, const std::string& eventName);
    // The chosen shape of a VUDU with its voice; reports (reportId, -1).
    void PlayVuduShape(char shape, int reportId);
    // The pick-two arrow turned to a side (0 left, 1 bottom, 2 right, 3 top).
    static void PlaceArrow(SkeletonAnimationExtends* arrow, int side);
    // The reward icons fly from the centre to target over a dimmed panel named panelName;
    // reports (reportId, 0) when the panel has faded.
    void FlyTaskReward(eng::Vec2 target, bool coins, const char* panelName, int reportId);

    QZIGameCallBack* m_pCallBack = nullptr;
};

// A skeleton of "<base>.skel" and "<base>.atlas".
SkeletonAnimationExtends* effectSkeleton(const std::string& base, bool autoRemove);

} // namespace ns_vudu_common
