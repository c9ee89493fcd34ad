#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace eng::test {

// Live Ref objects now against the count at construction (the autorelease pool is drained
// before each count). Check before the host tears down to see what a test leaves behind.
class LiveRefCheck {
public:
    LiveRefCheck();
    // Objects alive now that were not at construction (negative when fewer live).
    long leaked() const;
    // "" when nothing leaked, else a line for the failure message.
    std::string report() const;

private:
    long m_before;
};

// What runs on one node.
struct NodeActivity {
    std::size_t actions = 0;
    std::size_t timers = 0;
    bool update = false;
    std::size_t listeners = 0;
    bool idle() const { return actions == 0 && timers == 0 && !update && listeners == 0; }
};

NodeActivity activityOf(Node* node);
// One line per node of the subtree with something running:
// "path actions=1 timers=2 update listeners=1" (path of names from the root, "?" for no name).
std::string dumpActivity(Node* root);

// Fails the test (a non-fatal failure naming `what`) when the predicate has held for `seconds`
// of simulated time without a break, e.g. a message lock that is never let go. Checked once
// per frame through the director's scheduler; fires once.
class Watchdog {
public:
    Watchdog(std::string what, std::function<bool()> predicate, double seconds);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    bool fired() const { return m_fired; }

private:
    void check();

    std::string m_what;
    std::function<bool()> m_predicate;
    double m_seconds;
    double m_heldSince = -1;
    bool m_fired = false;
};

// Calls the function once per frame through the director's scheduler while alive.
class EveryFrame {
public:
    explicit EveryFrame(std::function<void()> each);
    ~EveryFrame();
    EveryFrame(const EveryFrame&) = delete;
    EveryFrame& operator=(const EveryFrame&) = delete;

private:
    std::function<void()> m_each;
};

} // namespace eng::test
