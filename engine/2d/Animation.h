#pragma once

#include "engine/2d/SpriteFrame.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/base/Vector.h"

namespace eng {

// One frame of an animation: a sprite frame shown for delayUnits × the animation's delay per unit.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo = ValueMap());

    AnimationFrame() = default;
    ~AnimationFrame() override;
    bool init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo);

    SpriteFrame* getSpriteFrame() const { return m_frame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return m_delayUnits; }
    void setDelayUnits(float units) { m_delayUnits = units; }
    const ValueMap& getUserInfo() const { return m_userInfo; }
    void setUserInfo(const ValueMap& info) { m_userInfo = info; }
    AnimationFrame* clone() const;

private:
    SpriteFrame* m_frame = nullptr;
    float m_delayUnits = 1;
    ValueMap m_userInfo;
};

// A sequence of sprite frames; one run lasts total delay units × delay per unit.
class Animation : public Ref {
public:
    static Animation* create();
    // Each frame gets one delay unit.
    static Animation* createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay = 0,
                                             unsigned int loops = 1);
    static Animation* create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);

    bool init();
    bool initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops);
    bool initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops);

    void addSpriteFrame(SpriteFrame* frame);
    // Null-safe: a missing picture adds nothing.
    void addSpriteFrameWithFile(const std::string& filename);
    void addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect);

    const Vector<AnimationFrame*>& getFrames() const { return m_frames; }
    void setFrames(const Vector<AnimationFrame*>& frames);
    float getTotalDelayUnits() const { return m_totalDelayUnits; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    // Duration of one loop.
    float getDuration() const { return m_totalDelayUnits * m_delayPerUnit; }
    unsigned int getLoops() const { return m_loops; }
    void setLoops(unsigned int loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

    // Autoreleased copy sharing the frames.
    Animation* clone() const;

private:
    Vector<AnimationFrame*> m_frames;
    float m_totalDelayUnits = 0;
    float m_delayPerUnit = 0;
    unsigned int m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

} // namespace eng
