#include "engine/2d/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createWithList(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return createWithList(actions.data()); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return createWithList({first, second});
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            break;
        m_actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    m_running = m_actions.size();
    const unsigned run = m_runId;
    for (FiniteTimeAction* action : m_actions) {
        action->startWithTarget(target);
        if (!sameRun(run))
            return;
    }
}

void Spawn::stop()
{
    if (m_target) {
        for (std::size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i)
            if (!m_finished[i])
                m_actions.at(i)->stop();
    }
    ActionInterval::stop();
}

double Spawn::advance(double dt)
{
    m_elapsed += dt;
    return runMembers(dt);
}

void Spawn::update(float t)
{
    if (!m_target)
        return;
    double goal = static_cast<double>(t) * m_duration;
    double dt = goal - m_elapsed;
    m_elapsed = goal;
    runMembers(dt);
}

// Time past the end is that of the member finishing last (the smallest carry of this step).
double Spawn::runMembers(double dt)
{
    RefPtr<Spawn> keep(this);
    const unsigned run = m_runId;
    double left = dt;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions.at(i);
        double rest = advanceAction(action, dt);
        if (!sameRun(run))
            return 0.0;
        if (!action->isDone())
            continue;
        action->stop();
        m_finished[i] = true;
        --m_running;
        left = std::min(left, rest);
    }
    return m_running == 0 ? left : 0.0;
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions)
        copies.push_back(action->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : m_actions) {
        FiniteTimeAction* back = action->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

} // namespace eng
