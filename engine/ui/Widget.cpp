/*
 * Base behaviour for every widget: touch phases, enabled and highlight state, sizing, cloning and
 * a separate list of protected renderer children. The touch listener feeds the four onTouch
 * handlers, which check the hit, report each phase up the widget parents, then fire this widget's
 * own callbacks. m_touchCancelled links the two directions: a parent may set it through
 * cancelCurrentTouch while it is being told of a phase, and the handlers test it again afterwards.
 * Size has two sources, m_customSize and the renderer's size, with m_ignoreSize choosing between
 * them. Protected children are absent from getChildren(), so lifecycle, opacity and colour changes
 * are passed on to them here by hand.
 */
#include "engine/ui/Widget.h"

#include <vector>

#include "engine/2d/Director.h"
#include "engine/2d/Label.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"

namespace eng::ui {

namespace {

// Reaches Node's protected parent link for protected children.
struct ParentLink : Node {
    // Naming the member through ParentLink satisfies the protected access check, yet the pointer
    // has type member of Node, so it can be applied to any Node.
    static void set(Node* child, Node* parent) { (child->*(&ParentLink::setParent))(parent); }
};

} // namespace

// Renderers are visited after the widget and its children.
Widget::Widget() { setVisitedAfterChildren(&m_protectedChildren); }

Widget::~Widget()
{
    // The listener's lambdas capture this, so it has to go before the members they would use.
    dropTouchListener();
    // A renderer retained elsewhere can outlive the widget, so its parent pointer is cleared
    // first.
    for (Node* child : m_protectedChildren)
        ParentLink::set(child, nullptr);
    m_protectedChildren.clear();
    // Needed after every change to m_protectedChildren, because the node was given a pointer to
    // that list in the constructor.
    visitedAfterChildrenChanged();
}

Widget* Widget::create()
{
    return createAutoreleased<Widget>();
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // The flag is already true; the call is made for its side effect of running the normal-state
    // hook once. A derived init that calls this one first gets that hook before its own later
    // steps.
    setBright(true);
    return true;
}

// ---------------------------------------------------------------- state

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        onPressStateChangedToDisabled();
    else if (m_bright)
        setBrightStyle(BrightStyle::NORMAL);
    else
        onPressStateChangedToDisabled();
}

void Widget::setBright(bool bright)
{
    m_bright = bright;
    if (m_bright) {
        // Resetting to NONE makes the next call see a change. Without it a widget whose style is
        // already NORMAL would return early and keep its disabled look.
        m_brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

// Runs a hook only on a real change of style. It leaves m_highlight alone, which setHighlighted
// keeps as separate state.
void Widget::setBrightStyle(BrightStyle style)
{
    if (m_brightStyle == style)
        return;
    m_brightStyle = style;
    if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlight)
        return;
    // The flag is stored even when the widget is dimmed or disabled, since onTouchEnded reads it;
    // only the choice of hook depends on those states.
    m_highlight = highlighted;
    if (!m_bright) {
        onPressStateChangedToDisabled();
        return;
    }
    if (!m_enabled) {
        onPressStateChangedToDisabled();
        return;
    }
    if (m_highlight)
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

// ---------------------------------------------------------------- touch listener

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled)
        return;
    m_touchEnabled = enabled;
    if (enabled)
        createTouchListener();
    else
        dropTouchListener();
}

// Does nothing if a listener already exists, so there is at most one per widget. The lambdas call
// virtual handlers, so overrides in derived widgets are reached.
void Widget::createTouchListener()
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher || m_touchListener)
        return;
    m_touchListener = EventListenerTouchOneByOne::create();
    // The widget's own reference, held apart from the dispatcher and given back in
    // dropTouchListener.
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallowTouches);
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Widget::dropTouchListener()
{
    if (!m_touchListener)
        return;
    // A widget may be destroyed after the Director is gone, hence the null checks. The widget's
    // own reference is released in either case.
    if (Director* director = Director::peekInstance()) {
        if (EventDispatcher* dispatcher = director->getEventDispatcher())
            dispatcher->removeEventListener(m_touchListener);
    }
    m_touchListener->release();
    m_touchListener = nullptr;
}

