#pragma once

#include <string>

#include "engine/2d/Texture2D.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

// A rectangle of a texture in points, as cut from a sheet: possibly rotated in the sheet,
// trimmed (offset from the original's centre) from an original size.
class SpriteFrame : public Ref {
public:
    // Texture loaded through the texture cache; null when the picture is missing.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return m_texture; }
    void setTexture(Texture2D* texture);
    // Key of the texture in the cache (or the texture's path).
    const std::string& getTextureFilename() const { return m_textureFilename; }

    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    Rect getRectInPixels() const;
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    Vec2 getOffsetInPixels() const;
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }
    Size getOriginalSizeInPixels() const;
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; m_hasAnchorPoint = true; }
    bool hasAnchorPoint() const { return m_hasAnchorPoint; }

    // Autoreleased copy sharing the texture.
    SpriteFrame* clone() const;

private:
    Texture2D* m_texture = nullptr;
    std::string m_textureFilename;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
    Vec2 m_anchorPoint;
    bool m_hasAnchorPoint = false;
};

} // namespace eng
