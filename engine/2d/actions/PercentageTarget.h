#pragma once

namespace eng {

// A node that shows a percentage (0..100), driven by ProgressTo and ProgressFromTo.
class PercentageTarget {
public:
    virtual ~PercentageTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

} // namespace eng