void Widget::setSwallowTouches(bool swallow)
{
    // Kept in the member too, so that a listener created later starts with the same setting.
    m_swallowTouches = swallow;
    if (m_touchListener)
        m_touchListener->setSwallowTouches(swallow);
}

// ---------------------------------------------------------------- hit test

Rect Widget::getWorldRect() const
{
    Rect local(0, 0, getContentSize().width, getContentSize().height);
    return getNodeToWorldTransform().applyRect(local);
}

// The point is taken into local space, so the node's scale and rotation are covered by the
// transform. For example, a widget 100 wide and scaled by 2 with no scaled parent covers 200 world
// units; a point 150 from its left edge becomes local 75 and is inside.
bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    // Starts at the parent, so the widget's own clipping does not count. Plain nodes and widgets
    // that do not clip are passed over.
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint))
            return false;
    }
    return true;
}

bool Widget::isAncestorsVisible() const
{
    // Starts at the widget itself, unlike isAncestorsEnabled, which starts at the parent;
    // isTouchable therefore tests m_enabled separately.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Widget::isAncestorsEnabled() const
{
    for (Node* node = getParent(); node; node = node->getParent()) {
        auto* widget = dynamic_cast<Widget*>(node);
        if (widget && !widget->isEnabled())
            return false;
    }
    return true;
}

bool Widget::isTouchable() const
{
    return m_touchEnabled && m_enabled && isAncestorsEnabled() && isAncestorsVisible();
}

Widget* Widget::getWidgetParent() const
{
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node))
            return widget;
    }
    return nullptr;
}

// ---------------------------------------------------------------- touch phases

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    m_hitted = false;
    m_touchCancelled = false;
    m_touchBeganPosition = touch->getLocation();
    if (isTouchable() && hitTest(m_touchBeganPosition) && isClippingParentContainsPoint(m_touchBeganPosition))
        m_hitted = true;
    if (!m_hitted)
        return false;
    // A callback may drop the last outside reference to this widget, so it is held until the
    // members have been read for the last time. The other handlers do the same.
    retain();
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    // A parent may have called cancelCurrentTouch during the propagation above; CANCELED has then
    // been sent and BEGAN must not follow it.
    if (!m_touchCancelled)
        pushDownEvent();
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    m_touchMovePosition = touch->getLocation();
    retain();
    // The highlight follows the finger in and out of the bounds. After a cancel it stays off,
    // while parents still receive MOVED so a container can go on with its drag.
    if (!m_touchCancelled)
        setHighlighted(hitTest(m_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (!m_touchCancelled)
        moveEvent();
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    m_touchEndPosition = touch->getLocation();
    retain();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read after the parents were told, since they may cancel at this very phase. The flag is then
    // cleared for the next touch.
    bool wasCancelled = m_touchCancelled;
    m_touchCancelled = false;
    if (!wasCancelled) {
        // Worked out before the highlight is switched off, because it depends on it. A finger
        // whose last move was outside the bounds gives CANCELED, even if it is lifted inside.
        bool inside = m_highlight && hitTest(m_touchEndPosition)
                      && isClippingParentContainsPoint(m_touchEndPosition);
        setHighlighted(false);
        if (inside)
            releaseUpEvent();
        else
            cancelUpEvent();
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    m_touchEndPosition = touch->getLocation();
    retain();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    bool wasCancelled = m_touchCancelled;
    m_touchCancelled = false;
    setHighlighted(false);
    // If the touch was cancelled earlier, CANCELED has already gone out; this keeps it to one per
    // touch.
    if (!wasCancelled)
        cancelUpEvent();
    release();
}

void Widget::cancelCurrentTouch()
{
    if (m_touchCancelled)
        return;
    // Set before any callback runs, so a nested call returns at once and CANCELED is not sent
    // twice.
    m_touchCancelled = true;
    retain();
    setHighlighted(false);
    cancelUpEvent();
    release();
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch)
{
    if (!m_propagateTouchEvents)
        return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, this, touch);
}

// The default only relays upwards, keeping the original sender. Each level checks its own
// propagate flag, so one widget with it off stops the chain there.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    if (!m_propagateTouchEvents)
        return;
    if (Widget* parent = getWidgetParent())
        parent->interceptTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent()
{
    if (m_touchCallback)
        m_touchCallback(this, TouchEventType::BEGAN);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(TouchEventType::BEGAN));
}

