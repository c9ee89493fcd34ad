/*
 * Describes a piece of a texture in points and holds a reference to that texture. The creation
 * paths meet in createWithTexture; init stores the geometry, and setTexture handles the reference
 * and the file name. The pixel getters multiply the stored points by the director's scale at each
 * call, so their results follow a change of scale.
 */
#include "engine/2d/SpriteFrame.h"

#include "engine/2d/Director.h"
#include "engine/2d/TextureCache.h"

namespace eng {

namespace {

float contentScale()
{
    Director* director = Director::peekInstance();
    float factor = director ? director->getContentScaleFactor() : 1.0f;
    // Without a director, or with a factor of zero or less, points and pixels count as equal.
    return factor > 0 ? factor : 1.0f;
}

} // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    return create(filename, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    return createAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame()
{
    if (m_texture) m_texture->release();
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize)
{
    if (texture == nullptr) return false;
    setTexture(texture);
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

void SpriteFrame::setTexture(Texture2D* texture)
{
    if (texture == m_texture) return;
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    // Null is accepted here, unlike in init, and leaves the name empty.
    m_textureFilename.clear();
    if (m_texture) {
        TextureCache* cache = TextureCache::peekInstance();
        m_textureFilename = cache ? cache->getTextureFilePath(m_texture) : std::string();
        // The texture's own path stands in when there is no cache or the cache gives no path.
        if (m_textureFilename.empty()) m_textureFilename = m_texture->getPath();
    }
}

Rect SpriteFrame::getRectInPixels() const
{
    // With a factor of 2, origin (10, 5) and size 30 x 20 become (20, 10) and 60 x 40.
    float f = contentScale();
    return Rect(m_rect.origin * f, m_rect.size * f);
}

Vec2 SpriteFrame::getOffsetInPixels() const
{
    return m_offset * contentScale();
}

Size SpriteFrame::getOriginalSizeInPixels() const
{
    return m_originalSize * contentScale();
}

SpriteFrame* SpriteFrame::clone() const
{
    SpriteFrame* copy = createWithTexture(m_texture, m_rect, m_rotated, m_offset, m_originalSize);
    // setAnchorPoint also raises the flag, so without this check the copy would report an anchor
    // that was never set.
    if (copy && m_hasAnchorPoint) copy->setAnchorPoint(m_anchorPoint);
    return copy;
}

} // namespace eng
