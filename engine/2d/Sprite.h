#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/Texture2D.h"

namespace eng {

class SpriteBatchNode;

// A textured rectangle. Nothing is drawn; texture, rectangle, flips and blend function are kept.
class Sprite : public Node {
public:
    // An empty sprite without texture.
    static Sprite* create();
    // Null when the picture is missing (the texture cache logs it).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the frame is not cached.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite() = default;
    ~Sprite() override;

    bool init() override;
    // Every initialiser ends in initWithTexture(texture, rect), so subclasses can hook it.
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // Also takes the texture's whole size as rectangle when the sprite had no texture.
    virtual void setTexture(Texture2D* texture);
    // Keeps the current texture when the picture is missing.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return m_texture; }

    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    // Position of the trimmed rectangle inside the content size.
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // Keeps the current frame when the name is not cached.
    void setSpriteFrame(const std::string& name);
    // The frame last set, or an autoreleased one describing the current texture and rectangle.
    SpriteFrame* getSpriteFrame() const;
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

    // Set by the batch node that holds this sprite.
    void setBatchNode(SpriteBatchNode* batch) { m_batchNode = batch; }
    SpriteBatchNode* getBatchNode() const { return m_batchNode; }

protected:
    void updateBlendFunc();

    Texture2D* m_texture = nullptr;
    SpriteFrame* m_spriteFrame = nullptr;
    Rect m_rect;
    bool m_rectRotated = false;
    Vec2 m_unflippedOffsetPositionFromCenter;
    Vec2 m_offsetPosition;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    SpriteBatchNode* m_batchNode = nullptr;
};

} // namespace eng
