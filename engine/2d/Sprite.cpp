/*
 * Builds sprites and keeps their texture, source rectangle, offset and blend function consistent
 * with each other. The factories share one helper that hands out an autoreleased sprite or null,
 * and the initialisers funnel into the three-argument initWithTexture, which resets the state
 * before applying texture and rectangle. Sprite frames are then laid on top through
 * setSpriteFrame. The sprite holds one reference each on its texture and its frame, swapped in the
 * setters and given back in the destructor.
 */
#include "engine/2d/Sprite.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace eng {

namespace {

// Runs the given initialiser on a new sprite. One that fails is deleted directly, because it has
// not yet been handed to the autorelease pool.
template <typename Init>
Sprite* makeSprite(Init init)
{
    Sprite* sprite = new Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Rect wholeTexture(Texture2D* texture)
{
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

} // namespace

Sprite* Sprite::create()
{
    return makeSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return makeSprite([&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // initWithTexture accepts null, as init() relies on that, so a missing texture has to be
    // turned away here.
    if (texture == nullptr) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (texture == nullptr) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return nullptr;
    return makeSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return createWithSpriteFrame(frame);
}

Sprite::~Sprite()
{
    if (m_spriteFrame) m_spriteFrame->release();
    if (m_texture) m_texture->release();
}

bool Sprite::init()
{
    return initWithTexture(nullptr, Rect::ZERO);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    return initWithTexture(texture, rect, false);
}

// Can run again on a used sprite: flips, offset and stored frame are cleared first. The offset
// must be zero before setTextureRect, which adds it to the position it computes.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_flippedX = m_flippedY = false;
    m_unflippedOffsetPositionFromCenter = Vec2::ZERO;
    if (m_spriteFrame) m_spriteFrame->release();
    m_spriteFrame = nullptr;
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return false;
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return false;
    frame->retain(); // an override of initWithTexture may drop the last other reference
    // Passes only texture and rectangle; rotation, trim offset and original size arrive with
    // setSpriteFrame below.
    bool ok = initWithTexture(frame->getTexture(), frame->getRect());
    if (ok) setSpriteFrame(frame);
    frame->release();
    return ok;
}

bool Sprite::initWithSpriteFrameName(const std::string& name)
{
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture2D* texture)
{
    // Setting the same texture again leaves a custom blend function alone, while a real change
    // replaces it.
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    updateBlendFunc();
    // The rectangle decides, not the previous texture: a 32x32 rectangle survives a texture
    // change, an empty one grows to the whole texture.
    if (m_texture && m_rect.size.width <= 0 && m_rect.size.height <= 0) setTextureRect(wholeTexture(m_texture));
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return;
    setTexture(texture);
    // Needed because setTexture keeps a rectangle that is not empty.
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_rectRotated = rotated;
    setContentSize(untrimmedSize);
    m_rect = rect;
    const Size& content = getContentSize();
    // Centres the trimmed rectangle in the content size, then shifts it by the frame's offset. A
    // 20x10 rectangle in a 30x30 size with offset (2, -4) lands at (2 + 5, -4 + 10) = (7, 6).
    m_offsetPosition.x = m_unflippedOffsetPositionFromCenter.x + (content.width - rect.size.width) / 2;
    m_offsetPosition.y = m_unflippedOffsetPositionFromCenter.y + (content.height - rect.size.height) / 2;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return;
    // Retained before the old frame is released, since both may be the same object.
    frame->retain();
    if (m_spriteFrame) m_spriteFrame->release();
    m_spriteFrame = frame;
    // Must precede setTextureRect, which reads it.
    m_unflippedOffsetPositionFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    if (frame->hasAnchorPoint()) setAnchorPoint(frame->getAnchorPoint());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // The stored frame goes stale when texture or rectangle is changed directly, so it is returned
    // only while it still matches.
    if (m_spriteFrame && isFrameDisplayed(m_spriteFrame)) return m_spriteFrame;
    if (m_texture == nullptr) return nullptr;
    return SpriteFrame::createWithTexture(m_texture, m_rect, m_rectRotated, m_unflippedOffsetPositionFromCenter,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (frame == nullptr || m_texture == nullptr) return false;
    // Compares values, so another frame object with equal texture, rectangle and offset also
    // counts as displayed.
    return frame->getTexture() == m_texture && frame->getRect() == m_rect &&
           frame->getOffset() == m_unflippedOffsetPositionFromCenter;
}

void Sprite::updateBlendFunc()
{
    // No texture counts as premultiplied, in line with the member's default.
    bool premultiplied = m_texture == nullptr || m_texture->hasPremultipliedAlpha();
    m_blendFunc = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

} // namespace eng
