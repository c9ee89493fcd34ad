#pragma once

#include "games/vudu_common/VuduShapeChooser.h"

namespace ns_vudu_classic {

// After the own VUDU: five shapes to choose from; the choice goes to the game view.
class DevaDariviz_SelectLayer : public ns_vudu_common::VuduShapeChooser {
public:
    static constexpr int kShapeCount = kChoiceCount;

    DevaDariviz_SelectLayer();
    static DevaDariviz_SelectLayer* create();

    const char* GetLogClassName() const override { return "DevaDariviz_SelectLayer"; }

    void OnClickColor(eng::Ref* sender, int index) override;
    // The shape of a button from the left (square, cross, star, circle, triangle); -1 outside.
    static int ShapeOfButton(int index);

protected:
    eng::spine::SkeletonAnimation* CreateSelectAni() override;

private:
    void Finish();
};

} // namespace ns_vudu_classic
