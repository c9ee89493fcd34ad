#pragma once

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_vudu_plus {

// After the own VUDU: five shapes to choose from; the choice goes to the game view, then the
// layer plays its closing animation and leaves.
class VuduPlus_SelectLayer : public BasePopView {
public:
    static constexpr const char* kName = "SelectColorLayer";
    static constexpr int kAreaCount = 5;
    static constexpr int kGuideIndex = 4;

    VuduPlus_SelectLayer();
    static VuduPlus_SelectLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void OneGameReset() {}
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "VuduPlus_SelectLayer"; }

    void OnClickColor(eng::Ref* sender, int index);
    // The shape countdown ran out: an area picked at random (rand() % 5) as if tapped.
    void OnTimeOut();
    // The shape of a touch area from the left (square, cross, star, circle, triangle); -1 outside.
    static int ShapeOfArea(int index);

    eng::spine::SkeletonAnimation* GetSelectAni() const { return m_pSelectAni; }
    bool IsSelected() const { return m_bSelected; }

private:
    void ReportAni(int state);
    void Finish();

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::spine::SkeletonAnimation* m_pSelectAni = nullptr;
    bool m_bSelected = false;
    bool m_bFinished = false;
};

} // namespace ns_vudu_plus
