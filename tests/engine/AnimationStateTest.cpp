// An animation state stepped frame by frame delivers each event and completion in the frame
// whose step reaches its time, also when the loop flag, the duration, the events or the time
// scale change between frames and after long frames.
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/spine/Animation.h"
#include "engine/spine/AnimationState.h"
#include "support/AllocationCount.h"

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

namespace {

// A listener too big for std::function's own room runs without being copied: a loop delivering
// its events frame after frame allocates nothing once warm. A listener that replaces or drops
// itself while it runs keeps what it set, and runs on to its end.
TEST(AnimationStateTest, ListenersRunInPlaceAndMayReplaceOrDropThemselves)
{
    Animation animation("beat", 0.5f);
    animation.addEvent(Event("tick", 0.25f));
    AnimationState state;
    state.setFrameSource([] { return uint64_t(0); });
    TrackEntry* entry = state.setAnimation(0, &animation, true);
    const std::array<int, 16> bulk{1, 1};
    int events = 0, first = 0, second = 0;
    entry->setEventListener([&events, bulk](TrackEntry*, Event*) { events += bulk[0]; });
    entry->setCompleteListener([&, bulk](TrackEntry* self) {
        self->setCompleteListener([&](TrackEntry* again) {
            if (++second == 2)
                again->setCompleteListener(nullptr);
        });
        first += bulk[1]; // its captures outlive the replacement
    });
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            state.update(0.125f);
            state.drain();
        }
    };
    frames(4);
    eng::test::AllocationCount::start();
    frames(40);
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(events, 11);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

// Dropping a state deletes its entries in every stage (playing, queued, waiting for their
// dispose callback, disposed) without building anything on the way.
TEST(AnimationStateTest, DroppingAStateWithEntriesInEveryStageAllocatesNothing)
{
    Animation loop("loop", 0.5f);
    Animation shot("shot", 0.125f);
    for (bool drained : {false, true}) {
        SCOPED_TRACE(drained ? "disposed entries" : "dispose callbacks waiting");
        auto state = std::make_unique<AnimationState>();
        state->setFrameSource([] { return uint64_t(0); });
        state->setAnimation(0, &loop, true);
        state->addAnimation(0, &shot, false, 0);
        state->setAnimation(1, &shot, false);
        state->addAnimation(1, &loop, true, 0);
        state->addAnimation(1, &shot, false, 0);
        state->update(0.25f); // track 1 moves on; its callbacks wait
        ASSERT_TRUE(state->hasQueuedCallbacks());
        if (drained)
            state->setAnimation(0, &shot, false);
        eng::test::AllocationCount::start();
        state.reset();
        EXPECT_EQ(0, eng::test::AllocationCount::stop());
    }
}

// Entries are made in the state's own room and reused once deleted: a warm state replacing,
// queueing and clearing entries allocates nothing, also with more entries alive than fit in
// the state itself, and every entry is a fresh one.
TEST(AnimationStateTest, EntriesAreReusedWithoutAllocating)
{
    Animation loop("loop", 0.5f);
    Animation shot("shot", 0.125f);
    AnimationState state;
    state.setFrameSource([] { return uint64_t(0); });
    int starts = 0, disposed = 0;
    state.setHandler([&](TrackEntry*, EventType type, Event*) {
        starts += type == EventType_Start ? 1 : 0;
        disposed += type == EventType_Dispose ? 1 : 0;
    });
    const auto round = [&] {
        TrackEntry* entry = state.setAnimation(0, &loop, true);
        EXPECT_EQ(entry->getTrackTime(), 0);
        EXPECT_FALSE(entry->getNext());
        entry->setCompleteListener([](TrackEntry*) {});
        state.addAnimation(0, &shot, false, 0);
        state.addAnimation(0, &loop, true, 0);
        state.setAnimation(1, &shot, false);
        state.update(0.25f);
        state.drain();
        state.setAnimation(0, &shot, false);
        state.clearTrack(1);
        state.update(0.0625f);
        EXPECT_EQ(state.getCurrent(0)->getAnimation(), &shot);
        EXPECT_FLOAT_EQ(state.getCurrent(0)->getTrackTime(), 0.0625f);
    };
    round();
    round();
    const int startsBefore = starts, disposedBefore = disposed;
    eng::test::AllocationCount::start();
    for (int i = 0; i < 5; ++i)
        round();
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(starts - startsBefore, 5 * 3);
    EXPECT_EQ(disposed - disposedBefore, 5 * 5);
}

// A state's first replace, in the middle of a round, finds room for its callbacks and the
// leaving entry.
TEST(AnimationStateTest, AFirstReplaceAllocatesNothing)
{
    Animation idle("idle", 1);
    Animation face("face", 1);
    AnimationState state;
    state.setFrameSource([] { return uint64_t(0); });
    int callbacks = 0;
    state.setHandler([&](TrackEntry*, EventType, Event*) { ++callbacks; });
    state.setAnimation(0, &idle, true);
    state.update(0.25f);
    state.drain();
    eng::test::AllocationCount::start();
    state.setAnimation(0, &face, true);
    state.update(0.25f);
    state.drain();
    state.update(0.25f);
    EXPECT_EQ(0, eng::test::AllocationCount::stop());
    EXPECT_EQ(callbacks, 5); // start idle; interrupt, end, dispose idle; start face
}

} // namespace