void Widget::moveEvent()
{
    if (m_touchCallback)
        m_touchCallback(this, TouchEventType::MOVED);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(TouchEventType::MOVED));
}

// The touch callbacks come first and ignore the cool-down. The cool-down is consulted only when a
// click callback is set, so releases without one do not start it.
void Widget::releaseUpEvent()
{
    if (m_touchCallback)
        m_touchCallback(this, TouchEventType::ENDED);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(TouchEventType::ENDED));
    if (m_clickCallback && acceptClickNow())
        m_clickCallback(this);
}

void Widget::cancelUpEvent()
{
    if (m_touchCallback)
        m_touchCallback(this, TouchEventType::CANCELED);
    if (m_ccsCallback)
        m_ccsCallback(this, static_cast<int>(TouchEventType::CANCELED));
}

bool Widget::acceptClickNow()
{
    double now = Clock::getInstance().getEngineTime() * 1000.0;
    // With a cool time of 500, a click accepted at 1000 ms blocks one at 1400, and one at 1500
    // passes. Dropped clicks leave m_lastClickMs unchanged, so they don't extend the wait. The
    // small tolerance absorbs floating-point rounding at the boundary, and m_hasClicked lets the
    // first click through however early it comes.
    if (m_coolTimeMs > 0 && m_hasClicked && now - m_lastClickMs < m_coolTimeMs - 1e-6)
        return false;
    m_hasClicked = true;
    m_lastClickMs = now;
    return true;
}

// ---------------------------------------------------------------- size

void Widget::setContentSize(const Size& size)
{
    // Remembered even while the renderer's size rules, so that switching m_ignoreSize off can
    // bring it back.
    m_customSize = size;
    if (m_ignoreSize)
        Node::setContentSize(getVirtualRendererSize());
    else
        Node::setContentSize(size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_scale9Enabled && ignore)
        return;
    setIgnoreSize(ignore);
    m_prevIgnoreSize = ignore;
}

Label* Widget::addTextRenderer(const std::string& fontName, float fontSize)
{
    // Set directly rather than through setIgnoreSize, which would ask for the renderer size and
    // run onSizeChanged before the label exists.
    m_ignoreSize = true;
    Label* label = Label::createWithSystemFont("", fontName, fontSize);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(label, -1);
    return label;
}

void Widget::applyScale9SizeRule()
{
    if (!m_scale9Enabled) {
        setIgnoreSize(m_prevIgnoreSize);
        return;
    }
    // Saved before the switch so it can return later: with the flag true, turning nine-slice on
    // stores true and uses the custom size, and turning it off restores true. Call this once per
    // change, as a second call while nine-slice is on would store false.
    bool before = m_ignoreSize;
    setIgnoreSize(false);
    m_prevIgnoreSize = before;
}

void Widget::setIgnoreSize(bool ignore)
{
    if (m_ignoreSize == ignore)
        return;
    m_ignoreSize = ignore;
    // Goes to Node directly, because the widget's own setContentSize would overwrite m_customSize.
    Node::setContentSize(ignore ? getVirtualRendererSize() : m_customSize);
    onSizeChanged();
}

Size Widget::getVirtualRendererSize() const
{
    // With no renderer to measure, the current size is returned, so a plain widget that ignores
    // custom sizes keeps the size it has.
    return Node::getContentSize();
}

