/*
 * Holds a sprite frame, the centre rectangle that divides it and the size to stretch it to. Every
 * factory ends in makeScale9, and file or frame input runs through initWithSpriteFrame to
 * setSpriteFrame, which takes ownership and picks the blend. The content size follows each new
 * frame until setContentSize is called from outside; from then on it stays fixed. Edge insets are
 * not stored but converted to and from the centre rectangle using the frame's original size.
 */
#include "engine/2d/Scale9Sprite.h"

#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"

namespace eng {

namespace {

template <typename Init>
Scale9Sprite* makeScale9(Init init)
{
    Scale9Sprite* sprite = new Scale9Sprite();
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    // A failed init leaves the object outside the autorelease pool, so it is deleted directly.
    delete sprite;
    return nullptr;
}

} // namespace

Scale9Sprite* Scale9Sprite::create()
{
    return makeScale9([](Scale9Sprite* s) { return s->init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return create(file, Rect::ZERO, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets)
{
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file)
{
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return makeScale9([&](Scale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (frame == nullptr) return nullptr;
    return makeScale9([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrameName(name, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

Scale9Sprite::~Scale9Sprite()
{
    if (m_frame) m_frame->release();
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (frame == nullptr || !init()) return false;
    m_capInsets = capInsets;
    return setSpriteFrame(frame);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) return false;
    // One positive dimension is enough for rect to be used as given; otherwise the whole texture
    // is taken.
    Rect area = rect.size.width > 0 || rect.size.height > 0 ? rect : Rect(Vec2::ZERO, texture->getContentSize());
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, area), capInsets);
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return false;
    // Retain before release: if the same frame is set again and this node holds the last
    // reference, releasing first would destroy it.
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    if (Texture2D* texture = frame->getTexture()) {
        // A new frame with a texture overrides a blend set earlier, so custom blends must be set
        // afterwards.
        m_blendFunc = texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                       : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    // The base version is called on purpose: this class's override would mark the size as chosen,
    // and later frames could no longer change it.
    if (!m_preferredSizeSet) Node::setContentSize(frame->getOriginalSize());
    return true;
}

bool Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!setSpriteFrame(frame)) return false;
    m_capInsets = capInsets;
    return true;
}

Size Scale9Sprite::getOriginalSize() const
{
    return m_frame ? m_frame->getOriginalSize() : Size::ZERO;
}

void Scale9Sprite::setContentSize(const Size& size)
{
    m_preferredSizeSet = true;
    Node::setContentSize(size);
}

void Scale9Sprite::setInsets(float left, float top, float right, float bottom)
{
    Size original = getOriginalSize();
    // Example: a 100 x 60 original with insets 10, 5, 20, 15 gives Rect(10, 5, 70, 40). Left and
    // top survive a change of picture, but right and bottom are measured anew: at width 120 the
    // right inset reads 40.
    m_capInsets = Rect(left, top, original.width - left - right, original.height - top - bottom);
}

void Scale9Sprite::setInsetLeft(float v)
{
    setInsets(v, getInsetTop(), getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetTop(float v)
{
    setInsets(getInsetLeft(), v, getInsetRight(), getInsetBottom());
}

void Scale9Sprite::setInsetRight(float v)
{
    setInsets(getInsetLeft(), getInsetTop(), v, getInsetBottom());
}

void Scale9Sprite::setInsetBottom(float v)
{
    setInsets(getInsetLeft(), getInsetTop(), getInsetRight(), v);
}

float Scale9Sprite::getInsetRight() const
{
    // Without this, an unset rectangle would report the full picture width as its right inset, and
    // setInsetLeft would carry that into the new rectangle.
    if (m_capInsets.size.width <= 0 && m_capInsets.origin.x <= 0) return 0;
    return getOriginalSize().width - m_capInsets.origin.x - m_capInsets.size.width;
}

float Scale9Sprite::getInsetBottom() const
{
    if (m_capInsets.size.height <= 0 && m_capInsets.origin.y <= 0) return 0;
    return getOriginalSize().height - m_capInsets.origin.y - m_capInsets.size.height;
}

} // namespace eng
