/*
 * Scrolls content by moving one inner container, which holds the children, behind a clipped view.
 * Drags, jumps and timed scrolls all go through setInnerPosition, which moves the container and
 * raises the events; size changes and cloning place it directly and silently. Touches arrive at
 * the view itself or through interceptTouchEvent from child widgets, and both routes share the
 * press, move and release logic. A press stops a running timed scroll, and a release starts one
 * back to the edge if the content is out of bounds. Timed scrolls advance in update, measured by
 * the engine clock.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/events/Touch.h"

namespace eng::ui {

namespace {

// Absorbs rounding when elapsed time is compared with a duration: 0.3f held as a double is about
// 0.300000012, so an elapsed 0.3 would otherwise miss the end by a frame.
constexpr double TIME_TOLERANCE = 1e-6;

// Fast at first, slow toward the end: t = 0.5 gives 1 - 0.125 = 0.875, and t = 1 gives exactly 1.
float cubicEaseOut(float t)
{
    float u = 1.0f - t;
    return 1.0f - u * u * u;
}

double now()
{
    return Clock::getInstance().getEngineTime();
}

} // namespace

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create()
{
    return createAutoreleased<ScrollView>();
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    m_innerContainer = Layout::create();
    m_innerContainer->setAnchorPoint(Vec2(0, 0));
    m_innerContainer->setName("InnerContainer");
    // Added as a protected child because this class's addChild forwards to the inner container,
    // which would make the container its own child.
    addProtectedChild(m_innerContainer, 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // A timed scroll still marked as running needs its update scheduled on entry. Its start time
    // is kept, so engine time passed meanwhile counts as elapsed.
    if (m_autoScrolling)
        scheduleUpdate();
}

// ---------------------------------------------------------------- geometry

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    if (!m_innerContainer)
        return;
    const Size& view = getContentSize();
    const Size& inner = m_innerContainer->getContentSize();
    // The container grows to fill a larger view but doesn't shrink with a smaller one, so
    // getMinInnerX and getMinInnerY stay at or below zero.
    Size grown(std::max(inner.width, view.width), std::max(inner.height, view.height));
    m_innerContainer->setContentSize(grown);
    // Content top-aligned with the view.
    m_innerContainer->setPosition(clampToBounds(Vec2(m_innerContainer->getPositionX(), view.height - grown.height)));
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    const Size& view = getContentSize();
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    // The distance of the content's top edge from the view's top stays the same.
    Size old = m_innerContainer->getContentSize();
    // With a view 100 high and content 300 high at y = -150, the offset is 50. Growing the content
    // to 400 gives y = 100 - 400 + 50 = -250, so the top edge is still 50 above the view's top.
    float topOffset = m_innerContainer->getPositionY() + old.height - view.height;
    m_innerContainer->setContentSize(inner);
    Vec2 position(m_innerContainer->getPositionX(), view.height - inner.height + topOffset);
    m_innerContainer->setPosition(clampToBounds(position));
}

const Size& ScrollView::getInnerContainerSize() const
{
    refreshLayoutIfNeeded();
    return m_innerContainer->getContentSize();
}

void ScrollView::setInnerContainerPosition(const Vec2& position)
{
    refreshLayoutIfNeeded();
    setInnerPosition(position, true);
}

const Vec2& ScrollView::getInnerContainerPosition() const
{
    refreshLayoutIfNeeded();
    return m_innerContainer->getPosition();
}

float ScrollView::getMinInnerX() const
{
    return getContentSize().width - m_innerContainer->getContentSize().width;
}

// A view 100 high with content 300 high gives -200: at y = -200 the top edges coincide, at y = 0
// the bottom edges do.
float ScrollView::getMinInnerY() const
{
    return getContentSize().height - m_innerContainer->getContentSize().height;
}

// Zero is applied last, so content smaller than the view would come out at 0 rather than at a
// positive minimum.
Vec2 ScrollView::clampToBounds(const Vec2& position) const
{
    return Vec2(std::min(0.0f, std::max(getMinInnerX(), position.x)),
                std::min(0.0f, std::max(getMinInnerY(), position.y)));
}

bool ScrollView::isOutOfBounds() const
{
    return clampToBounds(m_innerContainer->getPosition()) != m_innerContainer->getPosition();
}

Vec2 ScrollView::flattenToDirection(const Vec2& delta) const
{
    switch (m_direction) {
    case Direction::VERTICAL: return Vec2(0, delta.y);
    case Direction::HORIZONTAL: return Vec2(delta.x, 0);
    case Direction::BOTH: return delta;
    case Direction::NONE: break;
    }
    return Vec2();
}

// The container moves before the events go out, so listeners see the new position. An unchanged
// position raises nothing.
void ScrollView::setInnerPosition(const Vec2& position, bool raiseEvents)
{
    Vec2 previous = m_innerContainer->getPosition();
    if (previous == position)
        return;
    m_innerContainer->setPosition(position);
    if (!raiseEvents)
        return;
    // A listener may drop the last reference to this view; the extra one keeps it alive until all
    // events are out.
    retain();
    raiseEdgeEvents(previous);
    raise(EventType::SCROLLING);
    raise(EventType::CONTAINER_MOVED);
    release();
}

// Reports an edge only in the step that reaches it. With minY = -200, going from -150 to -200
// raises SCROLL_TO_TOP, while going on to -210 raises nothing.
void ScrollView::raiseEdgeEvents(const Vec2& previous)
{
    const Vec2& p = m_innerContainer->getPosition();
    float minY = getMinInnerY(), minX = getMinInnerX();
    if (p.y != previous.y) {
        if (p.y <= minY && previous.y > minY)
            raise(EventType::SCROLL_TO_TOP);
        if (p.y >= 0 && previous.y < 0)
            raise(EventType::SCROLL_TO_BOTTOM);
    }
    if (p.x != previous.x) {
        if (p.x >= 0 && previous.x < 0)
            raise(EventType::SCROLL_TO_LEFT);
        if (p.x <= minX && previous.x > minX)
            raise(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::raise(EventType type)
{
    if (m_scrollCallback)
        m_scrollCallback(this, type);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(type));
}

// ---------------------------------------------------------------- jumps

void ScrollView::jumpToTop() { setInnerContainerPosition(Vec2(getInnerContainerPosition().x, getMinInnerY())); }
void ScrollView::jumpToBottom() { setInnerContainerPosition(Vec2(getInnerContainerPosition().x, 0)); }
void ScrollView::jumpToLeft() { setInnerContainerPosition(Vec2(0, getInnerContainerPosition().y)); }
void ScrollView::jumpToRight() { setInnerContainerPosition(Vec2(getMinInnerX(), getInnerContainerPosition().y)); }
void ScrollView::jumpToTopLeft() { setInnerContainerPosition(Vec2(0, getMinInnerY())); }
void ScrollView::jumpToTopRight() { setInnerContainerPosition(Vec2(getMinInnerX(), getMinInnerY())); }
void ScrollView::jumpToBottomLeft() { setInnerContainerPosition(Vec2(0, 0)); }
void ScrollView::jumpToBottomRight() { setInnerContainerPosition(Vec2(getMinInnerX(), 0)); }

// y rises from minY at the top to 0 at the bottom: with minY = -200, percent 25 gives -200 + 50 =
// -150.
void ScrollView::jumpToPercentVertical(float percent)
{
    refreshLayoutIfNeeded();
    float minY = getMinInnerY();
    setInnerContainerPosition(Vec2(getInnerContainerPosition().x, minY - minY * percent / 100.0f));
}

// x runs from 0 at the left down to the negative minimum at the right: with -300, percent 50 gives
// -150.
void ScrollView::jumpToPercentHorizontal(float percent)
{
    refreshLayoutIfNeeded();
    setInnerContainerPosition(Vec2(getMinInnerX() * percent / 100.0f, getInnerContainerPosition().y));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    refreshLayoutIfNeeded();
    float minY = getMinInnerY();
    setInnerContainerPosition(Vec2(getMinInnerX() * percent.x / 100.0f, minY - minY * percent.y / 100.0f));
}

// ---------------------------------------------------------------- timed scrolls

void ScrollView::scrollToTop(float time, bool attenuated)
{
    // Refreshed before the bounds are read, because the target is fixed here and isn't recomputed
    // while the scroll runs.
    refreshLayoutIfNeeded();
    startAutoScrollTo(Vec2(m_innerContainer->getPositionX(), getMinInnerY()), time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    startAutoScrollTo(Vec2(m_innerContainer->getPositionX(), 0), time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    startAutoScrollTo(Vec2(0, m_innerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    startAutoScrollTo(Vec2(getMinInnerX(), m_innerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    float minY = getMinInnerY();
    startAutoScrollTo(Vec2(m_innerContainer->getPositionX(), minY - minY * percent / 100.0f), time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    startAutoScrollTo(Vec2(getMinInnerX() * percent / 100.0f, m_innerContainer->getPositionY()), time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated)
{
    refreshLayoutIfNeeded();
    float minY = getMinInnerY();
    startAutoScrollTo(Vec2(getMinInnerX() * percent.x / 100.0f, minY - minY * percent.y / 100.0f), time, attenuated);
}

// Replaces a timed scroll already in progress without raising AUTOSCROLL_ENDED for it, and starts
// from wherever the container is now.
void ScrollView::startAutoScrollTo(const Vec2& target, float time, bool attenuated)
{
    m_autoScrollStart = m_innerContainer->getPosition();
    m_autoScrollTarget = target;
    // A negative time counts as zero; update then takes the scroll as done before it would divide
    // by the duration.
    m_autoScrollDuration = std::max(0.0f, time);
    m_autoScrollStartTime = now();
    m_autoScrollAttenuated = attenuated;
    m_autoScrollIsBounce = false;
    m_autoScrolling = true;
    scheduleUpdate(); // the update only moves an auto-scroll along
    if (m_autoScrollDuration <= 0) {
        // Zero time: lands on the next frame.
        m_autoScrollDuration = 0;
    }
}

void ScrollView::stopAutoScroll()
{
    if (!m_autoScrolling)
        return;
    m_autoScrolling = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt)
{
    Layout::update(dt);
    if (!m_autoScrolling)
        return;
    double elapsed = now() - m_autoScrollStartTime;
    // No engine time has passed since the start, so nothing moves yet; a zero-length scroll goes
    // past this check and finishes.
    if (elapsed <= 0 && m_autoScrollDuration > 0)
        return;
    bool done = elapsed + TIME_TOLERANCE >= m_autoScrollDuration;
    Vec2 position = m_autoScrollTarget;
    if (!done) {
        // From 0 to -200 over 2 units of time, after 1 unit: t = 0.5 gives -100, or -175 when
        // attenuated.
        float t = static_cast<float>(elapsed / m_autoScrollDuration);
        if (m_autoScrollAttenuated)
            t = cubicEaseOut(t);
        position = m_autoScrollStart + (m_autoScrollTarget - m_autoScrollStart) * t;
    }
    retain();
    setInnerPosition(position, true);
    if (done) {
        // Stopped before the end is announced, so a listener or onAutoScrollFinished can start
        // another scroll without it being stopped here.
        stopAutoScroll();
        raise(EventType::AUTOSCROLL_ENDED);
        onAutoScrollFinished();
    }
    release();
}

// ---------------------------------------------------------------- touch logic

void ScrollView::handlePressLogic(Touch* touch)
{
    stopAutoScroll();
    m_touchDown = true;
    m_dragging = false;
    m_lastTouchPosition = touch->getLocation();
}

void ScrollView::handleMoveLogic(Touch* touch)
{
    if (!m_touchDown)
        return;
    Vec2 location = touch->getLocation();
    Vec2 delta = flattenToDirection(location - m_lastTouchPosition);
    m_lastTouchPosition = location;
    if (delta == Vec2())
        return;
    // SCROLLING_BEGAN waits for the first real movement, so a plain tap raises neither it nor
    // SCROLLING_ENDED.
    if (!m_dragging) {
        m_dragging = true;
        raise(EventType::SCROLLING_BEGAN);
    }
    moveInnerBy(delta);
}

void ScrollView::moveInnerBy(const Vec2& delta)
{
    Vec2 target = m_innerContainer->getPosition() + delta;
    if (!m_bounceEnabled) {
        // Without bounce a drag can't leave the bounds: with minY = -200, y = -190 moved by -30
        // stops at -200.
        target = clampToBounds(target);
    } else {
        // Beyond the edges the content follows at half speed.
        Vec2 clamped = clampToBounds(target);
        target = clamped + (target - clamped) * 0.5f;
    }
    setInnerPosition(target, true);
}

void ScrollView::handleReleaseLogic(Touch* touch)
{
    // The first end of a touch clears m_touchDown, so a second report of it through the other
    // touch route does nothing.
    if (!m_touchDown)
        return;
    m_lastTouchPosition = touch->getLocation();
    m_touchDown = false;
    retain();
    if (m_dragging) {
        m_dragging = false;
        raise(EventType::SCROLLING_ENDED);
    }
    // Runs even without a drag, since the press may have stopped a bounce halfway.
    startBounceBackIfNeeded();
    release();
}

// Chooses the events by the side crossed: with minY = -200, y = -220 gives the target -200 and
// BOUNCE_TOP, and y = 15 gives 0 and BOUNCE_BOTTOM. Both axes can return together in one scroll.
void ScrollView::startBounceBackIfNeeded()
{
    if (!isOutOfBounds())
        return;
    Vec2 position = m_innerContainer->getPosition();
    Vec2 target = clampToBounds(position);
    if (position.y < target.y)
        raise(EventType::BOUNCE_TOP);
    else if (position.y > target.y)
        raise(EventType::BOUNCE_BOTTOM);
    if (position.x > target.x)
        raise(EventType::BOUNCE_LEFT);
    else if (position.x < target.x)
        raise(EventType::BOUNCE_RIGHT);
    startAutoScrollTo(target, BOUNCE_BACK_DURATION, true);
    // Set last, because startAutoScrollTo clears the flag.
    m_autoScrollIsBounce = true;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event)
{
    bool claimed = Layout::onTouchBegan(touch, event);
    // A touch not recorded here is ignored by the later move and release steps, which check
    // m_touchDown.
    if (claimed && m_hitted)
        handlePressLogic(touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event)
{
    Layout::onTouchMoved(touch, event);
    handleMoveLogic(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event)
{
    Layout::onTouchEnded(touch, event);
    handleReleaseLogic(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event)
{
    Layout::onTouchCancelled(touch, event);
    handleReleaseLogic(touch);
}

// Lets a drag that starts on a child scroll the view. Short moves stay with the child; past
// CHILD_FOCUS_CANCEL_OFFSET the child's touch is cancelled and the view takes over.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!isTouchable()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
    case TouchEventType::BEGAN:
        handlePressLogic(touch);
        break;
    case TouchEventType::MOVED: {
        float offset = sender->getTouchBeganPosition().distance(touch->getLocation());
        if (offset > CHILD_FOCUS_CANCEL_OFFSET && m_direction != Direction::NONE) {
            if (sender != this)
                sender->cancelCurrentTouch();
            handleMoveLogic(touch);
        } else {
            // Follows the finger below the threshold, so the content doesn't jump by the whole
            // offset when dragging starts.
            m_lastTouchPosition = touch->getLocation();
        }
        break;
    }
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        handleReleaseLogic(touch);
        break;
    }
    // Outer containers hear about the touch as well.
    Layout::interceptTouchEvent(type, sender, touch);
}

// ---------------------------------------------------------------- children

void ScrollView::addChild(Node* child) { m_innerContainer->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { m_innerContainer->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_innerContainer->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    m_innerContainer->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    // Nodes that aren't in the inner container, and null, go to Layout.
    if (child && child->getParent() == m_innerContainer)
        m_innerContainer->removeChild(child, cleanup);
    else
        Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() { m_innerContainer->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_innerContainer->removeAllChildrenWithCleanup(cleanup); }
Node* ScrollView::getChildByTag(int tag) const { return m_innerContainer->getChildByTag(tag); }
Node* ScrollView::getChildByName(const std::string& name) const { return m_innerContainer->getChildByName(name); }
const Vector<Node*>& ScrollView::getChildren() const { return m_innerContainer->getChildren(); }
std::size_t ScrollView::getChildrenCount() const { return m_innerContainer->getChildrenCount(); }

// ---------------------------------------------------------------- clone

Widget* ScrollView::createCloneInstance()
{
    return ScrollView::create();
}

// Copies settings and the listener but no drag or timed-scroll state. The shared listener can tell
// the views apart by its sender argument.
void ScrollView::copySpecialProperties(Widget* model)
{
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view)
        return;
    setDirection(view->m_direction);
    setBounceEnabled(view->m_bounceEnabled);
    setInertiaScrollEnabled(view->m_inertiaEnabled);
    setInertiaSpeedScale(view->m_inertiaSpeedScale);
    setInertiaTimeScale(view->m_inertiaTimeScale);
    setScrollBarEnabled(view->m_scrollBarEnabled);
    setScrollBarAutoHideEnabled(view->m_scrollBarAutoHide);
    setScrollBarWidth(view->m_scrollBarWidth);
    setScrollBarColor(view->m_scrollBarColor);
    setScrollBarOpacity(view->m_scrollBarOpacity);
    setScrollBarPositionFromCorner(view->m_scrollBarCorner);
    m_scrollCallback = view->m_scrollCallback;
}

void ScrollView::copyClonedWidgetChildren(Widget* model)
{
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) {
        Layout::copyClonedWidgetChildren(model);
        return;
    }
    m_innerContainer->setContentSize(view->m_innerContainer->getContentSize());
    for (Node* child : view->m_innerContainer->getChildren()) {
        // Only widgets offer the clone call used here, so plain nodes are left out of the copy.
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget)
            continue;
        if (Widget* copy = widget->clone())
            addChild(copy, copy->getLocalZOrder(), copy->getName());
    }
    // Set after size and children are in place, and directly on the container, so no scroll event
    // is raised.
    m_innerContainer->setPosition(view->m_innerContainer->getPosition());
}

} // namespace eng::ui
