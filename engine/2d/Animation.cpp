/*
 * Builds frame animations from sprite frames, ready-made animation frames or picture files. Sprite
 * frames, whether passed as a list, read from a file or cut from a texture, go through
 * addSpriteFrame, which wraps each in an AnimationFrame of one unit. Ready-made frames go through
 * setFrames instead and keep their own units. Both routes keep m_totalDelayUnits in step with the
 * list, since getDuration multiplies that sum by the delay per unit.
 */
#include "engine/2d/Animation.h"

#include "engine/2d/TextureCache.h"

namespace eng {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo)
{
    return createAutoreleased<AnimationFrame>(frame, delayUnits, userInfo);
}

AnimationFrame::~AnimationFrame()
{
    if (m_frame) m_frame->release();
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits, const ValueMap& userInfo)
{
    setSpriteFrame(frame);
    m_delayUnits = delayUnits;
    m_userInfo = userInfo;
    return true;
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame)
{
    // Retaining before releasing keeps the object alive when the same frame is set again and this
    // was its last reference.
    if (frame) frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
}

AnimationFrame* AnimationFrame::clone() const
{
    // The sprite frame is cloned too, unlike in Animation::clone, where the copy holds the same
    // AnimationFrame objects.
    SpriteFrame* frame = m_frame ? m_frame->clone() : nullptr;
    return create(frame, m_delayUnits, m_userInfo);
}

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    Animation* animation = create();
    animation->initWithSpriteFrames(frames, delay, loops);
    return animation;
}

Animation* Animation::create(const Vector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    Animation* animation = create();
    animation->initWithAnimationFrames(frames, delayPerUnit, loops);
    return animation;
}

bool Animation::init()
{
    return true;
}

bool Animation::initWithSpriteFrames(const Vector<SpriteFrame*>& frames, float delay, unsigned int loops)
{
    m_delayPerUnit = delay;
    m_loops = loops;
    // Both the list and the sum are reset, because addSpriteFrame adds to them; a second init
    // would otherwise append.
    m_frames = Vector<AnimationFrame*>();
    m_totalDelayUnits = 0;
    for (SpriteFrame* frame : frames) addSpriteFrame(frame);
    return true;
}

bool Animation::initWithAnimationFrames(const Vector<AnimationFrame*>& frames, float delayPerUnit,
                                        unsigned int loops)
{
    m_delayPerUnit = delayPerUnit;
    m_loops = loops;
    setFrames(frames);
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return;
    m_frames.pushBack(AnimationFrame::create(frame, 1));
    m_totalDelayUnits += 1;
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture) addSpriteFrameWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Animation::setFrames(const Vector<AnimationFrame*>& frames)
{
    m_frames = frames;
    m_totalDelayUnits = 0;
    // Frames of 1, 2 and 1 units sum to 4; at 0.1 per unit one loop lasts 0.4.
    for (AnimationFrame* frame : m_frames) m_totalDelayUnits += frame->getDelayUnits();
}

Animation* Animation::clone() const
{
    Animation* copy = create(m_frames, m_delayPerUnit, m_loops);
    // create() takes no restore flag, so it is carried over separately.
    copy->setRestoreOriginalFrame(m_restoreOriginalFrame);
    return copy;
}

} // namespace eng
