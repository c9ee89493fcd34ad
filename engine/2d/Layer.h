#pragma once

#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Types.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"

namespace eng {

class Event;
class EventListener;
class EventListenerKeyboard;

// A full-screen node with optional touch and keyboard handling through virtual handlers.
class Layer : public Node {
public:
    Layer();
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // Default mode: all at once; swallowing applies to one-by-one mode.
    virtual void setTouchEnabled(bool enabled);
    // The app's switch: the second flag is only stored; the third decides whether the touch
    // manager may switch this layer's touches off.
    virtual void setTouchEnabled(bool enabled, bool flag2, bool registerWithTouchManager);
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool getTouchFlag2() const { return m_touchFlag2; }
    bool isRegisteredWithTouchManager() const { return m_registerWithTouchManager; }

    virtual void setTouchMode(Touch::DispatchMode mode);
    Touch::DispatchMode getTouchMode() const { return m_touchMode; }
    virtual void setSwallowsTouches(bool swallowsTouches);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    // The current touch listener (null while touches are off).
    EventListener* getTouchListener() const { return m_touchListener; }

    virtual void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardEnabled; }
    // Same listener as the keyboard switch; kept as its own flag.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    // One-by-one handlers; the default claims every touch.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // All-at-once handlers.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);

    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event);
    // The back key arrives here.
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event);

protected:
    void rebuildTouchListener();
    void removeTouchListener();
    void rebuildKeyboardListener();

    bool m_touchEnabled = false;
    bool m_touchFlag2 = false;
    bool m_registerWithTouchManager = true;
    Touch::DispatchMode m_touchMode = Touch::DispatchMode::ALL_AT_ONCE;
    bool m_swallowsTouches = true;
    bool m_keyboardEnabled = false;
    bool m_keypadEnabled = false;
    EventListener* m_touchListener = nullptr;            // retained
    EventListenerKeyboard* m_keyboardListener = nullptr; // retained
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    LayerColor();
    static LayerColor* create();
    // The size defaults to the win size.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    Color4B getColor4B() const;

    void setBlendFunc(const BlendFunc& blendFunc) { m_blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return m_blendFunc; }

private:
    BlendFunc m_blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

} // namespace eng
