/*
 * Starting stores the target twice and stopping clears one copy, so the original target stays
 * readable; by default an action is done at once.
 */
#include "engine/2d/Action.h"

namespace eng {

Action* Action::reverse() const { return nullptr; }

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target)
{
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

} // namespace eng
