/*
 * Turns progress over the whole action into a frame index and shows that frame on a sprite.
 * setAnimation() precomputes where each frame starts within one loop, and update() splits the
 * progress into a loop number and a position in that loop, then looks the frame up. The sprite is
 * touched just when the index changes or a new loop begins. The animation and the saved original
 * frame are held by manual retain and release.
 */
#include "engine/2d/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Animation.h"
#include "engine/2d/Sprite.h"

namespace eng {

namespace {

// A loop count of 0 plays once, which also keeps the duration from being multiplied by zero.
unsigned int loopsOf(const Animation* animation) { return std::max(1u, animation->getLoops()); }

} // namespace

Animate* Animate::create(Animation* animation)
{
    if (!animation)
        return nullptr;
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    setAnimation(animation);
    return initWithDuration(static_cast<float>(static_cast<double>(animation->getDuration()) * loopsOf(animation)));
}

Animate::~Animate()
{
    releaseOriginalFrame();
    if (m_animation)
        m_animation->release();
}

void Animate::setAnimation(Animation* animation)
{
    if (!animation || animation == m_animation)
        return;
    // Retained before the old one is released, in case the old animation holds the last reference
    // to something the new one needs.
    animation->retain();
    if (m_animation)
        m_animation->release();
    m_animation = animation;
    computeSplits();
}

void Animate::computeSplits()
{
    m_splits.clear();
    double total = m_animation->getTotalDelayUnits();
    double units = 0;
    for (AnimationFrame* frame : m_animation->getFrames()) {
        // Delay units 1, 2, 1 with a total of 4 give the starts 0, 0.25 and 0.75. With a total of
        // 0 each start is 0, so lookups land on the last frame.
        m_splits.push_back(total > 0 ? units / total : 0.0);
        units += frame->getDelayUnits();
    }
}

void Animate::releaseOriginalFrame()
{
    if (m_originalFrame)
        m_originalFrame->release();
    // Cleared so that start, stop and the destructor can each call this without releasing twice.
    m_originalFrame = nullptr;
}

void Animate::startWithTarget(Node* target)
{
    m_sprite.forget(); // a new target may sit where a freed one was
    ActionInterval::startWithTarget(target);
    m_currentFrame = -1;
    m_executedLoops = 0;
    releaseOriginalFrame();
    Sprite* sprite = m_sprite.of(target);
    if (sprite && m_animation->getRestoreOriginalFrame()) {
        // Saved before the first update() replaces it.
        m_originalFrame = sprite->getSpriteFrame();
        if (m_originalFrame)
            m_originalFrame->retain();
    }
}

void Animate::stop()
{
    Sprite* sprite = m_sprite.of(m_target);
    // Must come before the base stop(), while m_target still names the node of this run.
    if (sprite && m_originalFrame && m_animation->getRestoreOriginalFrame())
        sprite->setSpriteFrame(m_originalFrame);
    releaseOriginalFrame();
    ActionInterval::stop();
}

// The last frame whose start is at or before the loop-local time.
int Animate::frameAt(double local) const
{
    // With starts 0, 0.25 and 0.75, a local time of 0.5 finds the third entry, and one less gives
    // index 1.
    auto it = std::upper_bound(m_splits.begin(), m_splits.end(), local);
    return std::max(0, static_cast<int>(it - m_splits.begin()) - 1);
}

void Animate::update(float t)
{
    Sprite* sprite = m_sprite.of(m_target);
    const Vector<AnimationFrame*>& frames = m_animation->getFrames();
    if (!sprite || frames.empty())
        return;
    // At t = 1 the position stays at the end of the loop, so the last frame remains instead of
    // wrapping to the first.
    double local = 1.0;
    if (t < 1.0f) {
        // With 2 loops, t = 0.6 scales to 1.2: loop 1, local time 0.2.
        double scaled = std::max(0.0, static_cast<double>(t)) * loopsOf(m_animation);
        auto loop = static_cast<unsigned int>(std::floor(scaled));
        if (loop > m_executedLoops) {
            m_executedLoops = loop;
            // Forces the frame to be set again in each new loop, even when its index is unchanged.
            m_currentFrame = -1;
        }
        local = scaled - loop;
    }
    int index = frameAt(local);
    if (index == m_currentFrame)
        return;
    m_currentFrame = index;
    if (SpriteFrame* frame = frames.at(static_cast<std::size_t>(index))->getSpriteFrame())
        sprite->setSpriteFrame(frame);
}

Animate* Animate::clone() const { return create(m_animation->clone()); }

Animate* Animate::reverse() const
{
    Vector<AnimationFrame*> reversed;
    const auto& frames = m_animation->getFrames().data();
    // Frames are cloned, so the reversed animation shares no AnimationFrame objects with this one.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        reversed.pushBack((*it)->clone());
    Animation* back = Animation::create(reversed, m_animation->getDelayPerUnit(), m_animation->getLoops());
    back->setRestoreOriginalFrame(m_animation->getRestoreOriginalFrame());
    return create(back);
}

} // namespace eng
