/*
 * Keeps a layer's input switches in step with the listeners registered at the event dispatcher,
 * and builds coloured layers on top of that. Touch settings are not edited on a live listener: a
 * change drops the old listener and creates a new one from the stored flags. Keyboard and keypad
 * share one listener, which exists while either switch is on. The listeners call back into the
 * layer's virtual handlers through a raw pointer, so the destructor has to drop them.
 */
#include "engine/2d/Layer.h"

#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

namespace {

EventDispatcher* dispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

// Unregisters the listener, gives up the layer's reference and nulls the caller's pointer, so a
// second call does nothing. When there is no current dispatcher, the removal is skipped but the
// reference is still released.
void dropListener(EventListener*& listener)
{
    if (!listener)
        return;
    if (EventDispatcher* current = Director::currentEventDispatcher())
        current->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

} // namespace

Layer::Layer()
{
    // The position is not shifted by the anchor, while the anchor itself stays in the middle.
    m_ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer()
{
    dropListener(m_touchListener);
    // dropListener takes a reference to an EventListener pointer, to which the
    // EventListenerKeyboard member cannot bind. The pointer is therefore copied to the base type
    // and the member cleared by hand.
    EventListener* keyboard = m_keyboardListener;
    m_keyboardListener = nullptr;
    dropListener(keyboard);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled)
        return;
    m_touchEnabled = enabled;
    rebuildTouchListener();
}

void Layer::setTouchEnabled(bool enabled, bool flag2, bool registerWithTouchManager)
{
    m_touchFlag2 = flag2;
    // Compared before the members are overwritten. The second flag is left out, as it has no
    // effect on the listener: changing it alone keeps the current one.
    bool changed = enabled != m_touchEnabled || registerWithTouchManager != m_registerWithTouchManager;
    m_touchEnabled = enabled;
    m_registerWithTouchManager = registerWithTouchManager;
    if (changed)
        rebuildTouchListener();
}

void Layer::setTouchMode(Touch::DispatchMode mode)
{
    if (mode == m_touchMode)
        return;
    m_touchMode = mode;
    // With touches off the mode is only stored, and the next setTouchEnabled(true) builds the
    // listener from it.
    if (m_touchEnabled)
        rebuildTouchListener();
}

void Layer::setSwallowsTouches(bool swallowsTouches)
{
    if (swallowsTouches == m_swallowsTouches)
        return;
    m_swallowsTouches = swallowsTouches;
    if (m_touchEnabled)
        rebuildTouchListener();
}

void Layer::removeTouchListener()
{
    dropListener(m_touchListener);
}

void Layer::rebuildTouchListener()
{
    // The old listener goes first, so the layer never has two registered and a touch is not
    // delivered twice. With touches off, this removal is all that happens.
    removeTouchListener();
    if (!m_touchEnabled)
        return;
    EventListener* listener = nullptr;
    if (m_touchMode == Touch::DispatchMode::ONE_BY_ONE) {
        auto* oneByOne = EventListenerTouchOneByOne::create();
        oneByOne->setSwallowTouches(m_swallowsTouches);
        // Each callback calls a virtual handler, so subclasses only override the handler and need
        // no listener of their own.
        oneByOne->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        oneByOne->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        oneByOne->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        oneByOne->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        listener = oneByOne;
    } else {
        auto* allAtOnce = EventListenerTouchAllAtOnce::create();
        allAtOnce->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
        allAtOnce->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
        allAtOnce->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
        allAtOnce->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) {
            onTouchesCancelled(t, e);
        };
        listener = allAtOnce;
    }
    listener->setRegisterWithTouchManager(m_registerWithTouchManager);
    // This reference is the layer's own, given back by dropListener.
    listener->retain();
    m_touchListener = listener;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Layer::setKeyboardEnabled(bool enabled)
{
    if (enabled == m_keyboardEnabled)
        return;
    m_keyboardEnabled = enabled;
    rebuildKeyboardListener();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (enabled == m_keypadEnabled)
        return;
    m_keypadEnabled = enabled;
    rebuildKeyboardListener();
}

// Runs after either switch changes. With both on, turning the keyboard off still ends with a new
// listener because the keypad needs it; only with both off does the layer end without one.
void Layer::rebuildKeyboardListener()
{
    EventListener* old = m_keyboardListener;
    m_keyboardListener = nullptr;
    dropListener(old);
    if (!m_keyboardEnabled && !m_keypadEnabled)
        return;
    auto* listener = EventListenerKeyboard::create();
    listener->onKeyPressed = [this](EventKeyboard::KeyCode key, Event* e) { onKeyPressed(key, e); };
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* e) { onKeyReleased(key, e); };
    listener->retain();
    m_keyboardListener = listener;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// Must return true for the move, end and cancel handlers to be called for that touch. As
// swallowing is on by default, a one-by-one layer that keeps this handler also holds touches back
// from listeners behind it.
bool Layer::onTouchBegan(Touch*, Event*) { return true; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(EventKeyboard::KeyCode, Event*) {}
void Layer::onKeyReleased(EventKeyboard::KeyCode, Event*) {}

// ---------------------------------------------------------------- LayerColor

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color)
{
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Gives a layer made without a colour a fully transparent black fill at window size.
bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size size = Director::getInstance()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Layer::init is named explicitly: a plain init() would reach LayerColor::init, which calls
    // back here without end. It also sets the window size, so the requested size must be set after
    // it.
    if (!Layer::init())
        return false;
    // The colour is split between the node's colour and opacity: (255, 0, 0, 128) becomes colour
    // (255, 0, 0) and opacity 128.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize(Size(width, getContentSize().height));
}

void LayerColor::changeHeight(float height)
{
    setContentSize(Size(getContentSize().width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize(Size(width, height));
}

// Joins the node's current colour and opacity, so later setColor and setOpacity calls show up here
// too.
Color4B LayerColor::getColor4B() const
{
    const Color3B& color = getColor();
    return Color4B(color.r, color.g, color.b, getOpacity());
}

} // namespace eng
