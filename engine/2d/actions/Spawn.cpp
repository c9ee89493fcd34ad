/*
 * Runs retained actions at the same time on one target, giving each unfinished member the full
 * time step. advanceMembers and update both feed runMembers, which stops members as they end and
 * counts m_running down to 0, the condition for being done. Since a member may stop or restart the
 * spawn from within a call, loops that start or advance members check the run id before going on.
 */
#include "engine/2d/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return createWithArray(actions.begin(), actions.size());
}

Spawn* Spawn::create(const Vector<FiniteTimeAction*>& actions) { return createWithList(actions.data()); }

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
{
    FiniteTimeAction* const actions[] = {first, second};
    return createWithArray(actions, 2);
}

Spawn* Spawn::createWithList(const std::vector<FiniteTimeAction*>& actions)
{
    return createWithArray(actions.data(), actions.size());
}

Spawn* Spawn::createWithArray(FiniteTimeAction* const* actions, std::size_t count)
{
    return createAutoreleased<Spawn>(actions, count);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    return init(actions.data(), actions.size());
}

bool Spawn::init(FiniteTimeAction* const* actions, std::size_t count)
{
    // Entries from the first null onwards are dropped and not retained.
    count = static_cast<std::size_t>(std::find(actions, actions + count, nullptr) - actions);
    m_members.reserve(count);
    float longest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        actions[i]->retain();
        m_members.push_back({actions[i], MemberStep(actions[i]), false});
        // The longest member sets the duration; an empty spawn keeps 0.
        longest = std::max(longest, actions[i]->getDuration());
    }
    return initWithDuration(longest);
}

Spawn::~Spawn()
{
    for (Member& member : m_members)
        member.action->release();
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Flags and counter are reset before any member starts, because a member's start may already
    // stop or restart this spawn and those paths read them.
    for (Member& member : m_members)
        member.finished = false;
    m_started = true;
    m_running = m_members.size();
    const unsigned run = m_runId;
    for (Member& member : m_members) {
        member.action->startWithTarget(target);
        // The remaining members belong to a run that is over; starting them now would interfere
        // with whatever replaced it.
        if (!sameRun(run))
            return;
    }
}

void Spawn::stop()
{
    if (m_target && m_started) {
        for (Member& member : m_members)
            if (!member.finished)
                member.action->stop();
    }
    ActionInterval::stop();
}

double Spawn::advanceMembers(double dt)
{
    m_elapsed += dt;
    return runMembers(dt);
}

void Spawn::update(float t)
{
    if (!m_target)
        return;
    // Keeps this object alive if a member lets go of it during the step.
    RefPtr<Spawn> keep(this);
    // m_duration is the longest member's own float, not a sum, so t == 1 lands on its end without
    // a separate exact value.
    double goal = static_cast<double>(t) * m_duration;
    double dt = goal - m_elapsed;
    m_elapsed = goal;
    runMembers(dt);
}

// Time past the end is that of the member finishing last (the smallest carry of this step).
double Spawn::runMembers(double dt)
{
    const unsigned run = m_runId;
    double left = dt;
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (m_members[i].finished)
            continue;
        const MemberStep& member = m_members[i].step;
        // Passes dt, not left: members run in parallel and don't use up each other's time.
        double rest = member.advance(dt);
        if (!sameRun(run))
            return 0.0;
        if (!member.isDone())
            continue;
        member.action()->stop();
        m_members[i].finished = true;
        --m_running;
        // With members of 1 s and 3 s, a first step of 4 s leaves 3 s and 1 s, so 1 s is returned.
        left = std::min(left, rest);
    }
    // While a member is still running the step was fully used, so no time is passed on.
    return m_running == 0 ? left : 0.0;
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const Member& member : m_members)
        copies.push_back(member.action->clone());
    return createWithList(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    // Order is kept, as the members start together. Shorter ones therefore still begin at the
    // start of the reversed spawn rather than lining up with its end.
    for (const Member& member : m_members) {
        FiniteTimeAction* back = member.action->reverse();
        if (!back)
            return nullptr;
        reversed.push_back(back);
    }
    return createWithList(reversed);
}

} // namespace eng
