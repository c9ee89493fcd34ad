/*
 * Gives tests ways to spot leftovers and stuck states: counts of live Ref objects, a listing of
 * what still runs on a node tree, and per-frame callbacks. The per-frame helpers register with the
 * director's scheduler under their own address and a fixed key, and unregister on destruction. The
 * code that inspects or cleans up tolerates a missing director.
 */
#include "support/Checks.h"

#include <sstream>
#include <utility>

#include <gtest/gtest.h>

#include "engine/2d/ActionManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"

namespace eng::test {

namespace {

long drainedLiveCount()
{
    // Objects waiting in the autorelease pool would otherwise count as alive and look like leaks.
    AutoreleasePool::getInstance().clear();
    return Ref::liveCount();
}

void dumpActivity(Node* node, const std::string& path, std::ostringstream& out)
{
    NodeActivity a = activityOf(node);
    if (!a.idle()) {
        out << path;
        if (a.actions)
            out << " actions=" << a.actions;
        if (a.timers)
            out << " timers=" << a.timers;
        if (a.update)
            out << " update";
        if (a.listeners)
            out << " listeners=" << a.listeners;
        out << "\n";
    }
    // Children are visited even when their parent is idle, so a busy grandchild still gets a line
    // such as "root/?/button timers=2".
    for (Node* child : node->getChildren())
        dumpActivity(child, path + "/" + (child->getName().empty() ? "?" : child->getName()), out);
}

} // namespace

LiveRefCheck::LiveRefCheck() : m_before(drainedLiveCount()) {}

long LiveRefCheck::leaked() const { return drainedLiveCount() - m_before; }

std::string LiveRefCheck::report() const
{
    long n = leaked();
    // A negative difference, with fewer objects than at the start, also reports nothing.
    return n > 0 ? std::to_string(n) + " Ref object(s) still alive" : std::string();
}

NodeActivity activityOf(Node* node)
{
    NodeActivity a;
    Director* director = Director::peekInstance();
    // A null node or absent director yields the default record, which reads as idle.
    if (!node || !director)
        return a;
    a.actions = director->getActionManager()->getNumberOfRunningActionsInTarget(node);
    a.timers = director->getScheduler()->getTimerCountForTarget(node);
    a.update = director->getScheduler()->isUpdateScheduled(node);
    a.listeners = director->getEventDispatcher()->getListenersForTarget(node).size();
    return a;
}

std::string dumpActivity(Node* root)
{
    std::ostringstream out;
    if (root)
        dumpActivity(root, root->getName().empty() ? "?" : root->getName(), out);
    return out.str();
}

Watchdog::Watchdog(std::string what, std::function<bool()> predicate, double seconds)
    : m_what(std::move(what)), m_predicate(std::move(predicate)), m_seconds(seconds)
{
    // Interval 0 runs the check every frame. The callback holds `this`, so the destructor has to
    // unschedule it with the same key and target.
    Director::getInstance()->getScheduler()->schedule([this](float) { check(); }, this, 0, false, "watchdog");
}

Watchdog::~Watchdog()
{
    if (Director* director = Director::peekInstance())
        director->getScheduler()->unschedule("watchdog", this);
}

void Watchdog::check()
{
    if (m_fired)
        return;
    double now = Clock::getInstance().getEngineTime();
    if (!m_predicate()) {
        // One false reading clears the start time, so separate holds never add up.
        m_heldSince = -1;
        return;
    }
    if (m_heldSince < 0)
        m_heldSince = now;
    // The small tolerance absorbs rounding in summed frame times, so a 2 s limit is not missed by
    // a frame at 1.9999999999 s. Time counts from the first check that saw the predicate true, so
    // a limit of 0 fires at that check.
    if (now - m_heldSince + 1e-9 >= m_seconds) {
        m_fired = true;
        ADD_FAILURE() << "watchdog: " << m_what << " held for " << (now - m_heldSince) << " s";
    }
}

EveryFrame::EveryFrame(std::function<void()> each) : m_each(std::move(each))
{
    Director::getInstance()->getScheduler()->schedule([this](float) { m_each(); }, this, 0, false, "every frame");
}

EveryFrame::~EveryFrame()
{
    if (Director* director = Director::peekInstance())
        director->getScheduler()->unschedule("every frame", this);
}

} // namespace eng::test