void Widget::updateContentSizeWithTextureSize(const Size& size)
{
    Node::setContentSize(m_ignoreSize ? size : m_customSize);
    onSizeChanged();
}

// The value is stored in any case; it takes effect at once only in PERCENT mode with a parent,
// otherwise at a later updateSizeAndPosition.
void Widget::setSizePercent(const Vec2& percent)
{
    m_sizePercent = percent;
    if (m_sizeType == SizeType::PERCENT && getParent())
        updateSizeAndPosition(getParent()->getContentSize());
}

void Widget::setPositionPercent(const Vec2& percent)
{
    m_positionPercent = percent;
    if (m_positionType == PositionType::PERCENT && getParent())
        updateSizeAndPosition(getParent()->getContentSize());
}

// Percents are fractions of the parent: a 400 by 300 parent with (0.5, 0.25) gives 200 by 75. The
// size passes through setContentSize, so it also becomes the custom size.
void Widget::updateSizeAndPosition(const Size& parentSize)
{
    if (m_sizeType == SizeType::PERCENT)
        setContentSize(Size(parentSize.width * m_sizePercent.x, parentSize.height * m_sizePercent.y));
    if (m_positionType == PositionType::PERCENT)
        setPosition(Vec2(parentSize.width * m_positionPercent.x, parentSize.height * m_positionPercent.y));
}

void Widget::setFlippedX(bool flipped)
{
    m_flippedX = flipped;
    flipRenderers();
}

void Widget::setFlippedY(bool flipped)
{
    m_flippedY = flipped;
    flipRenderers();
}

// ---------------------------------------------------------------- clone

Widget* Widget::clone()
{
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

// A derived widget has to override this, or its clone would be a plain Widget.
Widget* Widget::createCloneInstance()
{
    return Widget::create();
}

void Widget::copyClonedWidgetChildren(Widget* model)
{
    for (Node* child : model->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Children that are not widgets have no clone method and are left out of the copy.
        if (!widget)
            continue;
        if (Widget* copy = widget->clone())
            addChild(copy, copy->getLocalZOrder(), copy->getName());
    }
}

void Widget::copySpecialProperties(Widget*) {}

void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setSwallowTouches(model->isSwallowTouches());
    setPropagateTouchEvents(model->isPropagateTouchEvents());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    setCallbackName(model->getCallbackName());
    setCallbackType(model->getCallbackType());
    // These are assigned without their setters, so no resize happens before the renderers are
    // filled in.
    m_ignoreSize = model->m_ignoreSize;
    m_sizeType = model->m_sizeType;
    m_sizePercent = model->m_sizePercent;
    m_positionType = model->m_positionType;
    m_positionPercent = model->m_positionPercent;
    m_coolTimeMs = model->m_coolTimeMs;
    // The functions are copied with their captures, so one that captured the model still refers to
    // it, though the sender argument will be the copy. Click times are not copied, so the copy's
    // first click is accepted at once.
    m_touchCallback = model->m_touchCallback;
    m_clickCallback = model->m_clickCallback;
    m_ccsCallback = model->m_ccsCallback;

    copySpecialProperties(model);
    // Size after the special properties so pictures are in place.
    m_customSize = model->m_customSize;
    Node::setContentSize(m_ignoreSize ? getVirtualRendererSize() : m_customSize);
    onSizeChanged();

    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setSkewX(model->getSkewX());
    setSkewY(model->getSkewY());
    setGlobalZOrder(model->getGlobalZOrder());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setUserData(model->getUserData());
    setUserObject(model->getUserObject());
}

// ---------------------------------------------------------------- protected children

