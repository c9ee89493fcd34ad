/*
 * Drives the scale and opacity of many marks from one action. Creation sorts the marks by phase,
 * so that each blink clock owns one unbroken range of them, while a single swell clock serves all
 * marks. Each step feeds the frame time to these clocks through advance, which reports the start
 * and progress of a member to the swell and blink methods. Those record a mark's value at the
 * start and blend from it to the member's end value.
 */
#include "games/lucky_football/LuckyFootballMarkPulse.h"

#include <algorithm>
#include <numeric>

#include "engine/2d/Node.h"
#include "engine/2d/actions/ActionInterval.h"
#include "engine/2d/actions/ColorActions.h"
#include "engine/2d/actions/TransformActions.h"

namespace ns_lucky_football {

namespace {

using Loop = LuckyFootballMarkPulse::Loop;

constexpr float kSwellTime = 16.0f / 60;
constexpr float kSwellHold = 4.0f / 60;
constexpr float kSwellScale = 1.05f;
constexpr float kFadeTime = 16.0f / 60;
// These values index Loop::durations, so their order must match the lists given to MakeLoop.
enum SwellMember : std::size_t { kGrow, kHold, kShrink };
enum BlinkMember : std::size_t { kWait, kFadeOut, kFadeIn, kRest };

// Row plus column: with 5 columns, spot 7 is in row 1, column 2 and has phase 3. The divisor must
// not be 0.
int Phase(int spot, int columns) { return spot / columns + spot % columns; }

// Takes at most four durations, the size of the array; negative ones become 0.
Loop MakeLoop(std::initializer_list<float> durations)
{
    Loop loop;
    for (float duration : durations)
        loop.durations[loop.count++] = std::max(0.0f, duration);
    return loop;
}

// Phase 3 waits 0.2 s and rests 0.8 s, so a round lasts about 1.533 s, the same for phases up to
// 15. Beyond that the rest is held at 0 and the round grows with the wait.
Loop BlinkLoop(int phase)
{
    const float wait = static_cast<float>(phase * 0.066666666666);
    return MakeLoop({wait, kFadeTime, kFadeTime, static_cast<float>(0.99999999999 - wait)});
}

// A member's progress after `elapsed` seconds of its `duration`, as an interval action has it.
float Progress(double elapsed, float duration, bool done)
{
    // Gives exactly 1 at the end, so a member lands on its end value, and avoids dividing by a
    // zero duration.
    if (done || duration <= 0)
        return 1.0f;
    return static_cast<float>(std::min(1.0, std::max(0.0, elapsed / duration)));
}

// True when the members together last no time (an endless run of them steps once a frame).
bool LastsNoTime(const Loop& loop)
{
    const double total = std::accumulate(loop.durations, loop.durations + loop.count, 0.0);
    return static_cast<float>(total) <= eng::kActionTimeEpsilon;
}

} // namespace

LuckyFootballMarkPulse* LuckyFootballMarkPulse::create(const std::vector<eng::Node*>& marks, int columns)
{
    auto* pulse = new LuckyFootballMarkPulse();
    pulse->autorelease();
    // A count of 0 or less becomes 1, as Phase divides by it.
    pulse->m_columns = columns > 0 ? columns : 1;
    const int count = static_cast<int>(marks.size());
    pulse->m_spots.resize(marks.size());
    std::iota(pulse->m_spots.begin(), pulse->m_spots.end(), 0);
    const int cols = pulse->m_columns;
    // Brings equal phases together and keeps spot order within them. Six marks in 3 columns are
    // ordered 0, 1, 3, 2, 4, 5, which gives the blink ranges [0,1), [1,3), [3,5) and [5,6).
    std::stable_sort(pulse->m_spots.begin(), pulse->m_spots.end(),
                     [cols](int a, int b) { return Phase(a, cols) < Phase(b, cols); });
    pulse->m_swell = MakeLoop({kSwellTime, kSwellHold, kSwellTime});
    pulse->m_swell.last = marks.size();
    for (int i = 0; i < count; ++i) {
        const int spot = pulse->m_spots[i];
        pulse->m_marks.push_back(Mark{marks[spot]});
        const int phase = Phase(spot, cols);
        if (i == 0 || phase != Phase(pulse->m_spots[i - 1], cols)) {
            pulse->m_blinks.push_back(BlinkLoop(phase));
            pulse->m_blinks.back().first = i;
        }
        pulse->m_blinks.back().last = i + 1;
    }
    return pulse;
}

LuckyFootballMarkPulse* LuckyFootballMarkPulse::clone() const
{
    // Puts the marks back in spot order, which create expects, before it sorts them again.
    std::vector<eng::Node*> marks(m_marks.size());
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        marks[m_spots[i]] = m_marks[i].node.get();
    return create(marks, m_columns);
}

void LuckyFootballMarkPulse::startWithTarget(eng::Node* target)
{
    eng::Action::startWithTarget(target);
    m_swell.index = 0;
    m_swell.elapsed = 0;
    startSwell(0);
    for (Loop& blink : m_blinks) {
        blink.index = 0;
        blink.elapsed = 0;
        startBlink(blink, 0);
    }
}

void LuckyFootballMarkPulse::step(float dt)
{
    // Without a target the action is not running, so the marks are left alone.
    if (!m_target)
        return;
    advance(
        m_swell, dt, [this](std::size_t member) { startSwell(member); },
        [this](std::size_t member, float t) { updateSwell(member, t); });
    for (Loop& blink : m_blinks) {
        advance(
            blink, dt, [this, &blink](std::size_t member) { startBlink(blink, member); },
            [this, &blink](std::size_t member, float t) { updateBlink(blink, member, t); });
    }
}

// As a RepeatForever over a Sequence steps: time left when a member ends flows into the next,
// and past the last member the sequence starts over.
template <typename Start, typename Update>
void LuckyFootballMarkPulse::advance(Loop& loop, double dt, Start onStart, Update onUpdate)
{
    double left = dt;
    for (;;) {
        while (loop.index < loop.count) {
            const float duration = loop.durations[loop.index];
            loop.elapsed += left;
            const bool done = loop.elapsed >= duration - eng::kActionTimeEpsilon;
            onUpdate(loop.index, Progress(loop.elapsed, duration, done));
            if (!done)
                return;
            // With 0.26 s elapsed in the first swell, a 0.016 s step passes its 0.2667 s end and
            // hands about 0.0093 s to the hold. The epsilon can leave this slightly negative,
            // which Progress clamps to 0.
            left = loop.elapsed - duration;
            if (++loop.index < loop.count) {
                loop.elapsed = 0;
                // Must follow the last update of the member before, since the start values are
                // read from the nodes.
                onStart(loop.index);
            }
        }
        loop.index = 0;
        loop.elapsed = 0;
        onStart(0);
        // A loop without length would never use up the time left and would spin here forever.
        if (LastsNoTime(loop))
            return;
    }
}

void LuckyFootballMarkPulse::startSwell(std::size_t member)
{
    if (member == kHold)
        return;
    for (Mark& mark : m_marks) {
        // Both axes are recorded, so a mark that starts with unequal scales blends each from its
        // own value.
        mark.startX = mark.node->getScaleX();
        mark.startY = mark.node->getScaleY();
    }
}

void LuckyFootballMarkPulse::updateSwell(std::size_t member, float t)
{
    if (member == kHold)
        return;
    const float end = member == kGrow ? kSwellScale : 1.0f;
    for (Mark& mark : m_marks)
        mark.node->setScale(eng::lerpExact(mark.startX, end, t), eng::lerpExact(mark.startY, end, t));
}

void LuckyFootballMarkPulse::startBlink(const Loop& loop, std::size_t member)
{
    if (member != kFadeOut && member != kFadeIn)
        return;
    for (std::size_t i = loop.first; i < loop.last; ++i)
        m_marks[i].from = m_marks[i].node->getOpacity();
}

void LuckyFootballMarkPulse::updateBlink(const Loop& loop, std::size_t member, float t)
{
    if (member != kFadeOut && member != kFadeIn)
        return;
    // A fade runs from the recorded opacity, so a mark found half transparent does not jump at the
    // start.
    const int to = member == kFadeOut ? 0 : 255;
    for (std::size_t i = loop.first; i < loop.last; ++i)
        m_marks[i].node->setOpacity(eng::blendChannel(m_marks[i].from, to, t));
}

} // namespace ns_lucky_football
