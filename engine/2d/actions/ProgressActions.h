#pragma once

#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/TargetCast.h"

namespace eng {

class PercentageTarget;

// Moves the percentage of a PercentageTarget node from its value at the start to a value.
// Other targets are left alone.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool init(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

protected:
    PercentageTarget* percentageTarget();

    TargetCast<PercentageTarget> m_progress;
    float m_from = 0;
    float m_to = 0;
};

// Moves the percentage between two given values.
class ProgressFromTo : public ProgressTo {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    bool init(float duration, float fromPercent, float toPercent);
    void startWithTarget(Node* target) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

private:
    float m_fixedFrom = 0;
};

} // namespace eng
