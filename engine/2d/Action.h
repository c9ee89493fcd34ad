#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Base of all actions. The action manager calls step(dt) once per frame while the action runs.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A new autoreleased copy.
    virtual Action* clone() const = 0;
    // May return nullptr.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Target becomes null.
    virtual void stop();
    // Advance by dt.
    virtual void step(float dt);
    // t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTarget(Node* target) { m_target = target; }
    void setOriginalTarget(Node* target) { m_originalTarget = target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = INVALID_TAG;
};

// An action with a duration (seconds).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    virtual void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float m_duration = 0;
};

} // namespace eng