void Widget::addProtectedChild(Node* child, int localZOrder, int tag)
{
    if (!child || child->getParent()) {
        log("Widget: protected child is null or already has a parent");
        return;
    }
    m_protectedChildren.pushBack(child);
    visitedAfterChildrenChanged();
    child->setLocalZOrder(localZOrder);
    if (tag != INVALID_TAG)
        child->setTag(tag);
    // The parent is linked before the enter calls, so the child can already reach it from onEnter.
    ParentLink::set(child, this);
    // A child added to a running widget has missed the widget's own enter calls and gets them
    // here.
    if (isRunning()) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    // 255 and white are the neutral values, passed when the widget does not cascade its own tint.
    child->updateDisplayedOpacity(isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255);
    child->updateDisplayedColor(isCascadeColorEnabled() ? getDisplayedColor() : Color3B::WHITE);
}

void Widget::removeProtectedChild(Node* child, bool cleanup)
{
    long index = m_protectedChildren.getIndex(child);
    if (index < 0)
        return;
    // Erasing drops the list's hold on the child, so this reference keeps it alive through the
    // steps below; releaseAfterVisit takes it over at the end.
    child->retain();
    if (isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // Unlinked only after the exit and cleanup calls, which may still need the parent.
    ParentLink::set(child, nullptr);
    m_protectedChildren.erase(static_cast<std::size_t>(index));
    visitedAfterChildrenChanged();
    releaseAfterVisit(child);
}

void Widget::removeAllProtectedChildren()
{
    while (!m_protectedChildren.empty())
        removeProtectedChild(m_protectedChildren.back(), true);
}

Node* Widget::getProtectedChildByTag(int tag) const
{
    for (Node* child : m_protectedChildren) {
        if (child->getTag() == tag)
            return child;
    }
    return nullptr;
}

// Lets callers remove a renderer through the ordinary call, though it is not in getChildren().
void Widget::removeChild(Node* child, bool cleanup)
{
    if (m_protectedChildren.contains(child))
        removeProtectedChild(child, cleanup);
    else
        Node::removeChild(child, cleanup);
}

void Widget::onEnter()
{
    Node::onEnter();
    // A child's onEnter may add or remove protected children, which would upset a loop over the
    // live list, so a copy is walked here and in the other lifecycle calls.
    Vector<Node*> snapshot = m_protectedChildren;
    for (Node* child : snapshot)
        child->onEnter();
}

void Widget::onExit()
{
    // Exit runs in the reverse order of enter: renderers first, then the node and its ordinary
    // children.
    Vector<Node*> snapshot = m_protectedChildren;
    for (Node* child : snapshot)
        child->onExit();
    Node::onExit();
}

void Widget::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    Vector<Node*> snapshot = m_protectedChildren;
    for (Node* child : snapshot)
        child->onEnterTransitionDidFinish();
}

void Widget::onExitTransitionDidStart()
{
    Vector<Node*> snapshot = m_protectedChildren;
    for (Node* child : snapshot)
        child->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void Widget::cleanup()
{
    Node::cleanup();
    Vector<Node*> snapshot = m_protectedChildren;
    for (Node* child : snapshot)
        child->cleanup();
}

void Widget::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Must come first, as it refreshes the displayed opacity that is read next.
    Node::updateDisplayedOpacity(parentOpacity);
    uint8_t passed = isCascadeOpacityEnabled() ? getDisplayedOpacity() : 255;
    for (Node* child : m_protectedChildren)
        cascadeOpacityTo(child, passed);
}

void Widget::updateDisplayedColor(const Color3B& parentColor)
{
    Node::updateDisplayedColor(parentColor);
    Color3B passed = isCascadeColorEnabled() ? getDisplayedColor() : Color3B::WHITE;
    for (Node* child : m_protectedChildren)
        cascadeColorTo(child, passed);
}

void Widget::setCascadeOpacityEnabled(bool enabled)
{
    Node::setCascadeOpacityEnabled(enabled);
    // The children are only marked here; their tint is not recalculated in this call.
    for (Node* child : m_protectedChildren)
        markTintDirty(child);
}

void Widget::setCascadeColorEnabled(bool enabled)
{
    Node::setCascadeColorEnabled(enabled);
    for (Node* child : m_protectedChildren)
        markTintDirty(child);
}

} // namespace eng::ui
