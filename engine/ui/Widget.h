#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;
} // namespace eng

namespace eng::ui {

// Base of every widget: touch handling, enabled and bright state, click cool-down, cloning,
// and a second list of "protected" children (the widget's own renderers) kept out of getChildren().
class Widget : public Node {
public:
    Widget();
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class PositionType { ABSOLUTE, PERCENT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;
    using ccWidgetEventCallback = std::function<void(Ref*, int)>;

    // Drag distance after which a scroll container takes a touch from its child.
    static constexpr float CHILD_FOCUS_CANCEL_OFFSET = 10.0f;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- state ---
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setBright(bool bright);
    bool isBright() const { return m_bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return m_brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlight; }

    // --- touch ---
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }
    void addTouchEventListener(const ccWidgetTouchCallback& callback) { m_touchCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { m_clickCallback = callback; }
    void addCCSEventListener(const ccWidgetEventCallback& callback) { m_ccsCallback = callback; }
    // A click within ms of the last accepted click is dropped; touch events still arrive.
    void setCoolTime(int milliseconds) { m_coolTimeMs = milliseconds; }
    int getCoolTime() const { return m_coolTimeMs; }

    // World point inside this widget's bounds.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Every clipping widget above this one contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;
    // Visible with all ancestors, enabled with all ancestors and touch-enabled.
    bool isTouchable() const;
    // Containers that clip their children override this.
    virtual bool isClippingEnabled() const { return false; }

    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // Handlers of this widget's touch listener (public so input helpers can drive them).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A child passes its touch phases up; scroll containers use them to take over drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Sends CANCELED now; later phases of the current touch only go to the parents.
    void cancelCurrentTouch();
    bool isTouchCancelledByParent() const { return m_touchCancelled; }
    EventListenerTouchOneByOne* getTouchListener() const { return m_touchListener; }

    // --- size ---
    // A nine-slice widget always takes its custom size; the flag asked for comes back when
    // nine-slice is switched off again.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    void setContentSize(const Size& size) override;
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getCustomSize() const { return m_customSize; }
    virtual Size getVirtualRendererSize() const;
    virtual Node* getVirtualRenderer() { return this; }
    Rect getWorldRect() const;

    void setSizeType(SizeType type) { m_sizeType = type; }
    SizeType getSizeType() const { return m_sizeType; }
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return m_sizePercent; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return m_positionPercent; }
    // Applies percent size and position against the parent size.
    virtual void updateSizeAndPosition(const Size& parentSize);

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return m_flippedY; }

    // Names used by editor layouts.
    void setCallbackName(const std::string& name) { m_callbackName = name; }
    const std::string& getCallbackName() const { return m_callbackName; }
    void setCallbackType(const std::string& type) { m_callbackType = type; }
    const std::string& getCallbackType() const { return m_callbackType; }
    void setActionTag(int tag) { m_actionTag = tag; }
    int getActionTag() const { return m_actionTag; }
    virtual std::string getDescription() const { return "Widget"; }

    // Deep copy: properties, names, tags, widget children and listeners.
    Widget* clone();

    // --- protected children (renderers) ---
    void addProtectedChild(Node* child, int localZOrder = 0, int tag = INVALID_TAG);
    void removeProtectedChild(Node* child, bool cleanup = true);
    void removeAllProtectedChildren();
    Node* getProtectedChildByTag(int tag) const;
    const Vector<Node*>& getProtectedChildren() const { return m_protectedChildren; }

    void removeChild(Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCascadeOpacityEnabled(bool enabled) override;
    void setCascadeColorEnabled(bool enabled) override;

    // The closest ancestor that is a widget.
    Widget* getWidgetParent() const;

protected:

    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* model);
    virtual void copyClonedWidgetChildren(Widget* model);
    void copyProperties(Widget* model);

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void onSizeChanged() {}
    virtual void adaptRenderers() {}
    virtual void flipRenderers() {}
    // Content size follows the picture when ignoring custom sizes.
    void updateContentSizeWithTextureSize(const Size& size);
    // After m_scale9Enabled changed: nine-slice takes the custom size, else the earlier flag returns.
    void applyScale9SizeRule();
    // A centred text renderer under the widget's children; the widget's size follows the text.
    Label* addTextRenderer(const std::string& fontName, float fontSize);
    void setIgnoreSize(bool ignore);

    void pushDownEvent();
    void moveEvent();
    void releaseUpEvent();
    void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    bool acceptClickNow();

    void createTouchListener();
    void dropTouchListener();

    bool m_enabled = true;
    bool m_bright = true;
    bool m_touchEnabled = false;
    bool m_swallowTouches = true;
    bool m_propagateTouchEvents = true;
    bool m_highlight = false;
    bool m_hitted = false;
    bool m_touchCancelled = false;
    bool m_ignoreSize = false;
    bool m_scale9Enabled = false;
    bool m_prevIgnoreSize = true;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BrightStyle m_brightStyle = BrightStyle::NONE;
    Size m_customSize;
    SizeType m_sizeType = SizeType::ABSOLUTE;
    Vec2 m_sizePercent;
    PositionType m_positionType = PositionType::ABSOLUTE;
    Vec2 m_positionPercent;

    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;

    ccWidgetTouchCallback m_touchCallback;
    ccWidgetClickCallback m_clickCallback;
    ccWidgetEventCallback m_ccsCallback;
    int m_coolTimeMs = 0;
    double m_lastClickMs = 0;
    bool m_hasClicked = false;

    std::string m_callbackName;
    std::string m_callbackType;
    int m_actionTag = 0;

    EventListenerTouchOneByOne* m_touchListener = nullptr;
    Vector<Node*> m_protectedChildren;
};

} // namespace eng::ui
