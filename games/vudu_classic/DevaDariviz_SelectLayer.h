#pragma once

#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_vudu_classic {

// After the own VUDU: five shapes to choose from; the choice goes to the game view.
class DevaDariviz_SelectLayer : public BasePopView {
public:
    static constexpr const char* kName = "SelectColorLayer";
    static constexpr int kShapeCount = 5;

    DevaDariviz_SelectLayer();
    static DevaDariviz_SelectLayer* create();

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void OneGameReset() {}
    void onEnter() override;
    void onExit() override;
    const char* GetLogClassName() const override { return "DevaDariviz_SelectLayer"; }

    void OnClickColor(eng::Ref* sender, int index);
    // The shape of a button from the left (square, cross, star, circle, triangle); -1 outside.
    static int ShapeOfButton(int index);

    eng::spine::SkeletonAnimation* GetSelectAni() const { return m_pSelectAni; }
    bool IsSelected() const { return m_bSelected; }

private:
    void ReportAni(int state);
    void Finish();

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::spine::SkeletonAnimation* m_pSelectAni = nullptr;
    bool m_bSelected = false;
};

} // namespace ns_vudu_classic
