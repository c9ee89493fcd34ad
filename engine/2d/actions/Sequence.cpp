#include "engine/2d/actions/Sequence.h"

#include <algorithm>

namespace eng {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createWithArray(actions.begin(), actions.size());
}

Sequence* Sequence::create(const Vector<FiniteTimeAction*>& actions) { return createWithList(actions.data()); }

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    FiniteTimeAction* const actions[] = {first, second};
    return createWithArray(actions, 2);
}

Sequence* Sequence::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return createWithArray(actions.data(), actions.size());
}

Sequence* Sequence::createWithArray(FiniteTimeAction* const* actions, std::size_t count)
{
    return createAutoreleased<Sequence>(actions, count);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    return init(actions.data(), actions.size());
}

bool Sequence::init(FiniteTimeAction* const* actions, std::size_t count)
{
    count = static_cast<std::size_t>(std::find(actions, actions + count, nullptr) - actions);
    m_actions.reserve(count);
    double total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        m_actions.pushBack(actions[i]);
        total += actions[i]->getDuration();
    }
    m_exactDuration = total;
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_index = 0;
    if (!m_actions.empty())
        m_actions.at(0)->startWithTarget(target);
}

void Sequence::stop()
{
    if (m_target && m_index < m_actions.size())
        m_actions.at(m_index)->stop();
    ActionInterval::stop();
}

double Sequence::advance(double dt)
{
    m_elapsed += dt;
    return runMembers(dt);
}

void Sequence::update(float t)
{
    if (!m_target)
        return;
    double goal = t == 1.0f ? m_exactDuration : static_cast<double>(t) * m_exactDuration;
    double dt = goal - m_elapsed;
    m_elapsed = goal;
    runMembers(dt);
}

double Sequence::runMembers(double dt)
{
    RefPtr<Sequence> keep(this);
    const unsigned run = m_runId;
    double left = dt;
    while (m_index < m_actions.size()) {
        FiniteTimeAction* action = m_actions.at(m_index);
        double rest = advanceAction(action, left);
        if (!sameRun(run) || !action->isDone())
            return 0.0;
        action->stop();
        left = rest;
        ++m_index;
        if (m_index < m_actions.size()) {
            m_actions.at(m_index)->startWithTarget(m_target);
            if (!sameRun(run))
                return 0.0;
        }
    }
    return left;
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : m_actions)
        copies.push_back(action->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.data().rbegin(); it != m_actions.data().rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

} // namespace eng
