/*
 * Holds the settings of a scrolling widget, the state of the current drag and at most one timed
 * scroll. Calls that add, find or remove children are passed on to the inner container, so users
 * can treat the view as an ordinary parent. Subclasses adapt it through protected virtual methods:
 * the press, move and release steps, the end of a timed scroll, and a layout refresh before
 * geometry is read. The geometry and child methods use the inner container without a check, so
 * init must have succeeded first.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Layout.h"

namespace eng::ui {

// Scrollable view: children live in an inner container moved by drags and timed scrolls.
// Inner position bounds: x in [view w - inner w, 0], y in [view h - inner h, 0].
class ScrollView : public Layout {
public:
    ScrollView();
    // Axes a drag may move along. Jumps and timed scrolls don't consult it.
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // The order matters to m_ccsCallback, which gets the value as an integer: SCROLL_TO_TOP is 0,
    // SCROLLING is 4 and AUTOSCROLL_ENDED is 12.
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;

    static constexpr float BOUNCE_BACK_DURATION = 0.3f;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    // Takes effect from the next drag movement; the current position isn't changed.
    virtual void setDirection(Direction direction) { m_direction = direction; }
    Direction getDirection() const { return m_direction; }

    // Null until init. Moving or resizing the container directly bypasses the bounds and the
    // scroll events.
    Layout* getInnerContainer() const { return m_innerContainer; }
    // Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Doesn't clamp: a position outside the bounds is taken as given, and raises the scroll events
    // if it differs from the current one.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // --- immediate moves ---
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 = top, 100 = bottom.
    void jumpToPercentVertical(float percent);
    // 0 = left, 100 = right.
    void jumpToPercentHorizontal(float percent);
    // x is the horizontal percentage and y the vertical one, so (0, 0) is the top-left corner.
    void jumpToPercentBothDirection(const Vec2& percent);

    // --- timed moves (cubic ease-out when attenuated, ending exactly on the target) ---
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);
    bool isAutoScrolling() const { return m_autoScrolling; }
    // Halts the container where it is, without AUTOSCROLL_ENDED; that event marks a scroll that
    // reached its target.
    void stopAutoScroll();
    void stopScroll() { stopAutoScroll(); }

    // --- bounce, inertia and scroll bar (inertia and bar are stored only) ---
    void setBounceEnabled(bool enabled) { m_bounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { m_inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_inertiaEnabled; }
    void setInertiaSpeedScale(float scale) { m_inertiaSpeedScale = scale; }
    float getInertiaSpeedScale() const { return m_inertiaSpeedScale; }
    void setInertiaTimeScale(float scale) { m_inertiaTimeScale = scale; }
    float getInertiaTimeScale() const { return m_inertiaTimeScale; }
    void setScrollBarEnabled(bool enabled) { m_scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return m_scrollBarEnabled; }
    void setScrollBarAutoHideEnabled(bool enabled) { m_scrollBarAutoHide = enabled; }
    bool isScrollBarAutoHideEnabled() const { return m_scrollBarAutoHide; }
    void setScrollBarWidth(float width) { m_scrollBarWidth = width; }
    float getScrollBarWidth() const { return m_scrollBarWidth; }
    void setScrollBarColor(const Color3B& color) { m_scrollBarColor = color; }
    const Color3B& getScrollBarColor() const { return m_scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity) { m_scrollBarOpacity = opacity; }
    uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }
    void setScrollBarPositionFromCorner(const Vec2& position) { m_scrollBarCorner = position; }
    const Vec2& getScrollBarPositionFromCorner() const { return m_scrollBarCorner; }

    // Holds one listener: a second call replaces the first, and an empty function removes it.
    void addEventListener(const ccScrollViewCallback& callback) { m_scrollCallback = callback; }

    // Children go to the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const Vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void onEnter() override;
    std::string getDescription() const override { return "ScrollView"; }

    // Bounds of the inner container position.
    float getMinInnerX() const;
    float getMinInnerY() const;
    // Compares exactly, which works because clamping returns a coordinate within range unchanged.
    bool isOutOfBounds() const;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    // These three steps serve both the view's own touches and child touches seen by
    // interceptTouchEvent, so an override covers both routes.
    virtual void handlePressLogic(Touch* touch);
    virtual void handleMoveLogic(Touch* touch);
    virtual void handleReleaseLogic(Touch* touch);
    // Called when a timed scroll reaches its end.
    virtual void onAutoScrollFinished() {}
    // Refreshes a pending layout before geometry is read (list views).
    virtual void refreshLayoutIfNeeded() const {}

    Vec2 clampToBounds(const Vec2& position) const;
    Vec2 flattenToDirection(const Vec2& delta) const;
    void moveInnerBy(const Vec2& delta);
    void setInnerPosition(const Vec2& position, bool raiseEvents);
    void startAutoScrollTo(const Vec2& target, float time, bool attenuated);
    void startBounceBackIfNeeded();
    void raiseEdgeEvents(const Vec2& previous);
    void raise(EventType type);

    Layout* m_innerContainer = nullptr;
    Direction m_direction = Direction::VERTICAL;
    // When off, drags stop at the edges; when on, content can be pulled past them and returns on
    // release.
    bool m_bounceEnabled = false;
    bool m_inertiaEnabled = true;
    float m_inertiaSpeedScale = 1;
    float m_inertiaTimeScale = 1;
    bool m_scrollBarEnabled = true;
    bool m_scrollBarAutoHide = true;
    float m_scrollBarWidth = 4;
    Color3B m_scrollBarColor = Color3B(52, 65, 87);
    uint8_t m_scrollBarOpacity = 100;
    Vec2 m_scrollBarCorner = Vec2(20, 20);

    // Set by a press and cleared by the first release or cancel; moves and releases are ignored
    // while it is false.
    bool m_touchDown = false;
    // Only true while m_touchDown is; set at the first movement along an allowed axis.
    bool m_dragging = false;
    // Taken from the touch's location, not in the view's own space; each delta is measured from
    // here.
    Vec2 m_lastTouchPosition;

    bool m_autoScrolling = false;
    bool m_autoScrollAttenuated = true;
    bool m_autoScrollIsBounce = false;
    // Start, target, duration and start time fix the whole path, so update works out each position
    // from the clock and ignores dt.
    Vec2 m_autoScrollStart;
    Vec2 m_autoScrollTarget;
    // Zero or more; zero means the target is reached at the next update.
    double m_autoScrollDuration = 0;
    double m_autoScrollStartTime = 0;

    ccScrollViewCallback m_scrollCallback;
};

} // namespace eng::ui
