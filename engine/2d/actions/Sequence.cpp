/*
 * Plays retained actions in order, with m_index marking the one in progress. Time arrives as a
 * step through advanceMembers or as progress through update, and both end in runMembers, which
 * carries unused time from a finished member into the next. A member starts only when it is
 * reached, so it sees what earlier ones did to the target. Calls into a member may stop or restart
 * the sequence, hence the run id checks.
 */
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
    // Cuts the list at the first null: {a, null, b} keeps just a, and b is not retained. An empty
    // list gives count 0 and a sequence that is done at once.
    count = static_cast<std::size_t>(std::find(actions, actions + count, nullptr) - actions);
    m_steps.reserve(count);
    double total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // One retain per entry, matched by the destructor, so an action listed twice stays
        // balanced.
        actions[i]->retain();
        m_steps.emplace_back(actions[i]);
        total += actions[i]->getDuration();
    }
    // The float duration may be rounded; update works from this sum so that t == 1 reaches the
    // true end of the last member.
    m_exactDuration = total;
    if (count > 0)
        m_current = m_steps[0];
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence()
{
    for (const MemberStep& member : m_steps)
        member.action()->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_index = 0;
    if (!m_steps.empty()) {
        m_current = m_steps[0];
        m_current.action()->startWithTarget(target);
    }
}

void Sequence::stop()
{
    // Only the member in progress needs stopping: earlier ones were stopped as they ended, later
    // ones haven't started.
    if (m_target && m_index < m_steps.size())
        m_steps[m_index].action()->stop();
    ActionInterval::stop();
}

double Sequence::advanceMembers(double dt)
{
    m_elapsed += dt;
    return runMembers(dt);
}

void Sequence::update(float t)
{
    if (!m_target)
        return;
    // A member may drop the last outside reference to this sequence while it runs.
    RefPtr<Sequence> keep(this);
    double goal = t == 1.0f ? m_exactDuration : static_cast<double>(t) * m_exactDuration;
    double dt = goal - m_elapsed;
    m_elapsed = goal;
    runMembers(dt);
}

double Sequence::runMembers(double dt)
{
    const unsigned run = m_runId;
    double left = dt;
    while (m_index < m_steps.size()) {
        // A copy, because a restart from inside advance() writes m_current.
        const MemberStep member = m_current;
        double rest = member.advance(left);
        // After a run change the index and members belong to another run, so leave them untouched
        // and report no spare time.
        if (!sameRun(run) || !member.isDone())
            return 0.0;
        member.action()->stop();
        left = rest;
        // With members of 1 s, 0 s and 2 s, a first step of 1.5 s ends the first with 0.5 s over,
        // runs the second, then gives the third 0.5 s.
        ++m_index;
        if (m_index < m_steps.size()) {
            m_current = m_steps[m_index];
            m_current.action()->startWithTarget(m_target);
            if (!sameRun(run))
                return 0.0;
        }
    }
    // Reached once all members have ended; an empty sequence hands back the whole step.
    return left;
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const MemberStep& member : m_steps)
        copies.push_back(member.action()->clone());
    return createWithList(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // Reverses the order as well as each member: A, B becomes B reversed, A reversed. One member
    // without a reverse makes the whole result null.
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        FiniteTimeAction* back = it->action()->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

} // namespace eng
