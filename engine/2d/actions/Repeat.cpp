/*
 * Restarts one retained body, either a set number of times or until stopped. Elapsed time enters
 * through advanceMembers, or for Repeat also through update as a progress value, and time a
 * finished body didn't use goes to its next iteration. Both loops compare the run id after calling
 * the body, since that call may stop or restart the action itself.
 */
#include "engine/2d/actions/Repeat.h"

namespace eng {

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    if (!action)
        return nullptr;
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times)
{
    m_inner = action;
    m_inner->retain();
    m_innerStep = MemberStep(action);
    m_times = times;
    // Multiplied in double and narrowed once, so the product isn't rounded twice.
    return initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
}

Repeat::~Repeat()
{
    if (m_inner)
        m_inner->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_count = 0;
    // With 0 times the body isn't started, and isDone() is true from the outset.
    m_innerRunning = m_times > 0;
    if (m_innerRunning)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    // runIterations has already stopped the body after its last iteration; the flag prevents a
    // second stop.
    if (m_target && m_innerRunning)
        m_inner->stop();
    m_innerRunning = false;
    ActionInterval::stop();
}

double Repeat::advanceMembers(double dt)
{
    m_elapsed += dt;
    return runIterations(dt);
}

void Repeat::update(float t)
{
    if (!m_target)
        return;
    // Holds a reference so that this object outlives a body that causes its release.
    RefPtr<Repeat> keep(this);
    double total = static_cast<double>(m_inner->getDuration()) * m_times;
    double goal = static_cast<double>(t) * total;
    // Turns progress into a time step. With a 2 s body run 3 times, t = 0.5 means 3 s; if 2.5 s
    // have elapsed, the body gets 0.5 s.
    double dt = goal - m_elapsed;
    m_elapsed = goal;
    runIterations(dt);
}

double Repeat::runIterations(double dt)
{
    const unsigned run = m_runId;
    double left = dt;
    // With a 1 s body and 3 times, a first step of 2.5 s completes two iterations and puts 0.5 s
    // into the third. A step of 3.5 s completes all three and returns 0.5 s for whoever runs this
    // action.
    while (m_count < m_times) {
        double rest = m_innerStep.advance(left);
        if (!sameRun(run) || !m_innerStep.isDone())
            return 0.0;
        m_inner->stop();
        m_innerRunning = false;
        left = rest;
        if (++m_count >= m_times)
            break;
        m_inner->startWithTarget(m_target);
        m_innerRunning = true;
        // A zero-length body uses up no time, so looping on would burn through every iteration in
        // one call.
        if (!sameRun(run) || isZeroLengthBody(m_inner))
            return 0.0;
    }
    return left;
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = m_inner->reverse();
    return back ? create(back, m_times) : nullptr;
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action)
        return nullptr;
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    m_inner = action;
    m_inner->retain();
    // The duration doesn't end this action, as isDone() stays false.
    return initWithDuration(0);
}

RepeatForever::~RepeatForever()
{
    if (m_inner)
        m_inner->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (m_target)
        m_inner->stop();
    ActionInterval::stop();
}

double RepeatForever::advanceMembers(double dt)
{
    const unsigned run = m_runId;
    m_elapsed += dt;
    double left = dt;
    // Leaves only when the body still has time to run, the run changed or the body has zero
    // length. A 0.5 s body given 1.2 s ends twice and has 0.2 s played of its third pass. Nothing
    // is ever left over to return.
    for (;;) {
        double rest = m_inner->advanceHeld(left);
        if (!sameRun(run) || !m_inner->ended())
            return 0.0;
        m_inner->stop();
        left = rest;
        m_inner->startWithTarget(m_target);
        if (!sameRun(run) || isZeroLengthBody(m_inner))
            return 0.0;
    }
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = m_inner->reverse();
    return back ? create(back) : nullptr;
}

} // namespace eng
