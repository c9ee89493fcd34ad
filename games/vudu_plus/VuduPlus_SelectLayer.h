#pragma once

#include "games/vudu_common/VuduShapeChooser.h"

namespace ns_vudu_plus {

// After the own VUDU: five shapes to choose from; the choice goes to the game view, then the
// layer plays its closing animation and leaves.
class VuduPlus_SelectLayer : public ns_vudu_common::VuduShapeChooser {
public:
    static constexpr int kAreaCount = kChoiceCount;
    static constexpr int kGuideIndex = 4;

    VuduPlus_SelectLayer();
    static VuduPlus_SelectLayer* create();

    const char* GetLogClassName() const override { return "VuduPlus_SelectLayer"; }

    void OnClickColor(eng::Ref* sender, int index) override;
    // The shape countdown ran out: an area picked at random (rand() % 5) as if tapped.
    void OnTimeOut();
    // The shape of a touch area from the left (square, cross, star, circle, triangle); -1 outside.
    static int ShapeOfArea(int index);

protected:
    eng::spine::SkeletonAnimation* CreateSelectAni() override;
    void ShowGuide(const eng::Size& win) override;

private:
    void Finish();

    bool m_bFinished = false;
};

} // namespace ns_vudu_plus
