// An animation state stepped frame by frame delivers each event and completion in the frame
// whose step reaches its time, also when the loop flag, the duration, the events or the time
// scale change between frames and after long frames.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"

using namespace eng::spine;

namespace {

struct Step {
    int frames;
    float dt;
    std::function<void(AnimationState&, Animation&)> then;
};

struct Script {
    const char* name;
    float duration;
    std::vector<std::pair<std::string, float>> events;
    bool loop;
    std::vector<Step> steps;
    std::vector<std::string> expected; // "<frame> <callback>", then the track time at the end
};

void setLoop(AnimationState& state, bool loop) { state.getCurrent(0)->setLoop(loop); }

const Script kScripts[] = {
    {"a loop frame by frame", 1, {{"zero", 0}, {"half", 0.5f}, {"end", 1}}, true, {{20, 0.125f, nullptr}},
     {"0 start", "1 event zero", "4 event half", "8 event end", "8 complete", "8 event zero", "12 event half",
      "16 event end", "16 complete", "16 event zero", "20 event half", "time 2.5"}},
    {"a loop switched off midway", 1, {{"zero", 0}, {"half", 0.5f}, {"end", 1}}, true,
     {{5, 0.125f, [](AnimationState& s, Animation&) { setLoop(s, false); }}, {10, 0.125f, nullptr}},
     {"0 start", "1 event zero", "4 event half", "8 event end", "8 complete", "time 1.875"}},
    {"a loop switched off and on again", 1, {{"half", 0.5f}, {"end", 1}}, true,
     {{5, 0.125f, [](AnimationState& s, Animation&) { setLoop(s, false); }},
      {1, 0.125f, [](AnimationState& s, Animation&) { setLoop(s, true); }},
      {10, 0.125f, nullptr}},
     {"0 start", "4 event half", "8 event end", "8 complete", "12 event half", "16 event end", "16 complete",
      "time 2"}},
    {"a loop shortened midway", 1, {{"half", 0.5f}, {"end", 1}}, true,
     {{10, 0.125f, [](AnimationState&, Animation& a) { a.setDuration(0.75f); }}, {10, 0.125f, nullptr}},
     {"0 start", "4 event half", "8 event end", "8 complete", "12 complete", "16 event half", "18 complete",
      "time 2.5"}},
    {"an event added to a playing loop", 1, {{"half", 0.5f}}, true,
     {{3, 0.125f, [](AnimationState&, Animation& a) { a.addEvent(Event("late", 0.25f)); }}, {12, 0.125f, nullptr}},
     {"0 start", "4 event half", "8 complete", "10 event late", "12 event half", "time 1.875"}},
    {"a loop sped up midway", 1, {{"half", 0.5f}}, true,
     {{4, 0.125f, [](AnimationState& s, Animation&) { s.getCurrent(0)->setTimeScale(2); }}, {8, 0.125f, nullptr}},
     {"0 start", "4 event half", "6 complete", "8 event half", "10 complete", "12 event half", "time 2.5"}},
    {"a loop shortened before its end", 1, {}, true,
     {{2, 0.125f, [](AnimationState&, Animation& a) { a.setDuration(0.5f); }}, {8, 0.125f, nullptr}},
     {"0 start", "4 complete", "8 complete", "time 1.25"}},
    {"an event added ahead in a playing loop", 1, {}, true,
     {{2, 0.125f, [](AnimationState&, Animation& a) { a.addEvent(Event("ahead", 0.5f)); }}, {10, 0.125f, nullptr}},
     {"0 start", "4 event ahead", "8 complete", "12 event ahead", "time 1.5"}},
    {"a one-shot", 0.5f, {{"mid", 0.25f}}, false, {{12, 0.125f, nullptr}},
     {"0 start", "2 event mid", "4 complete", "time 1.5"}},
    {"a finished one-shot turned into a loop", 0.5f, {{"mid", 0.25f}}, false,
     {{6, 0.125f, [](AnimationState& s, Animation&) { setLoop(s, true); }}, {6, 0.125f, nullptr}},
     {"0 start", "2 event mid", "4 complete", "8 complete", "10 event mid", "12 complete", "time 1.5"}},
    {"a long frame after short ones", 1, {{"zero", 0}, {"half", 0.5f}}, true,
     {{3, 0.125f, nullptr}, {1, 2.5f, nullptr}, {4, 0.125f, nullptr}},
     {"0 start", "1 event zero", "4 event half", "4 complete", "4 event zero", "4 event half", "4 complete",
      "4 event zero", "4 event half", "5 complete", "5 event zero", "time 3.375"}},
    {"frames of a third", 1, {{"third", 1.0f / 3}, {"end", 1}}, true, {{10, 1.0f / 3, nullptr}},
     {"0 start", "1 event third", "3 event end", "3 complete", "4 event third", "6 event end", "6 complete",
      "7 event third", "9 event end", "9 complete", "10 event third", "time 3.33333349"}},
};

// What each frame delivered ("<frame> <callback>") and the track time at the end.
std::vector<std::string> play(const Script& script)
{
    Animation animation("beat", script.duration);
    for (const auto& event : script.events)
        animation.addEvent(Event(event.first, event.second));
    std::vector<std::string> lines;
    int frame = 0;
    AnimationState state;
    state.setFrameSource([&] { return static_cast<uint64_t>(frame); });
    state.setHandler([&](TrackEntry*, EventType type, Event* event) {
        static const char* names[] = {"start", "interrupt", "end", "complete", "dispose", "event"};
        lines.push_back(std::to_string(frame) + " " + names[type] + (event ? " " + event->getName() : ""));
    });
    state.setAnimation(0, &animation, script.loop);
    for (const Step& step : script.steps) {
        for (int i = 0; i < step.frames; ++i) {
            ++frame;
            state.update(step.dt);
            state.drain();
        }
        if (step.then)
            step.then(state, animation);
    }
    char time[64];
    std::snprintf(time, sizeof time, "time %.9g", state.getCurrent(0)->getTrackTime());
    lines.push_back(time);
    return lines;
}

TEST(AnimationStateTest, FrameByFrameStepsDeliverWhatIsDueInTheFrameThatReachesIt)
{
    for (const Script& script : kScripts) {
        SCOPED_TRACE(script.name);
        EXPECT_EQ(play(script), script.expected);
    }
}

} // namespace
