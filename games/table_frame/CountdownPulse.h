#pragma once

#include "engine/base/Ref.h"

namespace eng {
class Node;
class Sequence;
} // namespace eng

// The pop a seat's turn countdown gives its number each second: in from transparent, up to
// `peak`, back to `rest`, held and out again within the second. The actions are made once and
// run again on every pulse, so a ticking countdown makes nothing.
class CountdownPulse {
public:
    CountdownPulse(float peak, float rest);
    ~CountdownPulse();
    CountdownPulse(const CountdownPulse&) = delete;
    CountdownPulse& operator=(const CountdownPulse&) = delete;

    // Stops what the label runs and pulses it from transparent.
    void Play(eng::Node* label);

private:
    eng::RefPtr<eng::Sequence> m_pulse;
};
