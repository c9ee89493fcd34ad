#pragma once

#include <vector>

#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/TargetCast.h"

namespace eng {

class Animation;
class Sprite;
class SpriteFrame;

// Shows the frames of an animation on a sprite over the animation's duration × loops. Other
// targets are left alone. With the animation's restore flag the sprite gets its frame back on stop.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return m_animation; }
    void setAnimation(Animation* animation);
    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return m_currentFrame; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animate* clone() const override;
    Animate* reverse() const override;

private:
    void computeSplits();
    int frameAt(double local) const;
    void releaseOriginalFrame();

    Animation* m_animation = nullptr;
    std::vector<double> m_splits; // start of each frame as a fraction of one loop
    int m_currentFrame = -1;
    unsigned int m_executedLoops = 0;
    SpriteFrame* m_originalFrame = nullptr;
    TargetCast<Sprite> m_sprite;
};

} // namespace eng
