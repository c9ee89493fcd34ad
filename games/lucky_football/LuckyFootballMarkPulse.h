#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/2d/Action.h"
#include "engine/base/Ref.h"

namespace ns_lucky_football {

// The goal's marks swelling and blinking, all from one endless action: each mark looks, frame
// by frame, as it would running its own
//   RepeatForever(Sequence(ScaleTo(16/60, 1.05), DelayTime(4/60), ScaleTo(16/60, 1)))
//   RepeatForever(Sequence(DelayTime(wait), FadeOut(16/60), FadeIn(16/60), DelayTime(1 - wait)))
// with `wait` its spot's phase. Marks of one phase share a clock; a frame touches only the
// marks whose scale or opacity is moving. Run it on any running node; a start (or restart)
// takes each mark's scale and opacity as it finds them.
class LuckyFootballMarkPulse : public eng::Action {
public:
    // wait(spot) = (row + column) / 15 s.
    static LuckyFootballMarkPulse* create(const std::vector<eng::Node*>& marks, int columns);

    LuckyFootballMarkPulse* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(eng::Node* target) override;
    void step(float dt) override;

    // The members of an endless sequence, and where in them the run is.
    struct Loop {
        float durations[4] = {};
        std::size_t count = 0;
        std::size_t index = 0;
        double elapsed = 0;
        std::size_t first = 0, last = 0; // the marks (m_marks[first, last)) it drives
    };

private:
    struct Mark {
        eng::RefPtr<eng::Node> node;
        float startX = 1, startY = 1;
        uint8_t from = 255;
    };

    // onStart(member) when a member starts, onUpdate(member, t) as it steps.
    template <typename Start, typename Update>
    static void advance(Loop& loop, double dt, Start onStart, Update onUpdate);
    void startSwell(std::size_t member);
    void updateSwell(std::size_t member, float t);
    void startBlink(const Loop& loop, std::size_t member);
    void updateBlink(const Loop& loop, std::size_t member, float t);

    std::vector<Mark> m_marks; // in phase order
    std::vector<int> m_spots;  // m_marks[i] is the mark of spot m_spots[i]
    int m_columns = 1;
    Loop m_swell;
    std::vector<Loop> m_blinks; // one per phase
};

} // namespace ns_lucky_football
