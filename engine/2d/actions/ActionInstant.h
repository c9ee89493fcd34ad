/*
 * Declares the actions that finish in the step that runs them, on top of a base that keeps the
 * m_done flag. A concrete class supplies update() for the effect and clone() for copying, and
 * inherits the run-once logic. reverse() returns a copy unless a class overrides it, as Show and
 * Hide do by returning each other.
 */
#pragma once

#include <functional>

#include "engine/2d/Action.h"
#include "engine/base/Types.h"

namespace eng {

class Node;

using SEL_CALLFUNC = void (Ref::*)();
using SEL_CALLFUNCN = void (Ref::*)(Node*);
// The cast picks the overload that matches the signature and converts a method of a Ref subclass
// to a Ref method pointer. The object it is later called on must really be of that subclass.
#define ENG_CALLFUNC_SELECTOR(fn) static_cast<::eng::SEL_CALLFUNC>(&fn)
#define ENG_CALLFUNCN_SELECTOR(fn) static_cast<::eng::SEL_CALLFUNCN>(&fn)

// An action with no duration: it runs once, in the step that reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    ActionInstant* clone() const override = 0;
    // Instants replay as themselves unless they have a natural opposite.
    ActionInstant* reverse() const override;

protected:
    // True from the moment the effect begins until the next startWithTarget().
    bool m_done = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

// Keeps the inherited reverse(): a second toggle undoes the first, so a copy already is the
// opposite.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    void update(float t) override;
    ToggleVisibility* clone() const override;
};

// The inherited reverse() places the node at the same position again; the earlier position is not
// recorded.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    void update(float t) override;
    Place* clone() const override;

private:
    Vec2 m_position;
};

// Calls a function (or a selector on a target object).
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    static CallFunc* create(Ref* selectorTarget, SEL_CALLFUNC selector);
    bool init(const std::function<void()>& function);
    bool init(Ref* selectorTarget, SEL_CALLFUNC selector);
    ~CallFunc() override;
    void update(float t) override;
    CallFunc* clone() const override;

private:
    // Takes precedence: the selector pair is used just when this is empty.
    std::function<void()> m_function;
    // Owned reference, retained in init() and released in the destructor, hence a raw pointer that
    // needs both.
    Ref* m_selectorTarget = nullptr;
    SEL_CALLFUNC m_selector = nullptr;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    static CallFuncN* create(Ref* selectorTarget, SEL_CALLFUNCN selector);
    bool init(const std::function<void(Node*)>& function);
    bool init(Ref* selectorTarget, SEL_CALLFUNCN selector);
    ~CallFuncN() override;
    void update(float t) override;
    CallFuncN* clone() const override;

private:
    std::function<void(Node*)> m_function;
    Ref* m_selectorTarget = nullptr;
    SEL_CALLFUNCN m_selector = nullptr;
};

// Removes the node from its parent.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    // Handed to the node's removal call as it is, and copied by clone().
    bool m_cleanup = true;
};

} // namespace eng
