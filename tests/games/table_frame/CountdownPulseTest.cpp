#include <gtest/gtest.h>

#include "engine/2d/Label.h"
#include "engine/base/Ref.h"
#include "games/table_frame/CountdownPulse.h"
#include "support/AllocationCount.h"
#include "support/Host.h"

namespace {

class CountdownPulseTest : public ::testing::Test {
protected:
    eng::Label* addLabel()
    {
        eng::Label* label = eng::Label::createWithSystemFont("10", "Arial", 30);
        host.add(label);
        return label;
    }
    // Frames of 1/100 s, so the pulse's steps fall on frame ends.
    void stepTo(double seconds)
    {
        while (elapsed + 1e-9 < seconds) {
            host.step(1, 0.01f);
            elapsed += 0.01;
        }
    }
    void play(CountdownPulse& pulse, eng::Label* label)
    {
        pulse.Play(label);
        started = elapsed;
    }
    void stepFor(double seconds) { stepTo(started + seconds); }

    eng::test::Host host;
    double elapsed = 0;
    double started = 0;
};

// In from transparent, up to the peak, back to the rest, held, out again: within the second.
TEST_F(CountdownPulseTest, ASecondsPulseSwellsSettlesAndFades)
{
    CountdownPulse pulse(1.5f, 1.2f);
    eng::Label* label = addLabel();
    label->setOpacity(255);
    label->setScale(1);
    play(pulse, label);
    EXPECT_EQ(0, label->getOpacity()) << "starts transparent";
    struct Case {
        double at;
        int opacity;
        float scale;
    } cases[] = {
        {0.02, 255, 1.0f}, {0.07, 255, 1.5f}, {0.12, 255, 1.2f}, {0.96, 255, 1.2f}, {1.01, 0, 1.2f},
    };
    for (const Case& c : cases) {
        stepFor(c.at);
        EXPECT_EQ(c.opacity, label->getOpacity()) << c.at << " s";
        EXPECT_NEAR(c.scale, label->getScale(), 1e-3) << c.at << " s";
    }
    EXPECT_EQ(0u, label->getNumberOfRunningActions()) << "done within the second";
}

// Each second's pulse starts over and stops what the label ran; one pulse moves on to the next
// label; after the first, the pulses of a ticking countdown allocate nothing.
TEST_F(CountdownPulseTest, EachPulseStartsOverAndTheTickingMakesNothing)
{
    CountdownPulse pulse(1.1f, 1.0f);
    eng::Label* label = addLabel();
    play(pulse, label);
    stepFor(0.5);
    label->setScale(3);
    play(pulse, label);
    EXPECT_EQ(0, label->getOpacity());
    EXPECT_EQ(1u, label->getNumberOfRunningActions());
    stepFor(0.07);
    EXPECT_NEAR(1.1f, label->getScale(), 1e-3) << "the swell starts over from where the label is";

    eng::Label* next = addLabel();
    play(pulse, next);
    EXPECT_EQ(0u, label->getNumberOfRunningActions()) << "off the label it ran on";
    EXPECT_EQ(1u, next->getNumberOfRunningActions());

    stepFor(1);
    eng::test::AllocationCount::start();
    for (int second = 0; second < 3; ++second) {
        play(pulse, next);
        stepFor(1);
    }
    const long made = eng::test::AllocationCount::stop();
    EXPECT_EQ(0, made);
}

} // namespace
