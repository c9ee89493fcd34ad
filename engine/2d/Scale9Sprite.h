#pragma once

#include <string>

#include "engine/2d/Node.h"
#include "engine/2d/SpriteFrame.h"

namespace eng {

// A nine-slice picture: the corners keep their size, the edges and centre stretch to the
// content size. The cap insets (centre rectangle, in the original picture's points) stay
// when the picture changes.
class Scale9Sprite : public Node {
public:
    enum class State { NORMAL, GRAY };

    static Scale9Sprite* create();
    // Null when the picture is missing.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    // Null when the frame is not cached.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    Scale9Sprite() = default;
    ~Scale9Sprite() override;

    bool init() override;
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);

    // Keeps the cap insets; the content size stays unless it was never set.
    virtual bool setSpriteFrame(SpriteFrame* frame);
    bool setSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    Texture2D* getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }
    // Size of the picture before stretching.
    Size getOriginalSize() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    void setCapInsets(const Rect& capInsets) { m_capInsets = capInsets; }
    const Rect& getCapInsets() const { return m_capInsets; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    float getInsetLeft() const { return m_capInsets.origin.x; }
    float getInsetTop() const { return m_capInsets.origin.y; }
    float getInsetRight() const;
    float getInsetBottom() const;

    void setScale9Enabled(bool enabled) { m_scale9Enabled = enabled; }
    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setState(State state) { m_state = state; }
    State getState() const { return m_state; }

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedY() const { return m_flippedY; }
    void setBlendFunc(const BlendFunc& blend) { m_blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

private:
    void setInsets(float left, float top, float right, float bottom);

    SpriteFrame* m_frame = nullptr;
    Rect m_capInsets;
    bool m_preferredSizeSet = false;
    bool m_scale9Enabled = true;
    State m_state = State::NORMAL;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
};

} // namespace eng
