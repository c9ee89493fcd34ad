#pragma once

#include "engine/base/Types.h"
#include "scene/BasePopView.h"

class QZIGameCallBack;

namespace eng::spine {
class SkeletonAnimation;
}

namespace ns_vudu_common {

// The shape request after the own VUDU: the shapes' animation over a dark mask and five touch
// areas from the left. The games decide what a tap does.
class VuduShapeChooser : public BasePopView {
public:
    static constexpr const char* kName = "SelectColorLayer";
    static constexpr int kChoiceCount = 5;

    // reportId: the animation id the choice is reported with.
    explicit VuduShapeChooser(int reportId);

    void initCallback(QZIGameCallBack* callback) { m_pCallBack = callback; }
    void OneGameReset() {}
    void onEnter() override;
    void onExit() override;

    virtual void OnClickColor(eng::Ref* sender, int index) = 0;

    eng::spine::SkeletonAnimation* GetSelectAni() const { return m_pSelectAni; }
    bool IsSelected() const { return m_bSelected; }

protected:
    virtual eng::spine::SkeletonAnimation* CreateSelectAni() = 0;
    // Called on every entry after the areas are there.
    virtual void ShowGuide(const eng::Size& win);
    // A tap the layer takes: not chosen yet and on an area.
    bool TakesTap(int index);
    void ReportAni(int state);

    QZIGameCallBack* m_pCallBack = nullptr;
    eng::spine::SkeletonAnimation* m_pSelectAni = nullptr;
    bool m_bSelected = false;

private:
    int m_iReportId;
};

} // namespace ns_vudu_common
