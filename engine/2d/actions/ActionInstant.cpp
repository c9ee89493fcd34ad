/*
 * Runs actions that take effect in a single step. startWithTarget() arms the action by clearing
 * m_done, the first step() sets it and calls update(1.0f), and later steps do nothing until the
 * next start. Subclasses put their effect in update() and ignore its progress argument; those that
 * change the node check m_target first. clone() goes back through create() with the stored
 * settings, so a copy carries no run state over.
 */
#include "engine/2d/actions/ActionInstant.h"

#include "engine/2d/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // Rearms the action, so the same object can take effect again on a later run.
    m_done = false;
}

void ActionInstant::step(float)
{
    if (m_done)
        return;
    // Set before update(), so a nested step() from a callback returns at once instead of repeating
    // the effect, and a restart made there is not overwritten afterwards.
    m_done = true;
    // The effect may run user code or remove the node, which can drop the last other reference to
    // this action.
    RefPtr<ActionInstant> keep(this);
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const { return clone(); }

// --- Show / Hide / ToggleVisibility ---

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float)
{
    if (m_target)
        m_target->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float)
{
    if (m_target)
        m_target->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }

void ToggleVisibility::update(float)
{
    // Reads the visibility when the action runs, not when it is created, so two runs in a row
    // cancel out.
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

ToggleVisibility* ToggleVisibility::clone() const { return create(); }

// --- Place ---

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position)
{
    m_position = position;
    return true;
}

void Place::update(float)
{
    if (m_target)
        m_target->setPosition(m_position);
}

Place* Place::clone() const { return create(m_position); }

// --- CallFunc ---

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    return createAutoreleased<CallFunc>(function);
}

CallFunc* CallFunc::create(Ref* selectorTarget, SEL_CALLFUNC selector)
{
    return createAutoreleased<CallFunc>(selectorTarget, selector);
}

bool CallFunc::init(const std::function<void()>& function)
{
    m_function = function;
    return true;
}

bool CallFunc::init(Ref* selectorTarget, SEL_CALLFUNC selector)
{
    m_selectorTarget = selectorTarget;
    m_selector = selector;
    // This reference is given back in the destructor. The function form leaves m_selectorTarget
    // null, so there is nothing to release.
    if (m_selectorTarget)
        m_selectorTarget->retain();
    return true;
}

CallFunc::~CallFunc()
{
    if (m_selectorTarget)
        m_selectorTarget->release();
}

void CallFunc::update(float)
{
    // The call may stop or release this action: it stays alive until the call returns.
    if (m_function) {
        // The callable is stored inside this action, so destroying the action mid-call would
        // destroy the function that is still running.
        RefPtr<CallFunc> keep(this);
        m_function();
    } else if (m_selectorTarget && m_selector) {
        // Holding the object is enough here: no member of the action is touched after the call,
        // but the object must outlive its own method even if the action goes away and drops its
        // reference.
        RefPtr<Ref> object(m_selectorTarget);
        (object.get()->*m_selector)();
    }
}

CallFunc* CallFunc::clone() const
{
    // With neither function nor target the copy also takes the function form, and its update()
    // does nothing.
    if (m_function || !m_selectorTarget)
        return create(m_function);
    return create(m_selectorTarget, m_selector);
}

// --- CallFuncN ---

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    return createAutoreleased<CallFuncN>(function);
}

CallFuncN* CallFuncN::create(Ref* selectorTarget, SEL_CALLFUNCN selector)
{
    return createAutoreleased<CallFuncN>(selectorTarget, selector);
}

bool CallFuncN::init(const std::function<void(Node*)>& function)
{
    m_function = function;
    return true;
}

bool CallFuncN::init(Ref* selectorTarget, SEL_CALLFUNCN selector)
{
    m_selectorTarget = selectorTarget;
    m_selector = selector;
    if (m_selectorTarget)
        m_selectorTarget->retain();
    return true;
}

CallFuncN::~CallFuncN()
{
    if (m_selectorTarget)
        m_selectorTarget->release();
}

void CallFuncN::update(float)
{
    // Passed on as it stands: unlike the actions that change the node, this one does not skip the
    // call when the target is null.
    Node* node = m_target;
    if (m_function) {
        RefPtr<CallFuncN> keep(this);
        m_function(node);
    } else if (m_selectorTarget && m_selector) {
        RefPtr<Ref> object(m_selectorTarget);
        (object.get()->*m_selector)(node);
    }
}

CallFuncN* CallFuncN::clone() const
{
    if (m_function || !m_selectorTarget)
        return create(m_function);
    return create(m_selectorTarget, m_selector);
}

// --- RemoveSelf ---

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup)
{
    m_cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float)
{
    if (m_target)
        m_target->removeFromParentAndCleanup(m_cleanup);
}

RemoveSelf* RemoveSelf::clone() const { return create(m_cleanup); }

} // namespace eng
